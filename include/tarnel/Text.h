#ifndef TARNEL_TEXT_H
#define TARNEL_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel {

// Whether text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text);

// One line of a text: the bytes text[begin, end), without the line break.
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
};

// The lines of a text of many lines: it is split at each "\n", a "\r" just
// before it belongs to the break, and a final break starts no further line
// (so "" has no lines and "a\n" one).
std::vector<LineSpan> SplitLines(const std::string& text);

}  // namespace tarnel

#endif
