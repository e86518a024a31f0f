#ifndef TARNEL_TESTS_SUPPORT_LOADFAULT_H
#define TARNEL_TESTS_SUPPORT_LOADFAULT_H

#include <string>

#include "util/FormatError.h"

namespace tarnel::detail {

// The message of the Error that run() throws; "" when it returns.
template <class Error, class Run>
std::string FaultOf(Run run) {
    try {
        run();
    } catch (const Error& fault) {
        return fault.what();
    }
    return "";
}

// The message of the FormatError that load() throws; "" when it loads.
template <class Load>
std::string LoadFault(Load load) {
    return FaultOf<FormatError>(load);
}

}  // namespace tarnel::detail

#endif
