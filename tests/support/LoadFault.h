#ifndef TARNEL_TESTS_SUPPORT_LOADFAULT_H
#define TARNEL_TESTS_SUPPORT_LOADFAULT_H

#include <optional>
#include <string>

#include "tarnel/LoadError.h"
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

// The LoadError of the LoadFailure that load() throws; none when it loads.
template <class Load>
std::optional<tarnel::LoadError> LoadFailureOf(Load load) {
    try {
        load();
    } catch (const tarnel::LoadFailure& failure) {
        return failure.Error();
    }
    return std::nullopt;
}

}  // namespace tarnel::detail

#endif
