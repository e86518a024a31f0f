#include "model/Vocab.h"

#include <algorithm>

#include "util/BinaryWriter.h"
#include "model/Common.h"

namespace tarnel::detail {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsMissing(const char* word) { return word == nullptr || *word == '\0'; }

}  // namespace

Vocab::Vocab() : _vocabSize(0), _nullIndex(0), _unkIndex(0), _bosIndex(0), _eosIndex(0) {
    const char* const reserved[] = {"NULL", "<unk>", "<s>", "</s>"};
    int* const indices[] = {&_nullIndex, &_unkIndex, &_bosIndex, &_eosIndex};
    for (int i = 0; i < 4; ++i) {
        *indices[i] = _vocabSize;
        _indexToWord.emplace(_vocabSize, reserved[i]);
        _wordToIndex.emplace(reserved[i], _vocabSize);
        ++_vocabSize;
    }
}

int Vocab::ParseEngWords(char* line, char** words, int max) {
    int count = 0;
    char* p = line;
    while (count <= max) {
        while (IsSeparator(*p)) *p++ = '\0';
        if (*p == '\0') break;
        words[count++] = p;
        while (*p != '\0' && !IsSeparator(*p)) ++p;
    }
    words[std::min(count, max)] = nullptr;
    return count;
}

int Vocab::InsertWordIndices(char** words, int* wids, int max) {
    int unkCount = 0;
    return FillIndices(words, wids, max, true, unkCount);
}

int Vocab::FindWordIndices(char** words, int* wids, int max, int& unkCount) {
    return FillIndices(words, wids, max, false, unkCount);
}

int Vocab::InsertWordIndices(char** words, std::vector<int>& wids, int max) {
    int count = 0;
    for (; count < max && !IsMissing(words[count]); ++count) wids.push_back(IndexOrInsert(words[count]));
    wids.push_back(kNoIndex);
    return count;
}

int Vocab::IndexOrInsert(const char* word) {
    std::pair<std::unordered_map<std::string, int, StringKeyHash>::iterator, bool> added =
        _wordToIndex.emplace(word, _vocabSize);
    if (added.second) {
        _indexToWord.emplace(_vocabSize, word);
        ++_vocabSize;
    }
    return added.first->second;
}

int Vocab::IndexOrUnknown(const char* word) const {
    std::unordered_map<std::string, int, StringKeyHash>::const_iterator it = _wordToIndex.find(word);
    return it == _wordToIndex.end() ? _unkIndex : it->second;
}

// A list that reaches max entries keeps max - 1 of them and its terminator.
int Vocab::FillIndices(char** words, int* wids, int max, bool insert, int& unkCount) {
    unkCount = 0;
    if (IsMissing(words[0])) {
        wids[0] = kNoIndex;
        return 0;
    }
    for (int i = 0;; ++i) {
        wids[i] = insert ? IndexOrInsert(words[i]) : IndexOrUnknown(words[i]);
        if (wids[i] == _unkIndex) ++unkCount;
        if (i + 1 == max) {
            wids[max - 1] = kNoIndex;
            return max;
        }
        if (IsMissing(words[i + 1])) {
            wids[i + 1] = kNoIndex;
            return i + 1;
        }
    }
}

void Vocab::reverse(int* wids) { std::reverse(wids, wids + length(wids)); }

int Vocab::length(const int* wids) {
    int n = 0;
    while (wids[n] != kNoIndex) ++n;
    return n;
}

bool Vocab::WriteVocabIndex(FILE* fp) {
    bool ok = true;
    for (const std::pair<const std::string, int>& entry : _wordToIndex) {
        ok = ok && BinaryWriter::PutInt32(fp, static_cast<int32_t>(entry.first.size())) &&
             BinaryWriter::PutBytes(fp, entry.first.data(), entry.first.size()) &&
             BinaryWriter::PutInt32(fp, entry.second);
    }
    return ok;
}

}  // namespace tarnel::detail
