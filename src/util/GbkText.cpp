#include "util/GbkText.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace tarnel::detail {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

unsigned char Byte(const std::string& text, size_t pos) { return static_cast<unsigned char>(text[pos]); }

// The GBK bytes of a character (one or two) as _gbkOf keeps them.
uint16_t CodeOf(const char* bytes, size_t count) {
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (count == 1) return first;
    return static_cast<uint16_t>(first << 8 | static_cast<unsigned char>(bytes[1]));
}

iconv_t OpenConverter(const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == kNoConverter) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    return converter;
}

// Where the next character that iconv would drop starts, or text.size().
size_t NextDroppedByGbk(const std::string& text, size_t pos) {
    for (; (pos = text.find('\xF3', pos)) != std::string::npos; ++pos) {
        if (DroppedByGbkLength(text, pos) != 0) return pos;
    }
    return text.size();
}

}  // namespace

bool HasHighByte(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

size_t Utf8SequenceLength(const std::string& text, size_t pos) {
    const unsigned char lead = Byte(text, pos);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    const unsigned char second = Byte(text, pos + 1);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (!IsUtf8Continuation(text[pos + k])) return 0;
    }
    return length;
}

uint32_t Utf8CodePoint(const std::string& text, size_t pos, size_t length) {
    // The lead byte keeps its bits below the length marker: 7, 5, 4 or 3.
    uint32_t codePoint = Byte(text, pos) & (length == 1 ? 0x7F : 0x7F >> length);
    for (size_t k = 1; k < length; ++k) codePoint = codePoint << 6 | (Byte(text, pos + k) & 0x3F);
    return codePoint;
}

size_t DroppedByGbkLength(const std::string& text, size_t pos) {
    const bool tag = pos + 4 <= text.size() && Byte(text, pos) == 0xF3 && Byte(text, pos + 1) == 0xA0 &&
                     (Byte(text, pos + 2) == 0x80 || Byte(text, pos + 2) == 0x81) && IsUtf8Continuation(text[pos + 3]);
    return tag ? 4 : 0;
}

bool IsGbk(const std::string& text) {
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const unsigned char lead = Byte(text, pos);
        if (lead < 0x80) continue;
        if (lead == 0x80 || lead == 0xFF || pos + 1 == text.size()) return false;
        const unsigned char trail = Byte(text, ++pos);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    }
    return true;
}

bool IsUtf8(const std::string& text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

bool CheckUtf8File(const std::string& path, bool& utf8) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    std::string chunk;
    utf8 = true;
    while (utf8 && in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        chunk.append(buffer.data(), static_cast<size_t>(in.gcount()));
        const bool last = !in;
        size_t pos = 0;
        while (pos < chunk.size()) {
            const size_t length = Utf8SequenceLength(chunk, pos);
            if (length == 0) {
                // A sequence cut by the end of the chunk is judged with the next one.
                utf8 = !last && chunk.size() - pos < 4;
                break;
            }
            pos += length;
        }
        chunk.erase(0, pos);
    }
    return !in.bad();
}

bool ParseEncodingName(const std::string& name, bool& utf8) {
    if (name != "utf8" && name != "gbk") return false;
    utf8 = name == "utf8";
    return true;
}

GbkText::GbkText() : _toGbk(OpenConverter("GBK", "UTF-8")), _toUtf8(OpenConverter("UTF-8", "GBK")) {}

GbkText::~GbkText() {
    iconv_close(_toGbk);
    iconv_close(_toUtf8);
}

bool GbkText::ToGbk(const std::string& utf8, std::string& gbk) {
    gbk.clear();
    _originals.clear();
    bool valid = true;
    size_t pos = 0;
    size_t dropped = NextDroppedByGbk(utf8, 0);
    while (pos < utf8.size()) {
        if (dropped < pos) dropped = NextDroppedByGbk(utf8, pos);
        ConvertRun(utf8, pos, dropped, gbk);
        if (pos == utf8.size()) break;
        // iconv stopped at a character GBK lacks or would drop, or at bytes that are not UTF-8.
        size_t length = Utf8SequenceLength(utf8, pos);
        if (length == 0) {
            valid = false;
            length = 1;
        }
        KeepOriginal(utf8.substr(pos, length), gbk);
        pos += length;
    }
    return valid;
}

