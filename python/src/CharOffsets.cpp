/*
 * Counts the bytes that start a code point before a byte offset, going on from where the last call
 * stopped.
 */
#include "CharOffsets.h"

namespace tarnel_python {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

CharOffsets::CharOffsets(const std::string& text) : _text(text) {}

size_t CharOffsets::At(size_t byte) {
    if (byte < _byte) {
        _byte = 0;
        _chars = 0;
    }
    // An offset past the end gives the count of the whole text.
    const size_t end = byte < _text.size() ? byte : _text.size();
    for (; _byte < end; ++_byte) {
        if (!IsContinuation(_text[_byte])) {
            ++_chars;
        }
    }
    return _chars;
}

}  // namespace tarnel_python
