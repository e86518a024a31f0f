#include <cstddef>
#include <cstdint>

#include "FuzzReport.h"
#include "HandlerInputCheck.h"
#include "robust/FuzzWorkspace.h"
#include "tarnel/ModelSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Tarnel::HandlerInputCheck check(tarnel::ModelSet::Load(Tarnel::FuzzWorkspace::Get().Path("data")));
    return Tarnel::FuzzReport::Check(check.Run(data, size), size);
}
