#ifndef TARNEL_SERVICE_UTF8_H
#define TARNEL_SERVICE_UTF8_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::detail {

// The UTF-8 checks and counts of the service: requests must be well-formed
// UTF-8, and results count in code points while the library counts bytes.
class Utf8 {
public:
    // True when text is well-formed UTF-8: no stray continuation bytes, no
    // overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValid(const std::string& text);
    // For every byte offset 0..size of valid UTF-8 text, the number of code
    // points that start before it.
    static std::vector<size_t> CodePointOffsets(const std::string& text);
};

}  // namespace tarnel::detail

#endif
