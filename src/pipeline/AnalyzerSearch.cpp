#include "pipeline/ImplAccess.h"
#include "pipeline/SubWords.h"
#include "tarnel/Analyzer.h"

namespace tarnel {

namespace {

std::vector<Token> AtGranularity(const ModelSet& models, Encoding encoding, Granularity granularity, bool tagged,
                                 std::vector<Token> words) {
    if (granularity == Granularity::Word) return words;
    LoadError error;
    const tarnel::detail::SubWordLexicon* lexicon = tarnel::detail::ImplAccess::Of(models).SubWords(encoding, error);
    if (lexicon == nullptr) throw LoadFailure(error);
    std::vector<Token> tokens;
    tarnel::detail::AddSubWords(*lexicon, words, tagged, tokens);
    return tokens;
}

}  // namespace

std::vector<Token> Analyzer::Segment(const std::string& sentence, Granularity granularity) {
    return AtGranularity(Models(), TextEncoding(), granularity, false, Segment(sentence));
}

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence, Granularity granularity) {
    return AtGranularity(Models(), TextEncoding(), granularity, true, SegmentAndTag(sentence));
}

}  // namespace tarnel
