/*
 * Checks text for UTF-8 and cuts it into lines, given as byte ranges.
 */
#include "tarnel/Text.h"

#include "util/GbkText.h"

namespace tarnel {

bool IsUtf8(const std::string& text) { return detail::IsUtf8(text); }

std::vector<LineSpan> SplitLines(const std::string& text) {
    std::vector<LineSpan> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        // A \r goes only when a \n follows it: "a\r\nb\r" gives 0 to 1 and 3 to 5.
        if (end > start && text[end - 1] == '\r' && next != end) --end;
        lines.push_back(LineSpan{start, end});
        start = next;
    }
    return lines;
}

}  // namespace tarnel
