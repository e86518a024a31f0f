#include "WordLine.h"

namespace tarnel::detail {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The pieces of text between its double-byte full-width spaces, walking
// whole GB characters.
std::vector<std::string> SplitAtGbSpaces(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (size_t pos = 0; pos < text.size();) {
        const bool wide = static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size();
        const size_t width = wide ? 2 : 1;
        if (wide && text.compare(pos, 2, "\xA1\xA1") == 0) {
            pieces.emplace_back();
        } else {
            pieces.back().append(text, pos, width);
        }
        pos += width;
    }
    return pieces;
}

}  // namespace

void WordLine::Parse(const std::string& line, bool tagged, bool gbSpaces) {
    _text.clear();
    _words.clear();
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsSpace(line[pos])) {
            ++pos;
        }
        const size_t start = pos;
        while (pos < line.size() && !IsSpace(line[pos])) {
            ++pos;
        }
        if (pos > start) {
            AddWord(line.substr(start, pos - start), tagged, gbSpaces);
        }
    }
}

void WordLine::AddWord(const std::string& token, bool tagged, bool gbSpaces) {
    const size_t slash = tagged ? token.rfind('/') : std::string::npos;
    const std::string text = slash == std::string::npos ? token : token.substr(0, slash);
    const std::string tag = slash == std::string::npos ? std::string() : token.substr(slash + 1);
    const std::vector<std::string> pieces = gbSpaces ? SplitAtGbSpaces(text) : std::vector<std::string>{text};
    for (const std::string& piece : pieces) {
        if (piece.empty()) {
            continue;
        }
        const size_t begin = _text.size();
        _text += piece;
        _words.push_back(Word{piece, tag, begin, _text.size()});
    }
}

}  // namespace tarnel::detail
