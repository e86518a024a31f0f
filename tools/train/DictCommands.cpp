#include "DictCommands.h"

#include "CommandTable.h"

namespace Tarnel {

int RunDict(const std::vector<std::string>&) { return kCommandFailed; }
int RunEngDict(const std::vector<std::string>&) { return kCommandFailed; }

}  // namespace Tarnel
