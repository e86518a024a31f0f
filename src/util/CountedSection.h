#ifndef TARNEL_UTIL_COUNTEDSECTION_H
#define TARNEL_UTIL_COUNTEDSECTION_H

#include <istream>
#include <sstream>
#include <string>

namespace tarnel::detail {

// What ended a counted section early.
struct SectionFault {
    enum Kind { kNone, kNoCount, kShort, kStopped };
    Kind kind = kNone;
    // Entries read, and entries the count line announced.
    int read = 0;
    int count = 0;
};

// The leading integer of a count line, as stream extraction reads it.
inline bool ReadLeadingInt(const std::string& line, int& value) {
    std::istringstream in(line);
    return static_cast<bool>(in >> value);
}

// The one reader of the counted sections of every list and dictionary file:
// a count line (its leading integer N), then N lines, each handed as read to
// onEntry(line), which returns false to stop. A count below 1 reads no
// entries. False, with fault filled, when the count line holds no number,
// the input ends before N entries or onEntry stopped.
template <class OnEntry>
bool ReadCountedSection(std::istream& in, OnEntry onEntry, SectionFault& fault) {
    fault = SectionFault();
    std::string line;
    if (!std::getline(in, line) || !ReadLeadingInt(line, fault.count)) {
        fault.kind = SectionFault::kNoCount;
        return false;
    }
    for (; fault.read < fault.count; ++fault.read) {
        if (!std::getline(in, line)) {
            fault.kind = SectionFault::kShort;
            return false;
        }
        if (!onEntry(line)) {
            fault.kind = SectionFault::kStopped;
            return false;
        }
    }
    return true;
}

}  // namespace tarnel::detail

#endif
