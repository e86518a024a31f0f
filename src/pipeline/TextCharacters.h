#ifndef TARNEL_PIPELINE_TEXTCHARACTERS_H
#define TARNEL_PIPELINE_TEXTCHARACTERS_H

#include <cstddef>
#include <string>

#include "tarnel/Encoding.h"

namespace tarnel::detail {

// The characters of text in encoding: UTF-8 sequences (a byte that is not
// one counts alone), or GBK one- and two-byte characters.
size_t CharacterCount(const std::string& text, tarnel::Encoding encoding);

}  // namespace tarnel::detail

#endif
