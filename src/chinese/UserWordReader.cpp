#include "chinese/UserWordReader.h"

#include <fstream>

#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

const char* const kIdeographicSpace = "\xA1\xA1";
const char* const kUtf8ByteOrderMark = "\xEF\xBB\xBF";
const char* const kWhiteSpace = " \t\n\v\f\r";

bool Refuse(int line, const char* reason, UserWordFault& fault) {
    fault.line = line;
    fault.reason = reason;
    return false;
}

// Whether the GBK text holds the two-byte character ch, read character by character.
bool HoldsCharacter(const std::string& gbk, const std::string& ch) {
    for (size_t pos = 0; pos < gbk.size();) {
        if (gbk.compare(pos, ch.size(), ch) == 0) return true;
        pos += static_cast<unsigned char>(gbk[pos]) >= 0x80 ? 2 : 1;
    }
    return false;
}

}  // namespace

UserWordReader::UserWordReader(bool utf8) : _utf8(utf8) {}

bool UserWordReader::ToGbk(const std::string& text, std::string& gbk, UserWordFault& fault) {
    if (!_utf8) {
        gbk = text;
        if (IsGbk(gbk)) return true;
        fault.reason = "not GBK text";
        return false;
    }
    if (!_codec.ToGbk(text, gbk)) {
        fault.reason = "not UTF-8 text";
        return false;
    }
    if (gbk.find(GbkText::kStandIn) != std::string::npos) {
        fault.reason = "a character that GBK lacks in " + text;
        return false;
    }
    return true;
}

bool UserWordReader::Add(const std::string& word, const std::string& tag, int line, UserWordTrie& words,
                         UserWordFault& fault) {
    if (word.empty() || word.find_first_of(kWhiteSpace) != std::string::npos) {
        return Refuse(line, "a word must be one or more characters without white space", fault);
    }
    if (tag.find_first_of(kWhiteSpace) != std::string::npos) return Refuse(line, "a tag cannot hold white space", fault);
    if (!ToGbk(word, _word, fault) || !ToGbk(tag, _tag, fault)) {
        fault.line = line;
        return false;
    }
    if (HoldsCharacter(_word, kIdeographicSpace)) return Refuse(line, "an ideographic space always ends a word", fault);
    words.Add(_word, _tag, line);
    return true;
}

bool UserWordReader::ReadLine(const std::string& line, int number, UserWordTrie& words, UserWordFault& fault) {
    if (line.empty() || line[0] == '#') return true;
    if (line.find('\0') != std::string::npos) return Refuse(number, "a zero byte", fault);
    SplitWhiteSpace(line, _fields);
    if (_fields.empty()) return true;
    if (_fields.size() > 2) return Refuse(number, "more than two fields (a word and an optional POS tag)", fault);
    return Add(_fields[0], _fields.size() == 2 ? _fields[1] : std::string(), number, words, fault);
}

bool UserWordReader::ReadFile(const std::string& path, UserWordTrie& words, UserWordFault& fault) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return Refuse(0, "cannot be opened", fault);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && _utf8 && line.compare(0, 3, kUtf8ByteOrderMark) == 0) line.erase(0, 3);
        if (!ReadLine(line, number, words, fault)) return false;
    }
    return in.bad() ? Refuse(0, "cannot be read", fault) : true;
}

}  // namespace tarnel::detail
