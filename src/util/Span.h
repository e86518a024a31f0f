#ifndef TARNEL_UTIL_SPAN_H
#define TARNEL_UTIL_SPAN_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::detail {

// A word or token the engine found: bytes [begin, end) of the text it was
// given, the index of its tag (kNoTag before tagging), and whether it is a
// sub-word of the search granularity (a word inside the next span that is
// none).
struct Span {
    static constexpr int kNoTag = -1;
    size_t begin;
    size_t end;
    int tag;
    bool subWord = false;
};

// The white-space-separated pieces of text before its first zero byte (the
// split that stream extraction of a C string gives).
void SplitSpans(const std::string& text, std::vector<Span>& spans);
// SplitSpans with every piece split further at the ideographic space of the
// GBK text (A1 A1 as a whole character).
void SplitSpansAndWideSpaces(const std::string& text, std::vector<Span>& spans);

// The output formats of lines, appended to out: "word " per span; the spans
// joined by single spaces (empty ones between others show as a double
// space, those at either end are left out); "word/tag " per span, tagName(tag) naming a tag.
void AppendWords(const std::string& text, const std::vector<Span>& spans, std::string& out);
void AppendJoined(const std::string& text, const std::vector<Span>& spans, std::string& out);
template <class TagName>
void AppendTagged(const std::string& text, const std::vector<Span>& spans, TagName tagName, std::string& out) {
    for (const Span& span : spans) {
        out.append(text, span.begin, span.end - span.begin);
        out += '/';
        out += tagName(span.tag);
        out += ' ';
    }
}

}  // namespace tarnel::detail

#endif
