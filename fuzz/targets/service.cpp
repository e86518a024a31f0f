/*
 * Runs each input through one handler check and aborts on a reported problem.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzReport.h"
#include "HandlerInputCheck.h"
#include "robust/FuzzWorkspace.h"
#include "tarnel/ModelSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the models load once, on the first input.
    static tarnel::service::HandlerInputCheck check(
        tarnel::ModelSet::Load(tarnel::detail::FuzzWorkspace::Get().Path("data")));
    return tarnel::detail::FuzzReport::Check(check.Run(data, size), size);
}
