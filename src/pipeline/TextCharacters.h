#ifndef TARNEL_PIPELINE_TEXTCHARACTERS_H
#define TARNEL_PIPELINE_TEXTCHARACTERS_H

#include <cstddef>
#include <string_view>

#include "tarnel/Analyzer.h"

namespace tarnel::detail {

// The length of the character at text[pos]: a UTF-8 sequence (a byte that
// is not one counts alone), or a GBK one- or two-byte character.
size_t CharacterLength(std::string_view text, size_t pos, tarnel::Encoding encoding);

// The characters of text.
size_t CharacterCount(std::string_view text, tarnel::Encoding encoding);

}  // namespace tarnel::detail

#endif
