#ifndef TARNEL_UTIL_GBKTEXT_H
#define TARNEL_UTIL_GBKTEXT_H

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel::detail {

// True when text holds a byte above 127.
bool HasHighByte(const std::string& text);
// True when text is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsUtf8(const std::string& text);
// The length of the well-formed UTF-8 sequence at text[pos], or 0.
size_t Utf8SequenceLength(const std::string& text, size_t pos);
// The code point of the well-formed UTF-8 sequence of length bytes at
// text[pos] (a length that Utf8SequenceLength gave).
uint32_t Utf8CodePoint(const std::string& text, size_t pos, size_t length);
// True for the bytes 80 to BF, which continue a UTF-8 sequence and start none.
inline bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
// The length of the character at text[pos]: a UTF-8 sequence (a byte that
// is not one counts alone), or a GBK one- or two-byte character.
inline size_t CharacterLength(const std::string& text, size_t pos, bool utf8) {
    if (utf8) {
        const size_t length = Utf8SequenceLength(text, pos);
        return length == 0 ? 1 : length;
    }
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    return lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size() ? 2 : 1;
}
// False when the file cannot be opened or read; otherwise utf8 tells whether
// its bytes are well-formed UTF-8 (an empty or ASCII file is).
bool CheckUtf8File(const std::string& path, bool& utf8);
// Reads an encoding option's value, "utf8" or "gbk"; false for anything else.
bool ParseEncodingName(const std::string& name, bool& utf8);
// The length of the UTF-8 sequence at text[pos] when it is one of the tag
// characters (U+E0000 to U+E007F), which iconv's GBK conversion would drop
// without a trace (GbkText keeps them aside instead); otherwise 0.
size_t DroppedByGbkLength(const std::string& text, size_t pos);
// True when text is made of ASCII bytes and GBK two-byte characters (a
// lead byte 81-FE and a trail byte 40-FE other than 7F).
bool IsGbk(const std::string& text);

// UTF-8 lines to the engine's GBK and back, with iconv. A character that
// GBK cannot hold, and a byte that is not UTF-8, become one stand-in
// character (the bytes FF FF, which no GBK text holds) and are put back
// in order on the way out, so nothing is lost or altered.
class GbkText {
public:
    GbkText();
    ~GbkText();
    GbkText(const GbkText&) = delete;
    GbkText& operator=(const GbkText&) = delete;

    // False when utf8 held bytes that are not UTF-8 (they are kept all the same).
    bool ToGbk(const std::string& utf8, std::string& gbk);
    // Converts a result of the line last passed to ToGbk.
    void FromGbk(const std::string& gbk, std::string& utf8);
    // The UTF-8 text of each stand-in of the line last passed to ToGbk, in order.
    const std::vector<std::string>& StandIns() const { return _originals; }

    static const char kStandIn = '\xFF';

private:
    void ConvertRun(const std::string& utf8, size_t& pos, size_t end, std::string& gbk);
    void ConvertByIconv(const std::string& utf8, size_t& pos, size_t end, std::string& gbk);
    bool AskGbk(const std::string& utf8, size_t pos, size_t length, char* bytes, size_t& count);
    void Remember(size_t codePoint, bool converted, const char* bytes, size_t count);
    void KeepOriginal(const std::string& bytes, std::string& gbk);
    void StandInForSingleBytes(std::string& gbk, size_t from);
    void AppendUtf8(const char* gbk, size_t length, std::string& utf8);
    uint32_t AskUtf8(const char* pair);
    void AppendByIconv(const char* gbk, size_t length, std::string& utf8);

    static constexpr uint16_t kUnasked = 0;
    static constexpr uint16_t kLacks = 0xFFFF;
    static constexpr size_t kGbkPairs = 126 * 256;
    // Room for what iconv makes of one character.
    static constexpr size_t kAskRoom = 8;

    iconv_t _toGbk;
    iconv_t _toUtf8;
    std::vector<std::string> _originals;
    std::vector<char> _buffer;
    // What iconv gave for each character it was asked, both ways, filled as
    // characters are met: by code point below U+10000 its GBK bytes (one
    // byte as itself, two as first << 8 | second); by two-byte GBK
    // character (lead 81 to FE, then trail) its UTF-8 bytes with their
    // count in the top byte. kUnasked before, kLacks where iconv fails.
    std::vector<uint16_t> _gbkOf;
    std::vector<uint32_t> _utf8Of;
};

}  // namespace tarnel::detail

#endif
