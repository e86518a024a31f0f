/*
 * Holds the shared text constants and tells a binary model from another file by comparing its
 * first bytes with the marker.
 */
#include "model/Common.h"

#include <fstream>

namespace tarnel::detail {

const std::string kModelHeader = "#bin,model";
// Must stay below kModelHeader, since constants of one file are initialised in order.
const int kHeaderLength = static_cast<int>(kModelHeader.size());
const std::string kVersionText = "Version: 2.3, Last update: 2011-07-14\n";
const std::string kCopyrightText =
    "Tarnel: A Chinese/English Lexical Analysis Toolkit\n"
    "Segmentation, POS tagging and tokenization with maximum-entropy models.\n";

bool IsBinaryModelFile(const std::string& path, bool& opened) {
    std::ifstream in(path.c_str(), std::ios::binary);
    opened = static_cast<bool>(in);
    if (!opened) return false;
    std::string head(kHeaderLength, '\0');
    in.read(&head[0], kHeaderLength);
    // A file shorter than the marker fails on gcount, with opened still true.
    return in.gcount() == kHeaderLength && head == kModelHeader;
}

}  // namespace tarnel::detail
