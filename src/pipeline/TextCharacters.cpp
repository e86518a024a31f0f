/*
 * Counts characters by stepping from each start to the next by CharacterLength; empty text gives
 * 0.
 */
#include "pipeline/TextCharacters.h"

#include "util/GbkText.h"

namespace tarnel::detail {

size_t CharacterCount(const std::string& text, tarnel::Encoding encoding) {
    const bool utf8 = encoding == tarnel::Encoding::Utf8;
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos, utf8)) ++count;
    return count;
}

}  // namespace tarnel::detail
