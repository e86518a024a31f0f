#ifndef TARNEL_MODEL_COMMON_H
#define TARNEL_MODEL_COMMON_H

#include <string>

namespace tarnel::detail {

// Marker at the start of every binary model file: 10 bytes, no terminator.
extern const std::string kModelHeader;
extern const int kHeaderLength;
extern const std::string kVersionText;
extern const std::string kCopyrightText;

// True when the file at path begins with kModelHeader; opened tells whether it could be read.
bool IsBinaryModelFile(const std::string& path, bool& opened);

// Ends a word-index list and stands for an absent index.
const int kNoIndex = -1;

}  // namespace tarnel::detail

#endif
