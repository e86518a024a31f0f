#include "util/TextPieces.h"

#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// A place in (begin, end) after which a cut splits no word the analyser
// would keep whole: after white space, ASCII .,;!? or a UTF-8 。，；！？、;
// else the last start of a character; else end.
size_t CutBefore(std::string_view text, size_t begin, size_t end) {
    static const char* const kMarks[] = {"\xE3\x80\x82", "\xEF\xBC\x8C", "\xEF\xBC\x9B", "\xEF\xBC\x81",
                                         "\xEF\xBC\x9F", "\xE3\x80\x81"};
    for (size_t at = end; at > begin + 1; --at) {
        const char c = text[at - 1];
        if (c == ' ' || c == '\t' || c == '.' || c == ',' || c == ';' || c == '!' || c == '?') return at;
        for (const char* mark : kMarks) {
            if (at >= begin + 3 && text.substr(at - 3, 3) == mark) return at;
        }
    }
    for (size_t at = end; at > begin; --at) {
        if (!IsUtf8Continuation(text[at])) return at;
    }
    return end;
}

}  // namespace

void CutIntoPieces(std::string_view text, size_t most, std::vector<std::pair<size_t, size_t>>& pieces) {
    pieces.clear();
    size_t begin = 0;
    while (begin < text.size()) {
        size_t lineEnd = begin;
        while (lineEnd < text.size() && !IsLineBreak(text[lineEnd])) ++lineEnd;
        while (lineEnd - begin > most) {
            const size_t cut = CutBefore(text, begin, begin + most);
            pieces.emplace_back(begin, cut);
            begin = cut;
        }
        if (lineEnd > begin) pieces.emplace_back(begin, lineEnd);
        begin = lineEnd + 1;
    }
}

}  // namespace tarnel::detail
