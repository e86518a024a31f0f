/*
 * Splits a line into copied fields by giving ForEachToken a callback that appends to fields.
 */
#include "util/TextSplit.h"

namespace tarnel::detail {

void SplitWhiteSpace(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    size_t end = line.find('\0');
    if (end == std::string::npos) end = line.size();
    ForEachToken(line, end, [&](size_t start, size_t length) { fields.emplace_back(line, start, length); });
}

void SplitBlanks(const std::string& line, bool utf8, std::vector<std::string>& fields) {
    fields.clear();
    // The whole line is scanned, so a zero byte stays inside a field here, while SplitWhiteSpace
    // stops at the first one.
    ForEachToken(line, line.size(), [&](size_t start, size_t length) {
        ForEachPieceBetweenWideSpaces(line, start, start + length, utf8,
                                      [&](size_t begin, size_t size) { fields.emplace_back(line, begin, size); });
    });
}

}  // namespace tarnel::detail
