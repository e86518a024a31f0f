/*
 * Reads a file's bytes through its stream buffer in binary mode, so no newline is translated.
 */
#include "support/WholeFile.h"

#include <fstream>
#include <sstream>

namespace tarnel::detail {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarnel::detail
