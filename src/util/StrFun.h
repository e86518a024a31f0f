#ifndef TARNEL_UTIL_STRFUN_H
#define TARNEL_UTIL_STRFUN_H

#include <cstddef>
#include <functional>
#include <string>

namespace tarnel::detail {

// Strips " \t\r\n" at both ends, in place; inner characters stay.
void TrimLine(std::string& line);

// Hash of the string-keyed maps. It mixes every byte: a hash of the form
// h = 5h + byte sends many GB byte strings to one value (the 878,598
// features of a trained segmentation model would share 18,286 values), so
// loads and lookups would walk long chains, and a crafted model could make
// loading quadratic.
struct StringKeyHash {
    size_t operator()(const std::string& s) const { return std::hash<std::string>()(s); }
};

}  // namespace tarnel::detail

#endif
