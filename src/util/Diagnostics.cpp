/*
 * Picks the stream for diagnostics in one place: standard error.
 */
#include "util/Diagnostics.h"

#include <iostream>

namespace tarnel::detail {

std::ostream& Diag() { return std::cerr; }

}  // namespace tarnel::detail
