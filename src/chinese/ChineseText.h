#ifndef TARNEL_CHINESE_CHINESETEXT_H
#define TARNEL_CHINESE_CHINESETEXT_H

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Tarnel {

// The characters that formatted stream input treats as white space.
inline bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits text into one- and two-byte characters: a byte with its high bit set
// takes the next byte with it (a lone lead byte at the end stays alone). The
// strings already in chars are reused, so a warm vector does not allocate.
inline void SplitCharacters(const std::string& text, std::vector<std::string>& chars) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        size_t width = (static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size()) ? 2 : 1;
        if (count == chars.size()) chars.emplace_back();
        chars[count].assign(text, pos, width);
        pos += width;
    }
    chars.resize(count);
}

// Slots of a per-character table: one for every one-byte and every
// two-byte character.
const int kCharacterSlots = 256 + 65536;

// The table slot of a character of one or two bytes; -1 for any other string.
inline int CharacterSlot(const std::string& ch) {
    if (ch.size() == 1) return static_cast<unsigned char>(ch[0]);
    if (ch.size() == 2) return 256 + (static_cast<unsigned char>(ch[0]) << 8) + static_cast<unsigned char>(ch[1]);
    return -1;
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

// Appends the decimal text of a class code; codes are nearly always one digit.
inline void AppendCode(std::string& text, int code) {
    if (code >= 0 && code <= 9) {
        text += static_cast<char>('0' + code);
    } else {
        text += std::to_string(code);
    }
}

// The leading integer of a count line, as stream extraction reads it.
inline bool ReadLeadingInt(const std::string& line, int& value) {
    std::istringstream in(line);
    return static_cast<bool>(in >> value);
}

// Progress of the Chinese file loops: a dot every 100 lines and, every 5000
// lines, a tab, the count and unit.
inline void ReportProgress(std::ostream& out, uint32_t count, const char* unit) {
    if (count % 100 != 0) return;
    out << '.' << std::flush;
    if (count % 5000 == 0) out << '\t' << count << unit << '\n';
}

}  // namespace Tarnel

#endif
