#include "pipeline/TextCharacters.h"

#include <string>

#include "util/GbkText.h"

namespace tarnel::detail {

size_t CharacterLength(std::string_view text, size_t pos, tarnel::Encoding encoding) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (encoding == tarnel::Encoding::Gbk) return lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size() ? 2 : 1;
    if (lead < 0x80) return 1;
    // Utf8SequenceLength reads at most four bytes from pos.
    const std::string piece(text.substr(pos, 4));
    const size_t length = Utf8SequenceLength(piece, 0);
    return length == 0 ? 1 : length;
}

size_t CharacterCount(std::string_view text, tarnel::Encoding encoding) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos, encoding)) ++count;
    return count;
}

}  // namespace tarnel::detail
