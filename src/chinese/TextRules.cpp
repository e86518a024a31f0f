#include "chinese/TextRules.h"

#include <cstring>

#include "util/GbkText.h"
#include "util/WebAddresses.h"

namespace tarnel::detail {

namespace {

using Kind = TextRules::Kind;

// The characters of a sentence with their kinds and bytes, read past
// either end as nothing (kOther, '\0').
class RuleText {
public:
    RuleText(const std::vector<std::string>& chars, const std::vector<uint8_t>& kinds, const std::string& bytes)
        : _chars(chars), _kinds(kinds), _bytes(bytes) {}

    uint8_t KindAt(size_t i) const { return i < _kinds.size() ? _kinds[i] : static_cast<uint8_t>(TextRules::kOther); }
    // The ASCII character at i, '\0' for any other.
    char AsciiAt(size_t i) const { return i < _bytes.size() ? _bytes[i] : '\0'; }
    // The sentence as one byte a character, its own for a one-byte
    // character and '\0' for a wider one.
    const std::string& Bytes() const { return _bytes; }
    // The ASCII character before i; i = 0 has none.
    char AsciiBefore(size_t i) const { return i == 0 ? '\0' : AsciiAt(i - 1); }
    bool IsEnd(size_t i) const { return i >= _chars.size(); }
    bool Is(size_t i, const char* gbk) const { return i < _chars.size() && _chars[i] == gbk; }

