#ifndef TARNEL_TESTS_SUPPORT_ENGINELINES_H
#define TARNEL_TESTS_SUPPORT_ENGINELINES_H

#include <string>
#include <vector>

#include "chinese/PosTagger.h"
#include "chinese/Segmentor.h"
#include "english/EngPosTagger.h"
#include "english/EngToken.h"
#include "pipeline/SentenceAnalyzer.h"
#include "util/Span.h"

// The output line of one part of the engine for one input line, formatted
// from its spans as the command line formats them.
namespace EngineLines {

// "word/tag " per word, the tag named by the tagger that set it.
template <class Tagger>
std::string Tagged(const Tagger& tagger, const std::string& line, const std::vector<tarnel::detail::Span>& words) {
    std::string out;
    tarnel::detail::AppendTagged(line, words, [&](int tag) -> const std::string& { return tagger.TagName(tag); }, out);
    return out;
}

inline std::string Seg(tarnel::detail::Segmentor& segmentor, const std::string& line) {
    std::vector<tarnel::detail::Span> words;
    segmentor.SegmentSpans(line, words);
    std::string out;
    tarnel::detail::AppendWords(line, words, out);
    return out;
}

inline std::string Pos(tarnel::detail::PosTagger& tagger, const std::string& line) {
    std::vector<tarnel::detail::Span> words;
    tarnel::detail::SplitSpans(line, words);
    tagger.TagSpans(line, words);
    return Tagged(tagger, line, words);
}

inline std::string Tok(const tarnel::detail::EngToken& tokenizer, const std::string& line) {
    std::vector<tarnel::detail::Span> tokens;
    tokenizer.TokenSpans(line, tokens);
    std::string out;
    tarnel::detail::AppendJoined(line, tokens, out);
    return out;
}

inline std::string TokPos(tarnel::detail::EngPosTagger& tagger, const std::string& line, bool alreadyTokenized) {
    std::vector<tarnel::detail::Span> words;
    tagger.TagSpans(line, alreadyTokenized, words);
    return Tagged(tagger, line, words);
}

// tokpos on a line already tokenized.
inline std::string TaggedTokens(tarnel::detail::SentenceAnalyzer& analyzer, const std::string& line) {
    std::vector<tarnel::detail::Span> words;
    analyzer.AnalyzeTokens(line, words);
    std::string out;
    analyzer.Format(tarnel::Task::TokPos, line, words, out);
    return out;
}

}  // namespace EngineLines

#endif
