#ifndef TARNEL_MODEL_COMMON_H
#define TARNEL_MODEL_COMMON_H

#include <string>

namespace tarnel::detail {

// Marker at the start of every binary model file: 10 bytes, no terminator.
extern const std::string g_Model_Header;
extern const int g_Header_Len;
extern const std::string g_version;
extern const std::string g_copyright;

// True when the file at path begins with g_Model_Header; opened tells whether it could be read.
bool IsBinaryModelFile(const std::string& path, bool& opened);

// Ends a word-index list and stands for an absent index.
const int Vocab_None = -1;

}  // namespace tarnel::detail

#endif
