/*
 * Adapts ReadCountedSection to lists of trimmed entries: each line is copied into one reused
 * string, because the section reader hands it over as const, and the kind of fault becomes a
 * message for the caller's own error.
 */
#include "english/EngText.h"

#include "util/CountedSection.h"
#include "util/StrFun.h"

namespace tarnel::detail {

bool ReadCountedLines(std::istream& in, const std::function<void(std::string&)>& onEntry, std::string& error) {
    SectionFault fault;
    std::string entry;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            entry = line;
            TrimLine(entry);
            onEntry(entry);
            return true;
        },
        fault);
    if (fault.kind == SectionFault::kNoCount) error = "a count line holds no number";
    if (fault.kind == SectionFault::kShort) error = "the file ends before its announced entries";
    return read;
}

}  // namespace tarnel::detail
