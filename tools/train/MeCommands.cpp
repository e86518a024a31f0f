#include "MeCommands.h"

#include "CommandTable.h"

namespace Tarnel {

int RunSegMe(const std::vector<std::string>&) { return kCommandFailed; }
int RunPosMe(const std::vector<std::string>&) { return kCommandFailed; }
int RunEngMe(const std::vector<std::string>&) { return kCommandFailed; }

}  // namespace Tarnel
