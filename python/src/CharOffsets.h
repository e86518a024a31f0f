#ifndef TARNEL_PYTHON_CHAROFFSETS_H
#define TARNEL_PYTHON_CHAROFFSETS_H

#include <cstddef>
#include <string>

namespace tarnel_python {

// Turns byte offsets into a UTF-8 string into character (code point)
// offsets, as Python counts them. Offsets asked for in increasing order cost
// one pass over the text in all; a smaller offset starts the count again.
class CharOffsets {
public:
    explicit CharOffsets(const std::string& text);

    size_t At(size_t byte);

private:
    const std::string& _text;
    size_t _byte = 0;
    size_t _chars = 0;
};

}  // namespace tarnel_python

#endif
