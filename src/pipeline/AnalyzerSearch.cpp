#include <stdexcept>

#include "pipeline/ImplAccess.h"
#include "pipeline/SubWords.h"
#include "tarnel/Analyzer.h"

namespace tarnel {

namespace {

const tarnel::detail::SubWordLexicon& LexiconOf(const ModelSet& models, Encoding encoding) {
    return tarnel::detail::ImplAccess::Of(models).SubWords(encoding);
}

std::vector<Token> AtGranularity(const ModelSet& models, Encoding encoding, Granularity granularity, bool tagged,
                                 std::vector<Token> words) {
    if (granularity == Granularity::Word) return words;
    std::vector<Token> tokens;
    tarnel::detail::AddSubWords(LexiconOf(models, encoding), words, tagged, tokens);
    return tokens;
}

}  // namespace

std::vector<Token> Analyzer::Segment(const std::string& sentence, Granularity granularity) {
    return AtGranularity(Models(), TextEncoding(), granularity, false, Segment(sentence));
}

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence, Granularity granularity) {
    return AtGranularity(Models(), TextEncoding(), granularity, true, SegmentAndTag(sentence));
}

std::vector<TextLine> Analyzer::AnalyzeText(Task task, const std::string& text, Granularity granularity) {
    if (granularity == Granularity::Word) return AnalyzeText(task, text);
    if (task != Task::Seg && task != Task::SegPos) {
        throw std::invalid_argument("the search granularity serves only seg and segpos");
    }
    const tarnel::detail::SubWordLexicon& lexicon = LexiconOf(Models(), TextEncoding());
    std::vector<TextLine> lines = AnalyzeText(task, text);
    std::vector<Token> tokens;
    for (TextLine& line : lines) {
        tarnel::detail::AddSubWords(lexicon, line.tokens, task == Task::SegPos, tokens);
        line.tokens.swap(tokens);
    }
    return lines;
}

}  // namespace tarnel