// Converts from pos on until iconv stops, or before a character it would
// drop, which is then kept aside like one GBK lacks; pos is left there. A
// character is asked of iconv once and then taken from _gbkOf: GBK is
// stateless, so a character alone converts as it does within a run.
void GbkText::ConvertRun(const std::string& utf8, size_t& pos, size_t end, std::string& gbk) {
    const size_t from = gbk.size();
    if (_gbkOf.empty()) _gbkOf.assign(0x10000, kUnasked);
    // GBK never takes more bytes than UTF-8 for the same characters. The
    // room only grows: a line that stops at many characters must not clear
    // the rest of itself at each.
    if (_buffer.size() < end - pos) _buffer.resize(end - pos);
    char* const start = _buffer.data();
    char* out = start;
    bool byIconv = false;
    while (pos < end) {
        const unsigned char lead = Byte(utf8, pos);
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++pos;
            continue;
        }
        const size_t length = Utf8SequenceLength(utf8, pos);
        if (length == 0) {
            byIconv = true;
            break;
        }
        uint16_t code = kUnasked;
        if (length != 4) code = _gbkOf[Utf8CodePoint(utf8, pos, length)];
        if (code == kLacks) break;
        if (code != kUnasked) {
            if (code >= 0x100) *out++ = static_cast<char>(code >> 8);
            *out++ = static_cast<char>(code & 0xFF);
            pos += length;
            continue;
        }
        char bytes[kAskRoom];
        size_t count = 0;
        const bool converted = AskGbk(utf8, pos, length, bytes, count);
        if (length != 4) Remember(Utf8CodePoint(utf8, pos, length), converted, bytes, count);
        if (!converted) break;
        gbk.append(start, static_cast<size_t>(out - start));
        gbk.append(bytes, count);
        out = start;
        pos += length;
    }
    gbk.append(start, static_cast<size_t>(out - start));
    // Not UTF-8: iconv says where it stops.
    if (byIconv) ConvertByIconv(utf8, pos, end, gbk);
    StandInForSingleBytes(gbk, from);
}

// What iconv gave for a character (count bytes), where the table can hold
// it: one or two bytes, or none when it could not convert it.
void GbkText::Remember(size_t codePoint, bool converted, const char* bytes, size_t count) {
    if (!converted) {
        _gbkOf[codePoint] = kLacks;
        return;
    }
    if (count != 1 && count != 2) return;
    const uint16_t code = CodeOf(bytes, count);
    if (code != kLacks) _gbkOf[codePoint] = code;
}

// The whole rest of a run through iconv, up to where it stops.
void GbkText::ConvertByIconv(const std::string& utf8, size_t& pos, size_t end, std::string& gbk) {
    const size_t rest = end - pos;
    // GBK never takes more bytes than UTF-8 for the same characters.
    if (_buffer.size() < rest + 4) _buffer.resize(rest + 4);
    char* in = const_cast<char*>(utf8.data() + pos);
    size_t inLeft = rest;
    char* out = _buffer.data();
    size_t outLeft = _buffer.size();
    iconv(_toGbk, &in, &inLeft, &out, &outLeft);
    gbk.append(_buffer.data(), static_cast<size_t>(out - _buffer.data()));
    pos = end - inLeft;
    iconv(_toGbk, nullptr, nullptr, nullptr, nullptr);
}

// One character through iconv, its bytes (count of them) into bytes; false
// when iconv cannot convert it.
bool GbkText::AskGbk(const std::string& utf8, size_t pos, size_t length, char* bytes, size_t& count) {
    char* in = const_cast<char*>(utf8.data() + pos);
    size_t inLeft = length;
    char* out = bytes;
    size_t outLeft = kAskRoom;
    const size_t done = iconv(_toGbk, &in, &inLeft, &out, &outLeft);
    iconv(_toGbk, nullptr, nullptr, nullptr, nullptr);
    count = static_cast<size_t>(out - bytes);
    return done != static_cast<size_t>(-1) && inLeft == 0;
}

void GbkText::KeepOriginal(const std::string& bytes, std::string& gbk) {
    _originals.push_back(bytes);
    gbk += kStandIn;
    gbk += kStandIn;
}

