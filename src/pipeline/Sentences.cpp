/*
 * Splits a text with the model set's shared splitter and gives each sentence's bounds both in
 * bytes and in characters, counted in one forward pass over the text.
 */
#include "tarnel/Sentences.h"

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "util/GbkText.h"

namespace tarnel {

std::vector<SentenceSpan> SplitSentences(const ModelSet& models, const std::string& text, Encoding encoding) {
    const bool utf8 = encoding == Encoding::Utf8;
    std::vector<detail::Span> spans;
    detail::ImplAccess::Of(models).sentences->Split(text, utf8, spans);
    std::vector<SentenceSpan> sentences;
    sentences.reserve(spans.size());
    // Characters counted on from the last sentence, which ends before the next begins.
    size_t byte = 0;
    size_t chars = 0;
    auto advance = [&](size_t to) {
        // Steps by whole characters and never back, so bounds must come in ascending order. In
        // UTF-8 "好。 Hi." the second sentence's bytes 7 to 10 become characters 3 to 6.
        for (; byte < to; ++chars) byte += detail::CharacterLength(text, byte, utf8);
        return chars;
    };
    for (const detail::Span& span : spans) {
        SentenceSpan sentence;
        sentence.begin = span.begin;
        sentence.end = span.end;
        sentence.charBegin = advance(span.begin);
        sentence.charEnd = advance(span.end);
        sentences.push_back(sentence);
    }
    return sentences;
}

}  // namespace tarnel