    bool IsDigit(size_t i) const { return KindAt(i) == TextRules::kDigit; }
    bool IsAsciiAlnum(size_t i) const { return KindAt(i) == TextRules::kDigit || KindAt(i) == TextRules::kAsciiLetter; }
    bool IsLetter(size_t i) const { return KindAt(i) == TextRules::kAsciiLetter || KindAt(i) == TextRules::kLetter; }
    bool IsWordChar(size_t i) const { return IsLetter(i) || IsDigit(i); }
    size_t DigitRun(size_t i) const {
        size_t j = i;
        while (IsDigit(j)) ++j;
        return j - i;
    }

private:
    const std::vector<std::string>& _chars;
    const std::vector<uint8_t>& _kinds;
    const std::string& _bytes;
};

// A rule: the length of its span at i (0 for none), its tag set in *tag
// when the row's own does not hold.
typedef size_t (*RuleMatcher)(const RuleText& text, size_t i, const char** tag);

// ---- URLs: scheme://... or www.host in any case, not inside a word; e-mail
// addresses: local@domain.tld.
size_t MatchUrl(const RuleText& t, size_t i, const char**) {
    // A Latin letter outside ASCII (é) before it makes it part of a word, as an ASCII one does.
    if (i > 0 && t.KindAt(i - 1) == TextRules::kLetter) return 0;
    return UrlLength(t.Bytes(), i, WwwCase::Any);
}

size_t MatchEmail(const RuleText& t, size_t i, const char**) { return EmailLength(t.Bytes(), i); }

// ---- @mentions: @ and a name of letters, digits, Chinese characters, _
// and -, up to white space, a colon or the end; nr for a name with a Chinese
// character, nx for one without. A nickname holds at most 30 units (a
// Chinese character counts two): a longer run is the text after a name
// whose end was lost, and is left to the models.
const size_t kNameUnits = 30;

bool IsNameChar(const RuleText& t, size_t i) {
    const char c = t.AsciiAt(i);
    return t.IsWordChar(i) || t.KindAt(i) == TextRules::kHan || c == '_' || c == '-';
}

// A name ends where Weibo's writers end it: at white space, a colon (a
// repost's "//@name:") or the end of the line. Before other punctuation or
// the next @, the space after a name may have been lost, so that the name
// ran on into the text after it; the models take such a run.
bool EndsName(const RuleText& t, size_t i) {
    return t.IsEnd(i) || t.KindAt(i) == TextRules::kSpace || t.AsciiAt(i) == ':' || t.Is(i, "\xA3\xBA");
}

size_t MatchMention(const RuleText& t, size_t i, const char** tag) {
    if (t.AsciiAt(i) != '@' || IsEmailLocalByte(t.AsciiBefore(i))) return 0;
    size_t end = i + 1;
    size_t units = 0;
    bool chinese = false;
    while (IsNameChar(t, end) && units <= kNameUnits) {
        const bool han = t.KindAt(end) == TextRules::kHan;
        chinese = chinese || han;
        units += han ? 2 : 1;
        ++end;
    }
    if (end == i + 1 || units > kNameUnits || !EndsName(t, end)) return 0;
    if (chinese) *tag = "nr";
    return end - i;
}

// ---- File names: a name of ASCII letters, digits, _ and - with a known extension.
const char* const kExtensions[] = {
    "7z",   "apk",  "avi", "bmp",  "bz2", "cpp", "csv", "deb",  "dmg", "doc", "docx", "epub", "exe",  "flac",
    "gif",  "gz",   "htm", "html", "iso", "jar", "java", "jpeg", "jpg", "js",  "json", "log",  "m4a",  "md",
    "mkv",  "mobi", "mov", "mp3",  "mp4", "msi", "ogg", "pdf",  "php", "png", "ppt",  "pptx", "psd",  "py",
    "rar",  "rmvb", "rpm", "rtf",  "sh",  "sql", "svg", "tar",  "tgz", "tif", "tiff", "torrent", "ts", "tsv",
    "txt",  "wav",  "webp", "wma", "wmv", "xls", "xlsx", "xml", "xz",  "yaml", "yml", "zip"};

bool IsFileNameChar(const RuleText& t, size_t i) {
    return t.IsAsciiAlnum(i) || t.AsciiAt(i) == '_' || t.AsciiAt(i) == '-';
}

bool IsKnownExtension(const RuleText& t, size_t begin, size_t end) {
    char ext[8] = {};
    for (size_t k = begin; k < end; ++k) ext[k - begin] = static_cast<char>(t.AsciiAt(k) | 0x20);
    for (const char* known : kExtensions) {
        if (std::strcmp(known, ext) == 0) return true;
    }
    return false;
}

size_t MatchFileName(const RuleText& t, size_t i, const char**) {
    if (!t.IsAsciiAlnum(i) || (i > 0 && (IsFileNameChar(t, i - 1) || t.AsciiBefore(i) == '.'))) return 0;
    size_t dot = i;
    while (IsFileNameChar(t, dot)) ++dot;
    if (t.AsciiAt(dot) != '.') return 0;
    size_t end = dot + 1;
    while (end - dot <= 7 && t.IsAsciiAlnum(end)) ++end;
    if (end == dot + 1 || end - dot > 7 || !IsKnownExtension(t, dot + 1, end)) return 0;
    if (t.AsciiAt(end) == '.' && t.IsAsciiAlnum(end + 1)) return 0;
    return end - i;
}

// ---- Dates and times in digits: 2024-03-15, 2023/12/31, 14:30, 08:45:00.
bool StartsNumber(const RuleText& t, size_t i) {
    if (i == 0) return true;
    const char before = t.AsciiBefore(i);
    return !t.IsWordChar(i - 1) && before != '.' && before != ',';
}

// The value of the count digits at i (at most four), or -1 when they are not there.
int DigitsValue(const RuleText& t, size_t i, size_t count) {
    int value = 0;
    for (size_t k = i; k < i + count; ++k) {
        if (!t.IsDigit(k)) return -1;
        value = value * 10 + (t.AsciiAt(k) - '0');
    }
    return value;
}

// Month and day of one or two digits at i, separated by sep: their length, or 0.
size_t MonthDay(const RuleText& t, size_t i, char sep) {
    const size_t month = t.DigitRun(i);
    if (month < 1 || month > 2 || t.AsciiAt(i + month) != sep) return 0;
    const size_t day = t.DigitRun(i + month + 1);
    if (day < 1 || day > 2) return 0;
    const int m = DigitsValue(t, i, month);
    const int d = DigitsValue(t, i + month + 1, day);
    return m >= 1 && m <= 12 && d >= 1 && d <= 31 ? month + 1 + day : 0;
}

size_t MatchDate(const RuleText& t, size_t i) {
    if (t.DigitRun(i) == 4 && (t.AsciiAt(i + 4) == '-' || t.AsciiAt(i + 4) == '/')) {
        const size_t rest = MonthDay(t, i + 5, t.AsciiAt(i + 4));
        if (rest > 0) return 5 + rest;
    }
    return 0;
}

size_t MatchTime(const RuleText& t, size_t i) {
    const size_t hour = t.DigitRun(i);
    if (hour < 1 || hour > 2 || t.AsciiAt(i + hour) != ':' || t.DigitRun(i + hour + 1) != 2) return 0;
    if (DigitsValue(t, i, hour) > 24 || DigitsValue(t, i + hour + 1, 2) > 59) return 0;
    size_t length = hour + 3;
    if (t.AsciiAt(i + length) == ':' && t.DigitRun(i + length + 1) == 2 && DigitsValue(t, i + length + 1, 2) <= 59) {
        length += 3;
    }
    return length;
}

size_t MatchDateTime(const RuleText& t, size_t i, const char**) {
    if (!t.IsDigit(i) || !StartsNumber(t, i)) return 0;
    size_t length = MatchDate(t, i);
    if (length == 0) length = MatchTime(t, i);
    if (length == 0 || t.IsWordChar(i + length)) return 0;
    return length;
}

// ---- Numbers in digits: 1,234.56, -3.5, 3.5%, 010-12345678, 192.168.1.1.
size_t PhoneNumber(const RuleText& t, size_t i) {
    const size_t area = t.DigitRun(i);
    if (area < 3 || area > 4 || t.AsciiAt(i + area) != '-') return 0;
    const size_t local = t.DigitRun(i + area + 1);
    return local >= 7 && local <= 8 ? area + 1 + local : 0;
}

// Three digit groups or more joined by dots (addresses, versions).
size_t DottedNumber(const RuleText& t, size_t i) {
    size_t pos = i + t.DigitRun(i);
    size_t groups = 1;
    while (t.AsciiAt(pos) == '.' && t.IsDigit(pos + 1)) {
        pos += 1 + t.DigitRun(pos + 1);
        ++groups;
    }
    return groups >= 3 ? pos - i : 0;
}

// Digits, with thousands separators when every group after the first has three.
size_t IntegerPart(const RuleText& t, size_t i) {
    const size_t lead = t.DigitRun(i);
    size_t pos = i + lead;
    if (lead > 3) return lead;
    while (t.AsciiAt(pos) == ',' && t.DigitRun(pos + 1) == 3) pos += 4;
    return pos - i;
}

// 年, 月, 日 or 号 (GBK).
bool IsDateUnit(const RuleText& t, size_t i) {
    return t.Is(i, "\xC4\xEA") || t.Is(i, "\xD4\xC2") || t.Is(i, "\xC8\xD5") || t.Is(i, "\xBA\xC5");
}

size_t MatchNumber(const RuleText& t, size_t i, const char**) {
    if (!StartsNumber(t, i)) return 0;
    size_t pos = i;
    // A sign after a space or ASCII punctuation more often joins a range (4日 -4月, 20%-30%).
    const uint8_t before = i == 0 ? static_cast<uint8_t>(TextRules::kHan) : t.KindAt(i - 1);
    const bool mayHaveSign = before == TextRules::kHan || before == TextRules::kOther;
    if ((t.AsciiAt(i) == '-' || t.AsciiAt(i) == '+') && mayHaveSign && t.IsDigit(i + 1)) ++pos;
    if (!t.IsDigit(pos)) return 0;
    if (pos == i) {
        const size_t special = PhoneNumber(t, i) > 0 ? PhoneNumber(t, i) : DottedNumber(t, i);
        if (special > 0 && !t.IsWordChar(i + special)) return special;
    }
    pos += IntegerPart(t, pos);
    if (t.AsciiAt(pos) == '.' && t.IsDigit(pos + 1)) pos += 1 + t.DigitRun(pos + 1);
    if (t.AsciiAt(pos) == '%') ++pos;
    // No date is negative: a dash before one joins a range (4月4日-4月10日).
    if (pos > i && !t.IsDigit(i) && IsDateUnit(t, pos)) return 0;
    return pos - i;
}

// ---- Latin words with a letter outside ASCII (café, Zürich), an inner
// hyphen or a digit (GPT-4o, Wi-Fi); words of plain ASCII letters stay as
// the models join them (A股, 卡拉OK).
size_t MatchLatinWord(const RuleText& t, size_t i, const char**) {
    if (!t.IsLetter(i) || (i > 0 && (t.IsWordChar(i - 1) || t.AsciiBefore(i) == '-'))) return 0;
    size_t end = i;
    bool marked = false;
    for (;;) {
        while (t.IsWordChar(end)) {
            marked = marked || t.KindAt(end) != TextRules::kAsciiLetter;
            ++end;
        }
        // Versions go on after a digit: iTunes12.4, RemixOS2.0.
        const bool version = t.AsciiAt(end) == '.' && t.IsDigit(end - 1) && t.IsDigit(end + 1);
        if (!version && (t.AsciiAt(end) != '-' || !t.IsWordChar(end + 1))) break;
        marked = true;
        ++end;
    }
    return marked ? end - i : 0;
}

// ---- Emoji: a pictograph with its modifiers and the pictographs joined to
// it by zero-width joiners, or a flag (two regional indicators).
size_t MatchEmoji(const RuleText& t, size_t i, const char**) {
    if (t.KindAt(i) == TextRules::kRegional) return t.KindAt(i + 1) == TextRules::kRegional ? 2 : 1;
    if (t.KindAt(i) != TextRules::kPict) return 0;
    size_t end = i + 1;
    for (;;) {
        while (t.KindAt(end) == TextRules::kEmojiPart) ++end;
        if (t.KindAt(end) != TextRules::kZwj || t.KindAt(end + 1) != TextRules::kPict) break;
        end += 2;
    }
    return end - i;
}

struct Rule {
    const char* tag;
    bool whole;
    RuleMatcher match;
};

// The rules (URL, e-mail, mention, file name, date or time, number, Latin
// word, emoji), tried in this order at every character; the first that
// matches takes the span.
const Rule kRules[] = {
    {"nx", true, MatchUrl},
    {"nx", true, MatchEmail},
    {"nx", true, MatchMention},
    {"nx", true, MatchFileName},
    {"t", false, MatchDateTime},
    {"m", false, MatchNumber},
    {"nx", true, MatchLatinWord},
    {"w", true, MatchEmoji},
};

// The code point of a stand-in's text, one UTF-8 sequence or a byte that
// is not UTF-8; -1 for the byte.
long CodePoint(const std::string& text) {
    const size_t length = text.empty() ? 0 : Utf8SequenceLength(text, 0);
    return length == 0 || length != text.size() ? -1 : static_cast<long>(Utf8CodePoint(text, 0, length));
}

Kind KindOfCodePoint(long c) {
    if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) return TextRules::kLetter;
    if (c == 0x200D) return TextRules::kZwj;
    if (c == 0xFE0E || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) {
        return TextRules::kEmojiPart;
    }
    if (c >= 0x1F1E6 && c <= 0x1F1FF) return TextRules::kRegional;
    if (c == 0xA9 || c == 0xAE || (c >= 0x2100 && c <= 0x2BFF) || c == 0x3030 || c == 0x303D || c == 0x3297 ||
        c == 0x3299 || (c >= 0x1F000 && c <= 0x1FAFF)) {
        return TextRules::kPict;
    }
    return TextRules::kOther;
}

Kind KindOfAscii(char c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') return TextRules::kSpace;
    if (c >= '0' && c <= '9') return TextRules::kDigit;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return TextRules::kAsciiLetter;
    return static_cast<unsigned char>(c) < 0x80 ? TextRules::kPunct : TextRules::kOther;
}

// A two-byte GBK character: the pinyin letters (A8A1 to A8C0) are Latin
// letters, the ideographic space is white space, and the Chinese characters
// sit in three regions.
Kind KindOfGbk(unsigned char lead, unsigned char trail) {
    if (lead == 0xA8 && trail >= 0xA1 && trail <= 0xC0) return TextRules::kLetter;
    if (lead == 0xA1 && trail == 0xA1) return TextRules::kSpace;
    const bool han = (lead >= 0x81 && lead <= 0xA0) || (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1) ||
                     (lead >= 0xAA && lead <= 0xFE && trail < 0xA1);
    return han ? TextRules::kHan : TextRules::kOther;
}

}  // namespace

