#include "util/TextSplit.h"

namespace tarnel::detail {

void SplitWhiteSpace(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    size_t end = line.find('\0');
    if (end == std::string::npos) end = line.size();
    ForEachToken(line, end, [&](size_t start, size_t length) { fields.emplace_back(line, start, length); });
}

}  // namespace tarnel::detail
