#include "IndexTerm.h"

#include <cstdint>

namespace tarnel::sqlite {

namespace {

const char kStandIn[] = "\xEF\xBF\xBD";

// Punctuation and symbols: ASCII besides letters, digits and %, and the
// punctuation blocks of Latin-1, general punctuation, currency, arrows, box
// drawing, CJK symbols and the full-width forms.
bool IsPunctuation(uint32_t c) {
    // Percent signs belong to their numbers: 62% is not 62.
    if (c == '%' || c == 0xFF05 || c == 0x2030) return false;
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (c <= 0xBF) return c != 0xAA && c != 0xB2 && c != 0xB3 && c != 0xB5 && c != 0xB9 && c != 0xBA && !(c >= 0xBC);
    if (c == 0xD7 || c == 0xF7) return true;
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) || (c >= 0x2190 && c <= 0x21FF) ||
        (c >= 0x2500 && c <= 0x25FF)) {
        return true;
    }
    if (c >= 0x3000 && c <= 0x303F) {
        return !((c >= 0x3005 && c <= 0x3007) || (c >= 0x3021 && c <= 0x3029) || (c >= 0x3031 && c <= 0x3035));
    }
    return c == 0x30FB || (c >= 0xFE10 && c <= 0xFE1F) || (c >= 0xFE30 && c <= 0xFE6F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) || (c >= 0xFFE0 && c <= 0xFFEE);
}

// The code point of the well-formed UTF-8 sequence at token[pos] and its
// length, or a length of 0.
size_t Decode(std::string_view token, size_t pos, uint32_t& c) {
    const unsigned char lead = static_cast<unsigned char>(token[pos]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                  : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || pos + length > token.size()) return 0;
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(token[pos + k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool IndexTerm(std::string_view token, std::string& term, size_t& begin, size_t& end) {
    term.clear();
    begin = std::string_view::npos;
    // The term's length up to its last character that is no punctuation.
    size_t kept = 0;
    for (size_t pos = 0; pos < token.size();) {
        uint32_t c = 0;
        const size_t length = Decode(token, pos, c);
        const bool content = length == 0 || !IsPunctuation(c);
        if (content && begin == std::string_view::npos) begin = pos;
        if (begin != std::string_view::npos) {
            if (length == 0) {
                term += kStandIn;
            } else if (c >= 'A' && c <= 'Z') {
                term += static_cast<char>(c - 'A' + 'a');
            } else {
                term.append(token.substr(pos, length));
            }
        }
        pos += length == 0 ? 1 : length;
        if (content) {
            end = pos;
            kept = term.size();
        }
    }
    term.resize(kept);
    return begin != std::string_view::npos;
}

}  // namespace tarnel::sqlite
