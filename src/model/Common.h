#ifndef TARNEL_MODEL_COMMON_H
#define TARNEL_MODEL_COMMON_H

#include <string>

namespace Tarnel {

// Every data file path is this prefix followed directly by the file name.
extern const std::string g_datapath;
// Marker at the start of every binary model file: 10 bytes, no terminator.
extern const std::string g_Model_Header;
extern const int g_Header_Len;
extern const std::string g_version;
extern const std::string g_copyright;

// Ends a word-index list and stands for an absent index.
const int Vocab_None = -1;

}  // namespace Tarnel

#endif
