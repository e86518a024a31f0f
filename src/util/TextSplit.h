#ifndef TARNEL_UTIL_TEXTSPLIT_H
#define TARNEL_UTIL_TEXTSPLIT_H

#include <algorithm>
#include <string>
#include <vector>

#include "util/GbkText.h"

namespace tarnel::detail {

// The characters that formatted stream input treats as white space.
inline bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// White space, or a zero byte: what separates the words of a line given to
// the analysers.
inline bool IsWordSeparator(char c) { return IsStreamSpace(c) || c == '\0'; }

// Calls onToken(begin, length) for every token of text[0, end) between
// bytes that isSpace takes for white space.
template <class OnToken, class IsSpace = bool (*)(char)>
void ForEachToken(const std::string& text, size_t end, OnToken onToken, IsSpace isSpace = IsStreamSpace) {
    size_t pos = 0;
    while (pos < end) {
        while (pos < end && isSpace(text[pos])) ++pos;
        size_t start = pos;
        while (pos < end && !isSpace(text[pos])) ++pos;
        if (pos > start) onToken(start, pos - start);
    }
}

// The length of the ideographic space that starts text[pos] and ends by
// end, or 0: E3 80 80 (U+3000) in UTF-8, A1 A1 in GBK.
inline size_t WideSpaceLengthAt(const std::string& text, size_t pos, size_t end, bool utf8) {
    const size_t length = utf8 ? 3 : 2;
    if (pos + length > end) return 0;
    return text.compare(pos, length, utf8 ? "\xE3\x80\x80" : "\xA1\xA1") == 0 ? length : 0;
}

// Calls onPiece(begin, length) for every nonempty piece of text[begin, end)
// between ideographic spaces. It walks whole characters: in UTF-8 the bytes
// A1 A1 also end characters such as 衡 (E8 A1 A1), and only a space that
// starts a character counts.
template <class OnPiece>
void ForEachPieceBetweenWideSpaces(const std::string& text, size_t begin, size_t end, bool utf8, OnPiece onPiece) {
    size_t start = begin;
    size_t pos = begin;
    while (pos < end) {
        const size_t wide = WideSpaceLengthAt(text, pos, end, utf8);
        if (wide > 0) {
            if (pos > start) onPiece(start, pos - start);
            pos += wide;
            start = pos;
        } else {
            pos = std::min(pos + CharacterLength(text, pos, utf8), end);
        }
    }
    if (pos > start) onPiece(start, pos - start);
}

// Replaces fields with the pieces of line between blanks: white space, and
// the ideographic space of the encoding as a whole character.
void SplitBlanks(const std::string& line, bool utf8, std::vector<std::string>& fields);

// Replaces fields with the white-space-separated pieces of line, looking
// only at the bytes before the first zero byte (the split that stream
// extraction of a C string gives).
void SplitWhiteSpace(const std::string& line, std::vector<std::string>& fields);

}  // namespace tarnel::detail

#endif
