#ifndef TARNEL_PIPELINE_LINEFAULT_H
#define TARNEL_PIPELINE_LINEFAULT_H

#include <string>

#include "tarnel/LoadError.h"

namespace tarnel::detail {

// "FILE:LINE: reason", the way compilers name the place of a fault; without
// the line when it is 0.
tarnel::LoadError LineFault(const std::string& path, int line, const std::string& reason);

}  // namespace tarnel::detail

#endif
