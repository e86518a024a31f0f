#ifndef TARNEL_TESTS_SUPPORT_WHOLEFILE_H
#define TARNEL_TESTS_SUPPORT_WHOLEFILE_H

#include <string>

namespace tarnel::detail {

// The bytes of the file at path; empty when it cannot be read.
std::string ReadWhole(const std::string& path);

}  // namespace tarnel::detail

#endif
