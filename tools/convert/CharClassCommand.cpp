/*
 * Loads the character lists from a directory, adding its closing slash if needed, and writes them
 * as one binary file.
 */
#include "CharClassCommand.h"

#include <iostream>

#include "chinese/CharType.h"

namespace tarnel::detail {

void CharClassCommand::Run(const std::vector<std::string>& args) {
    std::string dir = args[0];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    CharType charType;
    charType.LoadTextLists(dir, std::cerr);
    charType.WriteBinaryFile(args[1]);
}

}  // namespace tarnel::detail
