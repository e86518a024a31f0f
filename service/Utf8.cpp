/*
 * Checks UTF-8 and maps byte offsets to code point counts. The check takes a sequence's length
 * from its lead byte, tests the second byte against that lead's limits and the rest as plain
 * continuations. The count checks nothing, so its result holds only for text that is valid.
 */
#include "Utf8.h"

namespace tarnel::detail {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that lead starts; 0 when no sequence starts so.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out: they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte carries the limits that rule out overlong forms,
// surrogates and code points above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuation(second);
    }
}

}  // namespace

bool Utf8::IsValid(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        // A sequence cut off by the end of text fails here, before its later bytes are read.
        if (length == 0 || text.size() - i < length) return false;
        if (length > 1 && !SecondByteFits(lead, static_cast<unsigned char>(text[i + 1]))) return false;
        for (size_t k = 2; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        i += length;
    }
    return true;
}

std::vector<size_t> Utf8::CodePointOffsets(const std::string& text) {
    std::vector<size_t> offsets(text.size() + 1);
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // For "aéb", four bytes, the offsets are 0, 1, 2, 2 and, for the end, 3.
        offsets[i] = count;
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) ++count;
    }
    offsets[text.size()] = count;
    return offsets;
}

}  // namespace tarnel::detail