// GBK's one-byte euro sign (80) would take the next byte with it in the
// engine's two-byte reading, so it is kept aside like a character GBK lacks.
void GbkText::StandInForSingleBytes(std::string& gbk, size_t from) {
    for (size_t pos = from; pos < gbk.size();) {
        const unsigned char byte = Byte(gbk, pos);
        if (byte < 0x80) {
            ++pos;
        } else if (byte == 0x80) {
            gbk.replace(pos, 1, 2, kStandIn);
            _originals.push_back("\xE2\x82\xAC");
            pos += 2;
        } else {
            pos += 2;
        }
    }
}

void GbkText::FromGbk(const std::string& gbk, std::string& utf8) {
    utf8.clear();
    size_t next = 0;
    size_t runStart = 0;
    for (size_t pos = 0; pos < gbk.size();) {
        const unsigned char byte = Byte(gbk, pos);
        if (byte < 0x80) {
            ++pos;
            continue;
        }
        const bool standIn = byte == 0xFF && pos + 1 < gbk.size() && Byte(gbk, pos + 1) == 0xFF;
        if (!standIn || next == _originals.size()) {
            pos += 2;
            continue;
        }
        AppendUtf8(gbk.data() + runStart, pos - runStart, utf8);
        utf8 += _originals[next++];
        pos += 2;
        runStart = pos;
    }
    if (runStart < gbk.size()) AppendUtf8(gbk.data() + runStart, gbk.size() - runStart, utf8);
}

// Two-byte characters are asked of iconv once and then taken from
// _utf8Of; anything else, from there on, goes through iconv.
void GbkText::AppendUtf8(const char* gbk, size_t length, std::string& utf8) {
    if (_utf8Of.empty()) _utf8Of.assign(kGbkPairs, kUnasked);
    const size_t from = utf8.size();
    // Three UTF-8 bytes at most for two GBK bytes, one for one.
    utf8.resize(from + length + length / 2 + 1);
    char* out = &utf8[0] + from;
    size_t pos = 0;
    while (pos < length) {
        const unsigned char lead = static_cast<unsigned char>(gbk[pos]);
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++pos;
            continue;
        }
        if (lead < 0x81 || lead > 0xFE || pos + 1 == length) break;
        uint32_t& entry = _utf8Of[(lead - 0x81u) << 8 | static_cast<unsigned char>(gbk[pos + 1])];
        if (entry == kUnasked) entry = AskUtf8(gbk + pos);
        if (entry == kLacks) break;
        const size_t bytes = entry >> 24;
        for (size_t k = 0; k < bytes; ++k) *out++ = static_cast<char>(entry >> (8 * k) & 0xFF);
        pos += 2;
    }
    utf8.resize(static_cast<size_t>(out - utf8.data()));
    if (pos < length) AppendByIconv(gbk + pos, length - pos, utf8);
}

// A two-byte character through iconv: its UTF-8 bytes, first lowest, with
// their count in the top byte; kLacks unless iconv takes both bytes into
// one to three.
uint32_t GbkText::AskUtf8(const char* pair) {
    char buffer[8];
    char* in = const_cast<char*>(pair);
    size_t inLeft = 2;
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t done = iconv(_toUtf8, &in, &inLeft, &out, &outLeft);
    iconv(_toUtf8, nullptr, nullptr, nullptr, nullptr);
    const size_t bytes = static_cast<size_t>(out - buffer);
    if (done == static_cast<size_t>(-1) || inLeft != 0 || bytes == 0 || bytes > 3) return kLacks;
    uint32_t entry = static_cast<uint32_t>(bytes) << 24;
    for (size_t k = 0; k < bytes; ++k) entry |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[k])) << (8 * k);
    return entry;
}

// Bytes iconv cannot convert (none come from ToGbk) are copied as they are.
void GbkText::AppendByIconv(const char* gbk, size_t length, std::string& utf8) {
    _buffer.resize(length * 2 + 4);
    char* in = const_cast<char*>(gbk);
    size_t inLeft = length;
    while (inLeft > 0) {
        char* out = _buffer.data();
        size_t outLeft = _buffer.size();
        const size_t done = iconv(_toUtf8, &in, &inLeft, &out, &outLeft);
        utf8.append(_buffer.data(), static_cast<size_t>(out - _buffer.data()));
        if (done != static_cast<size_t>(-1) || inLeft == 0) break;
        if (errno == E2BIG) continue;
        utf8 += *in;
        ++in;
        --inLeft;
    }
    iconv(_toUtf8, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace tarnel::detail
