/*
 * Small file helpers for the model tests, one to write given bytes to a path and one to ask
 * whether a path exists.
 */
#ifndef TARNEL_TESTS_MODEL_TESTFILES_H
#define TARNEL_TESTS_MODEL_TESTFILES_H

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace tarnel::detail {
namespace Testing {

using tarnel::detail::TempDir;

inline void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends as given.
    std::ofstream out(path.c_str(), std::ios::binary);
    out << bytes;
}

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace Testing
}  // namespace tarnel::detail

#endif
