#include "english/EngText.h"

#include <sstream>

#include "model/StrFun.h"

namespace Tarnel {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void SplitWhiteSpace(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    const std::string::size_type end = line.find('\0');
    const std::string::size_type size = end == std::string::npos ? line.size() : end;
    std::string::size_type pos = 0;
    while (pos < size) {
        while (pos < size && IsWhiteSpace(line[pos])) ++pos;
        const std::string::size_type start = pos;
        while (pos < size && !IsWhiteSpace(line[pos])) ++pos;
        if (pos > start) fields.emplace_back(line, start, pos - start);
    }
}

bool ReadCountedLines(std::istream& in, const std::function<void(std::string&)>& onEntry, std::string& error) {
    std::string line;
    int count = 0;
    if (!std::getline(in, line) || !(std::istringstream(line) >> count)) {
        error = "a count line holds no number";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            error = "the file ends before its announced entries";
            return false;
        }
        TrimLine(line);
        onEntry(line);
    }
    return true;
}

}  // namespace Tarnel
