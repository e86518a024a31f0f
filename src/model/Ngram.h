#ifndef TARNEL_MODEL_NGRAM_H
#define TARNEL_MODEL_NGRAM_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/BigramGrid.h"
#include "model/BigramIndex.h"
#include "model/NgramTrie.h"
#include "model/Vocab.h"

namespace tarnel::detail {

class BinaryReader;
class BinaryWriter;
class LineReader;

// Back-off word n-gram model (log10 values) over the indices of a Vocab.
class Ngram {
public:
    Ngram(Vocab* vocab, int order);
    Ngram(const Ngram&) = delete;
    Ngram& operator=(const Ngram&) = delete;

    // Text (ARPA) or binary form, chosen by the first 10 bytes; the text
    // form's warnings go to warnings. A fault throws a FormatError.
    void LoadFile(const char* path, std::ostream& warnings);
    void ReadFile(const char* path, std::ostream& warnings);
    void ReadBinaryFile(const char* path);
    // Keeps the binary file only when it holds exactly the declared records.
    // Faults that the conversion goes on after go to warnings; the others
    // throw a FormatError, or a WriteError for the binary file.
    void ConvertToBinaryFile(const std::string& arpaPath, const std::string& binaryPath, std::ostream& warnings);
    bool ParseLogP(const char* text, double& value);

    // log10 P(last index of ngram given the ones before it), with back-off.
    double WordProb(const std::vector<int>& ngram) const;
    // WordProb of the two indices prev, word: one probe of an index that
    // LoadFile builds, or the trie walk when there is none.
    double BigramProb(int prev, int word) const;
    // BigramProb of every cell asked of each grid, probs[g *
    // BigramGrid::kCells + cell], their memory waits overlapped.
    void BigramGrids(const BigramGrid* grids, size_t count, double* probs) const;

    Vocab* _vocab;
    NgramTrie _trie;
    int _order;

private:
    // Orders that a model file may declare.
    static const int kMaxOrder = 9;
    // The text form's log10 of zero, read as negative infinity.
    static constexpr double kLogZero = -99.0;
    static double LogValue(double value);

    struct ArpaState;
    struct ArpaConversion;

    void ReadArpaLine(char* line, ArpaState& state, bool& finished);
    void ReadDataLine(char* line, ArpaState& state);
    void ReadSectionHeader(char* line, ArpaState& state, bool& finished);
    void ReadNgramLine(char* line, ArpaState& state);
    void ReadBackOff(const char* field, int order, const ArpaState& state, bool& stored, double& bow);
    void StoreNgram(char** words, int order, double prob, bool haveBow, double bow);
    void ReadBinaryVocab(BinaryReader& in);
    // The trie node of the history last read, and its words.
    struct ContextCache {
        NgramTrie* node = nullptr;
        int length = 0;
        int32_t keys[kMaxOrder];
    };
    NgramTrie* ContextNode(const int32_t* context, int length, ContextCache& cache);
    void ReadBinaryNgram(BinaryReader& in, int order, int orders, ContextCache& cache);
    void ConvertArpaLine(const std::string& line, LineReader& lines, ArpaConversion& conversion, BinaryWriter& out);
    void WriteNgramRecord(const std::string& line, LineReader& lines, ArpaConversion& conversion, BinaryWriter& out);
    static void CheckConversion(const ArpaConversion& conversion, const std::string& arpaPath);
    int IndexOf(const std::string& word) const;
    double BackOffProb(int word, const int* history, size_t length) const;

    BigramIndex _bigrams;
};

}  // namespace tarnel::detail

#endif
