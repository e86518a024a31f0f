#ifndef TARNEL_MODEL_VOCAB_H
#define TARNEL_MODEL_VOCAB_H

#include <cstddef>
#include <string>
#include <unordered_map>

#include "util/StrFun.h"

namespace tarnel::detail {

class BinaryWriter;

// Words of the n-gram model mapped to dense indices and back; indices 0..3
// are the reserved words "NULL", "<unk>", "<s>" and "</s>".
class Vocab {
public:
    typedef std::unordered_map<std::string, int, StringKeyHash> IndexMap;
    typedef std::unordered_map<int, std::string> WordMap;

    static const int kNullIndex = 0;
    static const int kUnknownIndex = 1;
    static const int kBeginIndex = 2;
    static const int kEndIndex = 3;

    Vocab();

    // The index of word, the next one when it is new.
    int Insert(const std::string& word);
    // The index of word; kUnknownIndex when it is not known.
    int Find(const std::string& word) const;
    // A record of a binary file: word under its own index. A word already
    // held keeps its index, an index already held its word; Size does not
    // count the record.
    void AddRecord(const std::string& word, int index);
    // Room for count more records.
    void Reserve(size_t count);

    // The words inserted, the reserved ones included.
    int Size() const { return _size; }
    const IndexMap& Indices() const { return _wordToIndex; }
    const WordMap& Words() const { return _indexToWord; }

    // Every (length, word, index) record.
    void WriteVocabIndex(BinaryWriter& out) const;

private:
    int _size = 0;
    WordMap _indexToWord;
    IndexMap _wordToIndex;
};

}  // namespace tarnel::detail

#endif
