/*
 * Runs the entity check on each input; a non-empty result aborts the process.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzReport.h"
#include "robust/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarnel::detail::FuzzReport::Check(tarnel::detail::FuzzEntries::Entities(data, size), size);
}
