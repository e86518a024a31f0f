/*
 * Hands the message to std::runtime_error and keeps the file beside it.
 */
#include "util/WriteError.h"

namespace tarnel::detail {

WriteError::WriteError(const std::string& file, const std::string& message)
    : std::runtime_error(message), _file(file) {}

}  // namespace tarnel::detail
