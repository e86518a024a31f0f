/*
 * Declares an n-gram model queried for a word after its history, as vocabulary indices or as
 * strings, in one list or with the word apart.
 */
#ifndef TARNEL_MODEL_SEGNGRAM_H
#define TARNEL_MODEL_SEGNGRAM_H

#include <string>
#include <vector>

#include "model/SegNgramTrie.h"
#include "model/SegVocab.h"

namespace Tarnel {

// Back-off word n-gram model (log10 values) over the indices of a Vocab.
class Ngram {
public:
    Ngram(Vocab* vocab, int order);
    Ngram(const Ngram&) = delete;
    Ngram& operator=(const Ngram&) = delete;

    bool LoadFile(const char* path);
    bool ReadFile(const char* path);
    bool ReadBinaryFile(const char* path);
    bool ConvertToBinaryFile(const char* arpaPath, const char* binaryPath);
    bool ParseLogP(const char* text, double& value);

    // The vectors are passed by value, so a query cannot alter the caller's history.
    double WordProb(std::vector<int> ngram);
    double WordProb(int word, std::vector<int> history);
    double WordProb(std::string word, std::vector<std::string> history);
    double WordProb(std::vector<std::string> ngram);
    double WordProb(int word, std::vector<int> history, int& order, int& depth);
    double WordProb(std::string word, std::vector<std::string> history, int& order, int& depth);
    double WordProb(std::vector<int> ngram, int& order, int& depth);
    double WordProb(std::vector<std::string> ngram, int& order, int& depth);

    // No destructor is declared, so the Vocab is not freed with the model and must stay alive
    // while the model uses it.
    Vocab* _vocab;
    NgramTrie _trie;
    int _order;
};

}  // namespace Tarnel

#endif
