/*
 * Builds one tab-separated feature string for a token, working on bytes with ASCII-only case
 * tests. The output is overwritten first and the inputs are read afterwards, so text must not be
 * the same string as token or pos.
 */
#include "english/EnglishEntityWord.h"

namespace tarnel::detail {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

char ShapeOf(char c) {
    if (IsUpper(c)) return 'X';
    if (IsLower(c)) return 'x';
    if (c >= '0' && c <= '9') return 'd';
    return static_cast<unsigned char>(c) >= 0x80 ? 'u' : c;
}

char Capitals(const std::string& token) {
    size_t upper = 0;
    size_t lower = 0;
    for (const char c : token) {
        upper += IsUpper(c) ? 1 : 0;
        lower += IsLower(c) ? 1 : 0;
    }
    // Bytes that are not ASCII letters don't count: "U.S." gives A, "iPhone" o and "1990" l.
    if (upper > 0 && lower == 0) return 'A';
    if (!token.empty() && IsUpper(token[0])) return 'C';
    return upper == 0 ? 'l' : 'o';
}

}  // namespace

void EnglishEntityWord(const std::string& token, const std::string& pos, std::string& text) {
    text.assign(token).append(1, '\t').append(pos).append(1, '\t');
    char last = 0;
    for (const char c : token) {
        const char shape = ShapeOf(c);
        // Only runs of X, x and d collapse: "McDonald's" gives "XxXx'x", while "..." stays three
        // dots and a two-byte UTF-8 letter gives "uu".
        if (shape != last || (shape != 'X' && shape != 'x' && shape != 'd')) text += shape;
        last = shape;
    }
    text += '\t';
    for (const char c : token) text += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    const size_t affix = token.size() < 3 ? token.size() : 3;
    text.append(1, '\t').append(token, token.size() - affix, affix);
    text.append(1, '\t').append(token, 0, affix);
    text.append(1, '\t').append(1, Capitals(token));
}

}  // namespace tarnel::detail
