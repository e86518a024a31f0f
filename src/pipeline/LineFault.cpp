/*
 * Builds a LoadError that carries the place of a fault both in its fields and in its reason.
 */
#include "pipeline/LineFault.h"

namespace tarnel::detail {

tarnel::LoadError LineFault(const std::string& path, int line, const std::string& reason) {
    tarnel::LoadError error;
    error.file = path;
    error.line = line;
    error.reason = path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
    return error;
}

}  // namespace tarnel::detail
