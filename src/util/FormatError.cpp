/*
 * Carries the place of a fault beside its message; WithNote builds a new error and leaves this one
 * unchanged.
 */
#include "util/FormatError.h"

namespace tarnel::detail {

FormatError::FormatError(const std::string& file, long long offset, int line, const std::string& message)
    : std::runtime_error(message), _file(file), _offset(offset), _line(line) {}

FormatError FormatError::WithNote(const std::string& note) const {
    return FormatError(_file, _offset, _line, what() + note);
}

}  // namespace tarnel::detail
