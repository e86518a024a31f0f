/*
 * Checks user words and tags, turns them into GBK and hands them to a trie or a list. Single words
 * and file lines meet in Convert, which leaves its results in _word and _tag; for a file,
 * ReadLines feeds ReadLine, which splits the line, reads its fields and passes the converted entry
 * to a callback. Each entry overwrites these members, so one reader cannot serve two threads at
 * once. The first fault ends a file, and entries taken before it stay in the target.
 */
#include "chinese/UserWordReader.h"

#include <fstream>

#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

const char* const kIdeographicSpace = "\xA1\xA1";
const char* const kUtf8ByteOrderMark = "\xEF\xBB\xBF";
const char* const kWhiteSpace = " \t\n\v\f\r";
// Enough for every count a corpus gives, and never beyond a long long.
const size_t kMaxFrequencyDigits = 18;

bool Refuse(int line, const std::string& reason, UserWordFault& fault) {
    fault.line = line;
    fault.reason = reason;
    return false;
}

// Whether the GBK text holds the two-byte character ch, read character by character.
bool HoldsCharacter(const std::string& gbk, const std::string& ch) {
    // A plain find could match the second byte of one character and the first of the next: in B0
    // A1 A1 A2 the steps go 0, 2, 4, so the A1 A1 in the middle is not taken for a character.
    for (size_t pos = 0; pos < gbk.size();) {
        if (gbk.compare(pos, ch.size(), ch) == 0) return true;
        pos += static_cast<unsigned char>(gbk[pos]) >= 0x80 ? 2 : 1;
    }
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// text as a frequency: digits, not too many of them.
bool ParseFrequency(const std::string& text, long long& frequency) {
    // The length is checked first, so the sum below cannot overflow; leading zeros count towards
    // the limit.
    if (text.empty() || text.size() > kMaxFrequencyDigits) return false;
    frequency = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        frequency = frequency * 10 + (c - '0');
    }
    return true;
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
    // The conversion can succeed and still leave kStandIn in the result, so success alone is not
    // enough.
    if (gbk.find(GbkText::kStandIn) != std::string::npos) {
        fault.reason = "a character that GBK lacks in " + text;
        return false;
    }
    return true;
}

bool UserWordReader::Convert(const std::string& word, const std::string& tag, int line, UserWordFault& fault) {
    if (word.empty() || word.find_first_of(kWhiteSpace) != std::string::npos) {
        return Refuse(line, "a word must be one or more characters without white space", fault);
    }
    if (tag.find_first_of(kWhiteSpace) != std::string::npos) return Refuse(line, "a tag cannot hold white space", fault);
    // ToGbk sets only the reason, so the line is filled in here.
    if (!ToGbk(word, _word, fault) || !ToGbk(tag, _tag, fault)) {
        fault.line = line;
        return false;
    }
    // Searched after the conversion because the pattern is in GBK bytes.
    if (HoldsCharacter(_word, kIdeographicSpace)) return Refuse(line, "an ideographic space always ends a word", fault);
    return true;
}

bool UserWordReader::Add(const std::string& word, const std::string& tag, int line, UserWordTrie& words,
                         UserWordFault& fault) {
    if (!Convert(word, tag, line, fault)) return false;
    words.Add(_word, _tag, line);
    return true;
}

bool UserWordReader::Add(const std::string& word, long long frequency, const std::string& tag, int line,
                         std::vector<Lexicon::Word>& words, UserWordFault& fault) {
    if (frequency < 0) return Refuse(line, "a frequency cannot be negative", fault);
    if (!Convert(word, tag, line, fault)) return false;
    // Nothing looks for duplicates here: a word given twice is listed twice, while the trie keeps
    // one entry.
    words.push_back(Lexicon::Word{_word, _tag, frequency});
    return true;
}

bool UserWordReader::ReadFrequency(int number, std::string& tag, UserWordFault& fault) {
    if (_fields.size() > 3) {
        return Refuse(number, "more than three fields (a word, an optional frequency and an optional POS tag)", fault);
    }
    // The member still holds the value of an earlier line, so the default is set before the early
    // returns.
    _frequency = 1;
    tag.clear();
    if (_fields.size() == 1) return true;
    // With two fields the first byte decides: "n" is a tag, "12" a frequency, and "3x" is refused
    // below, not taken as a tag.
    if (_fields.size() == 2 && !IsDigit(_fields[1][0])) {
        tag = _fields[1];
        return true;
    }
    if (!ParseFrequency(_fields[1], _frequency)) {
        return Refuse(number, "a bad frequency " + _fields[1] + " (digits, at most " + std::to_string(kMaxFrequencyDigits) + ")", fault);
    }
    if (_fields.size() == 3) tag = _fields[2];
    return true;
}

bool UserWordReader::ReadLine(const std::string& line, int number, bool frequencies, const Take& take,
                              UserWordFault& fault) {
    if (line.empty() || line[0] == '#') return true;
    if (line.find('\0') != std::string::npos) return Refuse(number, "a zero byte", fault);
    SplitWhiteSpace(line, _fields);
    if (_fields.empty()) return true;
    std::string tag;
    if (frequencies) {
        if (!ReadFrequency(number, tag, fault)) return false;
    } else if (_fields.size() > 2) {
        return Refuse(number, "more than two fields (a word and an optional POS tag)", fault);
    } else if (_fields.size() == 2) {
        tag = _fields[1];
    }
    if (!Convert(_fields[0], tag, number, fault)) return false;
    // The callback gets references to members that the next entry overwrites, so it must copy what
    // it keeps.
    take(_word, _tag, frequencies ? _frequency : 1, number);
    return true;
}

bool UserWordReader::ReadLines(const std::string& path, bool frequencies, const Take& take, UserWordFault& fault) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return Refuse(0, "cannot be opened", fault);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Left in, the mark would become part of the first word or hide a leading '#'.
        if (number == 1 && _utf8 && line.compare(0, 3, kUtf8ByteOrderMark) == 0) line.erase(0, 3);
        if (!ReadLine(line, number, frequencies, take, fault)) return false;
    }
    // getline stops the loop at the end of the file and on a read error alike; bad() tells them
    // apart.
    return in.bad() ? Refuse(0, "cannot be read", fault) : true;
}

bool UserWordReader::ReadFile(const std::string& path, UserWordTrie& words, UserWordFault& fault) {
    return ReadLines(path, false, [&](const std::string& word, const std::string& tag, long long, int line) {
        words.Add(word, tag, line);
    }, fault);
}

bool UserWordReader::ReadFile(const std::string& path, std::vector<Lexicon::Word>& words, UserWordFault& fault) {
    return ReadLines(path, true, [&](const std::string& word, const std::string& tag, long long frequency, int) {
        words.push_back(Lexicon::Word{word, tag, frequency});
    }, fault);
}

}  // namespace tarnel::detail
