#ifndef TARNEL_MODEL_VOCAB_H
#define TARNEL_MODEL_VOCAB_H

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/StrFun.h"

namespace tarnel::detail {

// Words of the n-gram model mapped to dense indices and back; indices 0..3
// are the reserved words "NULL", "<unk>", "<s>" and "</s>".
class Vocab {
public:
    Vocab();

    static int ParseEngWords(char* line, char** words, int max);
    int InsertWordIndices(char** words, int* wids, int max);
    int FindWordIndices(char** words, int* wids, int max, int& unkCount);
    int InsertWordIndices(char** words, std::vector<int>& wids, int max);
    static void reverse(int* wids);
    static int length(const int* wids);
    // Writes every (length, word, index) record; false when a write failed.
    bool WriteVocabIndex(FILE* fp);

    int _vocabSize;
    std::unordered_map<int, std::string> _indexToWord;
    std::unordered_map<std::string, int, StringKeyHash> _wordToIndex;
    int _nullIndex;
    int _unkIndex;
    int _bosIndex;
    int _eosIndex;

private:
    int IndexOrInsert(const char* word);
    int IndexOrUnknown(const char* word) const;
    int FillIndices(char** words, int* wids, int max, bool insert, int& unkCount);
};

}  // namespace tarnel::detail

#endif
