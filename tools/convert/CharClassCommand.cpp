#include "CharClassCommand.h"

#include "chinese/CharType.h"

namespace tarnel::detail {

bool CharClassCommand::Run(const std::vector<std::string>& args) {
    std::string dir = args[0];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    CharType charType;
    charType.LoadTextLists(dir);
    return charType.WriteBinaryFile(args[1]);
}

}  // namespace tarnel::detail