bool TextRules::Classify(const std::vector<std::string>& chars, const std::vector<std::string>* standIns) {
    _kinds.resize(chars.size());
    _bytes.resize(chars.size());
    size_t standIn = 0;
    bool mayStart = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& ch = chars[i];
        Kind kind = kOther;
        if (ch.size() == 1) {
            kind = KindOfAscii(ch[0]);
        } else if (ch == "\xFF\xFF") {
            if (standIns != nullptr && standIn < standIns->size()) kind = KindOfCodePoint(CodePoint((*standIns)[standIn]));
            ++standIn;
        } else if (ch.size() == 2) {
            kind = KindOfGbk(static_cast<unsigned char>(ch[0]), static_cast<unsigned char>(ch[1]));
        }
        _kinds[i] = kind;
        _bytes[i] = ch.size() == 1 ? ch[0] : '\0';
        mayStart = mayStart || (kind != kOther && kind != kSpace && kind != kHan);
    }
    return mayStart;
}

void TextRules::Find(const std::vector<std::string>& chars, const std::vector<std::string>* standIns,
                     std::vector<Match>& matches) {
    matches.clear();
    if (!Classify(chars, standIns)) return;
    const RuleText text(chars, _kinds, _bytes);
    for (size_t i = 0; i < chars.size();) {
        const uint8_t kind = _kinds[i];
        size_t length = 0;
        if (kind != kOther && kind != kSpace && kind != kHan) {
            for (const Rule& rule : kRules) {
                const char* tag = rule.tag;
                length = rule.match(text, i, &tag);
                if (length == 0) continue;
                matches.push_back(Match{i, length, tag, rule.whole, rule.match == MatchLatinWord});
                break;
            }
        }
        i += length == 0 ? 1 : length;
    }
}

}  // namespace tarnel::detail
