#ifndef TARNEL_CHINESE_CHINESETEXT_H
#define TARNEL_CHINESE_CHINESETEXT_H

#include <cstdint>
#include <string>
#include <vector>

#include "util/TextSplit.h"

namespace tarnel::detail {

// The width of the character at text[pos] of text[.., end): a byte with its
// high bit set takes the next byte with it (a lone lead byte at the end
// stays alone).
inline size_t CharacterWidth(const std::string& text, size_t pos, size_t end) {
    return static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < end ? 2 : 1;
}

// Splits text[begin, end) into characters of CharacterWidth. The strings
// already in chars are reused, so a warm vector does not allocate.
inline void SplitCharacters(const std::string& text, size_t begin, size_t end, std::vector<std::string>& chars) {
    size_t count = 0;
    for (size_t pos = begin; pos < end; ++count) {
        const size_t width = CharacterWidth(text, pos, end);
        if (count == chars.size()) chars.emplace_back();
        std::string& ch = chars[count];
        // Most strings of a warm vector already have the width: no call.
        if (ch.size() == width) {
            ch[0] = text[pos];
            if (width == 2) ch[1] = text[pos + 1];
        } else {
            ch.assign(text, pos, width);
        }
        pos += width;
    }
    chars.resize(count);
}

inline void SplitCharacters(const std::string& text, std::vector<std::string>& chars) {
    SplitCharacters(text, 0, text.size(), chars);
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

// Appends the decimal text of a class code; codes are nearly always one digit.
inline void AppendCode(std::string& text, int code) {
    if (code >= 0 && code <= 9) {
        text += static_cast<char>('0' + code);
    } else {
        text += std::to_string(code);
    }
}

}  // namespace tarnel::detail

#endif
