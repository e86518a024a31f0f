#ifndef TARNEL_UTIL_TEXTSPLIT_H
#define TARNEL_UTIL_TEXTSPLIT_H

#include <string>
#include <vector>

namespace tarnel::detail {

// The characters that formatted stream input treats as white space.
inline bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Calls onToken(begin, length) for every white-space-separated token of
// text[0, end).
template <class OnToken>
void ForEachToken(const std::string& text, size_t end, OnToken onToken) {
    size_t pos = 0;
    while (pos < end) {
        while (pos < end && IsStreamSpace(text[pos])) ++pos;
        size_t start = pos;
        while (pos < end && !IsStreamSpace(text[pos])) ++pos;
        if (pos > start) onToken(start, pos - start);
    }
}

// Replaces fields with the white-space-separated pieces of line, looking
// only at the bytes before the first zero byte (the split that stream
// extraction of a C string gives).
void SplitWhiteSpace(const std::string& line, std::vector<std::string>& fields);

}  // namespace tarnel::detail

#endif
