#ifndef TARNEL_TOOLS_TRAIN_LMCOMMAND_H
#define TARNEL_TOOLS_TRAIN_LMCOMMAND_H

#include <string>
#include <vector>

#include "CorpusReader.h"

namespace tarnel::detail {

class CharType;

// "seg-lm --lists LIST_DIR --out LM.arpa [--dev DEV.seg] CORPUS.seg...":
// estimates the segmenter's character/tag bigram LM and, with --dev, reports
// its perplexity on standard error.
int RunSegLm(const std::vector<std::string>& args);

// The LM tokens of segmented sentences, exactly as the segmentation lattice
// forms them: each character's token stem, "/" and its B, M, E or S tag.
class SegLmTokens {
public:
    explicit SegLmTokens(CharType* charType) : _charType(charType) {}

    // The tokens of one sentence given as its words; valid until the next call.
    const std::vector<std::string>& Of(const std::vector<std::string>& words);

private:
    CharType* _charType;
    std::vector<std::string> _chars;
    std::vector<std::string> _tokens;
};

// Dev-set figures of an LM queried as the segmenter queries it.
struct LmDevFigures {
    double log10Prob = 0.0;
    long long tokens = 0;
    long long unknown = 0;
    double Perplexity() const;
};

// Loads the ARPA file with the runtime reader (order 2) and scores every
// sentence of the segmented dev files, "</s>" included; false when the model
// or a dev file cannot be read.
bool MeasureDevFigures(const std::string& arpaPath, const std::vector<std::string>& devPaths, CorpusEncoding encoding,
                       SegLmTokens& tokens, LmDevFigures& figures);

}  // namespace tarnel::detail

#endif
