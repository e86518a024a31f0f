#ifndef TARNEL_TESTS_SUPPORT_LOADFAULT_H
#define TARNEL_TESTS_SUPPORT_LOADFAULT_H

#include <string>

#include "util/FormatError.h"

namespace tarnel::detail {

// The message of the FormatError that load() throws; "" when it loads.
template <class Load>
std::string LoadFault(Load load) {
    try {
        load();
    } catch (const FormatError& fault) {
        return fault.what();
    }
    return "";
}

}  // namespace tarnel::detail

#endif
