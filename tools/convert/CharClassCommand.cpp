#include "CharClassCommand.h"

#include "chinese/CharType.h"

namespace Tarnel {

bool CharClassCommand::Run(const std::vector<std::string>& args) {
    std::string dir = args[0];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    CharType charType;
    charType.LoadTextLists(dir);
    return charType.WriteBinaryFile(args[1]);
}

}  // namespace Tarnel
