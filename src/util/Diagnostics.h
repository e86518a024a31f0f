#ifndef TARNEL_UTIL_DIAGNOSTICS_H
#define TARNEL_UTIL_DIAGNOSTICS_H

#include <ostream>

namespace tarnel::detail {

// The stream of the engine's messages outside a model load (converters,
// writers, faults found while analysing): standard error. A load writes its
// progress to the stream its caller passes and throws its faults.
std::ostream& Diag();

}  // namespace tarnel::detail

#endif
