/*
 * Cuts blanks off both ends of a line, clearing an all-blank one before positions are used for
 * erasing.
 */
#include "util/StrFun.h"

namespace tarnel::detail {

void TrimLine(std::string& line) {
    static const char* const kBlanks = " \t\r\n";
    std::string::size_type last = line.find_last_not_of(kBlanks);
    if (last == std::string::npos) {
        line.clear();
        return;
    }
    line.erase(last + 1);
    line.erase(0, line.find_first_not_of(kBlanks));
}

}  // namespace tarnel::detail
