#include "util/StrFun.h"

#include <fstream>
#include <iostream>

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

bool ReadToEnd(const std::istream& in, const std::string& path) {
    if (!in.bad()) return true;
    std::cerr << "Cannot read " << path << std::endl;
    return false;
}

}  // namespace tarnel::detail
