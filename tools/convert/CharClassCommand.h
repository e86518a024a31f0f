#ifndef TARNEL_TOOLS_CONVERT_CHARCLASSCOMMAND_H
#define TARNEL_TOOLS_CONVERT_CHARCLASSCOMMAND_H

#include <string>
#include <vector>

namespace tarnel::detail {

// tarnel-convert charclass LIST_DIR BINARY_SOURCE: the nine character lists
// of LIST_DIR into the binary character-class file. The lists' faults are
// warned about on stderr; a write fault throws a WriteError.
class CharClassCommand {
public:
    static void Run(const std::vector<std::string>& args);
};

}  // namespace tarnel::detail

#endif
