#ifndef TARNEL_ENGLISH_ENGTEXT_H
#define TARNEL_ENGLISH_ENGTEXT_H

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "util/TextSplit.h"

namespace tarnel::detail {

// ASCII letters and digits, the only ones the English rules tell apart.
inline bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsAsciiAlpha(char c) { return IsAsciiUpper(c) || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c); }
inline char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
// word with its ASCII capitals lower-cased, appended to out.
inline void AppendLowered(const std::string& word, std::string& out) {
    for (const char c : word) out += AsciiLower(c);
}

// Reads a count line (its leading decimal integer N) and then N lines, each
// trimmed and handed to onEntry. A count below 1 reads no entries. On a count
// line without a number, or an input that ends before N entries, sets error
// to the reason and returns false.
bool ReadCountedLines(std::istream& in, const std::function<void(std::string&)>& onEntry, std::string& error);

}  // namespace tarnel::detail

#endif
