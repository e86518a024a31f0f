#include "IndexTerm.h"

#include <cstdint>

#include "util/GbkText.h"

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

}  // namespace

bool IndexTerm(const std::string& token, std::string& term, size_t& begin, size_t& end) {
    term.clear();
    begin = std::string::npos;
    // The term's length up to its last character that is no punctuation.
    size_t kept = 0;
    for (size_t pos = 0; pos < token.size();) {
        const size_t length = tarnel::detail::Utf8SequenceLength(token, pos);
        const uint32_t c = length == 0 ? 0 : tarnel::detail::Utf8CodePoint(token, pos, length);
        const bool content = length == 0 || !IsPunctuation(c);
        if (content && begin == std::string::npos) begin = pos;
        if (begin != std::string::npos) {
            if (length == 0) {
                term += kStandIn;
            } else if (c >= 'A' && c <= 'Z') {
                term += static_cast<char>(c - 'A' + 'a');
            } else {
                term.append(token, pos, length);
            }
        }
        pos += length == 0 ? 1 : length;
        if (content) {
            end = pos;
            kept = term.size();
        }
    }
    term.resize(kept);
    return begin != std::string::npos;
}

}  // namespace tarnel::sqlite
