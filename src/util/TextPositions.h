#ifndef TARNEL_UTIL_TEXTPOSITIONS_H
#define TARNEL_UTIL_TEXTPOSITIONS_H

#include <cstddef>
#include <string>

namespace tarnel::detail {

// The way back from offsets in the engine's text to the caller's: byte
// offsets and character offsets, found by walking both texts side by side
// from the start, so the offsets asked for must come in order.
class TextPositions {
public:
    enum class Kind {
        // The engine reads the caller's GBK text; characters are its one-
        // and two-byte characters.
        Gbk,
        // The engine reads the caller's UTF-8 text byte by byte; characters
        // are code points (a byte that is not UTF-8 counts as one).
        Utf8,
        // The engine reads GbkText's conversion of the caller's UTF-8 text:
        // one engine character for each code point or stray byte.
        Utf8AsGbk,
    };

    // Both texts must outlive this.
    TextPositions(const std::string& engine, const std::string& caller, Kind kind);

    // The caller's byte and character offsets of engine offset at. An
    // offset inside a character counts that character as passed.
    void Find(size_t at, size_t& byte, size_t& character);

private:
    size_t CallerWidth(size_t pos) const;

    const std::string& _engine;
    const std::string& _caller;
    Kind _kind;
    size_t _engineAt = 0;
    size_t _callerAt = 0;
    size_t _characters = 0;
};

}  // namespace tarnel::detail

#endif
