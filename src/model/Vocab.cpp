/*
 * Keeps two hash maps in step, word to index and index to word, with _size as the next index
 * Insert hands out. AddRecord fills both maps under indices given by its caller and leaves _size
 * alone.
 */
#include "model/Vocab.h"

#include "util/BinaryWriter.h"

namespace tarnel::detail {

Vocab::Vocab() {
    // The order fixes the indices: "NULL" gets 0 and "</s>" gets 3, matching kNullIndex to
    // kEndIndex.
    for (const char* reserved : {"NULL", "<unk>", "<s>", "</s>"}) Insert(reserved);
}

int Vocab::Insert(const std::string& word) {
    // emplace keeps an existing entry, so a repeated word returns its old index.
    const std::pair<IndexMap::iterator, bool> added = _wordToIndex.emplace(word, _size);
    if (added.second) {
        _indexToWord.emplace(_size, word);
        ++_size;
    }
    return added.first->second;
}

int Vocab::Find(const std::string& word) const {
    const IndexMap::const_iterator it = _wordToIndex.find(word);
    return it == _wordToIndex.end() ? kUnknownIndex : it->second;
}

void Vocab::AddRecord(const std::string& word, int index) {
    _indexToWord.emplace(index, word);
    _wordToIndex.emplace(word, index);
}

void Vocab::Reserve(size_t count) {
    _indexToWord.reserve(_indexToWord.size() + count);
    _wordToIndex.reserve(_wordToIndex.size() + count);
}

// Records follow the hash map's order, with no count in front.
void Vocab::WriteVocabIndex(BinaryWriter& out) const {
    for (const IndexMap::value_type& entry : _wordToIndex) {
        out.WriteInt32(static_cast<int32_t>(entry.first.size()));
        out.WriteBytes(entry.first);
        out.WriteInt32(entry.second);
    }
}

}  // namespace tarnel::detail
