/*
 * Converts traditional characters in GBK text to simplified ones by a table read from a file. Load
 * hands each entry to AddLine, which puts longer forms in a phrase map and single characters in
 * arrays indexed by their two-byte code. ToSimplified then walks the text, trying a phrase before
 * the single character, while HasTraditional reads just the flags. Nothing here locks, so loading
 * has to end before other threads look anything up.
 */
#include "util/HantTable.h"

#include <fstream>

#include "util/FormatError.h"
#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

// One slot for every value two bytes can form, so a code from CodeAt needs no range check.
const size_t kCodes = 0x10000;

unsigned char Byte(const std::string& text, size_t pos) { return static_cast<unsigned char>(text[pos]); }

bool IsTwoByte(const std::string& text, size_t pos) { return CharacterLength(text, pos, false) == 2; }

// The first byte goes high: B0 A1 gives 0xB0A1. It reads pos + 1, so callers make sure of a full
// pair first.
size_t CodeAt(const std::string& text, size_t pos) { return static_cast<size_t>(Byte(text, pos)) << 8 | Byte(text, pos + 1); }

// True when text is made only of two-byte GBK characters.
bool IsTwoByteText(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (size_t pos = 0; pos < text.size(); pos += 2) {
        if (!IsTwoByte(text, pos) || Byte(text, pos) == 0xFF) return false;
    }
    return true;
}

std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
        fields.push_back(line.substr(from, tab - from));
    }
    fields.push_back(line.substr(from));
    return fields;
}

}  // namespace

HantTable::HantTable() : _simplified(kCodes, 0), _flags(kCodes, 0) {}

void HantTable::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError(path, -1, 0, "Can not open the traditional Chinese table: " + path + "\n");
    GbkText codec;
    std::string line;
    std::string error;
    for (int number = 1; std::getline(in, line); ++number) {
        // The stream is binary, so a CRLF line end leaves its \r, which would otherwise join the
        // last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!AddLine(codec, line, error)) {
            throw FormatError(path, -1, number,
                              "The traditional Chinese table " + path + ", line " + std::to_string(number) + ": " +
                                  error + "\n");
        }
    }
}

bool HantTable::AddLine(GbkText& codec, const std::string& line, std::string& error) {
    const std::vector<std::string> fields = TabFields(line);
    if (fields.size() < 2 || fields.size() > 3) {
        error = "not TRADITIONAL<TAB>SIMPLIFIED[<TAB>t|s]";
        return false;
    }
    std::string traditional;
    std::string simplified;
    if (!codec.ToGbk(fields[0], traditional) || !codec.ToGbk(fields[1], simplified)) {
        error = "not UTF-8";
        return false;
    }
    // A form this iconv cannot put in GBK is no text the engine sees.
    if (!IsTwoByteText(traditional) || !IsTwoByteText(simplified)) return true;
    if (traditional.size() != simplified.size()) {
        error = "the two forms differ in length";
        return false;
    }
    const size_t code = CodeAt(traditional, 0);
    if (traditional.size() > 2) {
        _phrases[traditional] = simplified;
        // Lets ToSimplified skip the map lookups for a character that starts no phrase.
        _flags[code] |= kPhraseStart;
        if (traditional.size() > _longestPhrase) _longestPhrase = traditional.size();
        return true;
    }
    _simplified[code] = static_cast<uint16_t>(CodeAt(simplified, 0));
    if (fields.size() == 3 && fields[2] == "t") _flags[code] |= kTraditionalOnly;
    return true;
}

bool HantTable::HasTraditional(const std::string& gbk) const {
    for (size_t pos = 0; pos < gbk.size(); ++pos) {
        if (!IsTwoByte(gbk, pos)) continue;
        if (_flags[CodeAt(gbk, pos)] & kTraditionalOnly) return true;
        // Steps over the trail byte, which could otherwise pass for the lead of a false pair.
        ++pos;
    }
    return false;
}

size_t HantTable::PhraseAt(const std::string& gbk, size_t pos) const {
    const size_t room = gbk.size() - pos;
    // Longest first, in whole pairs: with 5 bytes left and a longest phrase of 8, it tries 4 and
    // stops. With no phrases the length starts at 0 and the loop is skipped.
    for (size_t length = room < _longestPhrase ? room - room % 2 : _longestPhrase; length > 2; length -= 2) {
        if (_phrases.count(gbk.substr(pos, length)) != 0) return length;
    }
    return 0;
}

void HantTable::ToSimplified(const std::string& gbk, std::string& out) const {
    out = gbk;
    for (size_t pos = 0; pos < out.size();) {
        if (!IsTwoByte(out, pos)) {
            ++pos;
            continue;
        }
        const size_t code = CodeAt(out, pos);
        if (_flags[code] & kPhraseStart) {
            if (const size_t length = PhraseAt(gbk, pos)) {
                // AddLine made both forms equally long, so positions in out and gbk still agree.
                // Passing the whole phrase keeps its characters from the single-character table.
                out.replace(pos, length, _phrases.at(gbk.substr(pos, length)));
                pos += length;
                continue;
            }
        }
        // 0 is free to mean unchanged, since a two-byte code is at least 0x8100.
        if (const uint16_t simplified = _simplified[code]) {
            out[pos] = static_cast<char>(simplified >> 8);
            out[pos + 1] = static_cast<char>(simplified & 0xFF);
        }
        pos += 2;
    }
}

std::string HantTable::Simplified(const std::string& gbk) const {
    std::string out;
    ToSimplified(gbk, out);
    return out;
}

}  // namespace tarnel::detail
