/*
 * Finds the words of a text as byte spans and writes spans back out as lines. The splitters
 * replace what spans held, while the Append functions add to out.
 */
#include "util/Span.h"

#include "util/TextSplit.h"

namespace tarnel::detail {

void SplitSpans(const std::string& text, std::vector<Span>& spans) {
    spans.clear();
    ForEachToken(
        text, text.size(),
        [&](size_t start, size_t length) { spans.push_back(Span{start, start + length, Span::kNoTag}); },
        IsWordSeparator);
}

void SplitSpansAndWideSpaces(const std::string& text, std::vector<Span>& spans) {
    spans.clear();
    ForEachToken(
        text, text.size(),
        [&](size_t start, size_t length) {
            // False selects GBK, so A1 A1 separates only where a character starts: the bytes 41 A1
            // A1 42 give the spans 0-1 and 3-4.
            ForEachPieceBetweenWideSpaces(text, start, start + length, false, [&](size_t begin, size_t count) {
                spans.push_back(Span{begin, begin + count, Span::kNoTag});
            });
        },
        IsWordSeparator);
}

void AppendWords(const std::string& text, const std::vector<Span>& spans, std::string& out) {
    for (const Span& span : spans) {
        out.append(text, span.begin, span.end - span.begin);
        out += ' ';
    }
}

void AppendJoined(const std::string& text, const std::vector<Span>& spans, std::string& out) {
    size_t first = 0;
    size_t last = spans.size();
    while (first < last && spans[first].begin == spans[first].end) ++first;
    while (last > first && spans[last - 1].begin == spans[last - 1].end) --last;
    for (size_t k = first; k < last; ++k) {
        // The test is on k and not on out, which may already hold text from an earlier call.
        if (k > first) out += ' ';
        out.append(text, spans[k].begin, spans[k].end - spans[k].begin);
    }
}

}  // namespace tarnel::detail
