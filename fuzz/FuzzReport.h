#ifndef TARNEL_FUZZ_FUZZREPORT_H
#define TARNEL_FUZZ_FUZZREPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnel::detail {

// Turns a failed check of a fuzz entry into a crash that libFuzzer records
// together with the input that caused it.
class FuzzReport {
public:
    // Returns 0 when problem is empty; otherwise prints it and aborts.
    static int Check(const std::string& problem, size_t size);
};

}  // namespace tarnel::detail

#endif
