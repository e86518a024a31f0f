/*
 * Reports a failed check on stderr, which is unbuffered, so the message appears before abort ends
 * the process.
 */
#include "FuzzReport.h"

#include <cstdio>
#include <cstdlib>

namespace tarnel::detail {

int FuzzReport::Check(const std::string& problem, size_t size) {
    if (problem.empty()) return 0;
    std::fprintf(stderr, "\n==tarnel== check failed on an input of %zu bytes: %s\n", size, problem.c_str());
    std::abort();
}

}  // namespace tarnel::detail
