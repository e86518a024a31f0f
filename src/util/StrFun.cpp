#include "util/StrFun.h"

#include <cstdint>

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

size_t string_hash::operator()(const std::string& s) const {
    uint64_t h = 0;
    for (char c : s) {
        if (c == '\0') break;
        h = 5 * h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
    }
    return static_cast<size_t>(h);
}

}  // namespace tarnel::detail
