#include "english/EngUdToken.h"

#include <cstring>
#include <string_view>

#include "english/EngText.h"
#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

// The marks of UTF-8 text that stand apart as ASCII punctuation does; the
// right single quote is the apostrophe of `it’s` too.
const char* const kWideMarks[] = {
    "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x98", "\xE2\x80\x99",  // “ ” ‘ ’
    "\xE2\x80\x94", "\xE2\x80\x93", "\xE2\x80\xA6",                  // — – …
    "\xC2\xAB",     "\xC2\xBB",                                      // « »
};
const char kRightQuote[] = "\xE2\x80\x99";

// The hyphenated prefixes EWT keeps in one word with what follows (`e-mail`,
// `non-profit`, `re-enter`): those it keeps whole more often than it splits.
const char* const kHyphenPrefixes[] = {"anti", "co",   "counter", "cross", "e",     "ex",    "inter", "intra",
                                       "mid",  "mini", "multi",   "non",   "over",  "post",  "pre",   "pro",
                                       "proto", "psycho", "re",   "semi",  "socio", "sub",   "super"};

// Words that EWT splits without an apostrophe, with the length of their first part.
const std::pair<const char*, size_t> kFusedWords[] = {
    {"aint", 2},    {"alot", 1},   {"arent", 3},  {"cannot", 3}, {"cant", 2},    {"couldnt", 5}, {"didnt", 3},   {"doesnt", 4},
    {"dont", 2},    {"gonna", 3},  {"gotta", 3},  {"hadnt", 3},   {"hasnt", 3},   {"havent", 4},  {"im", 1},
    {"isnt", 2},    {"ive", 1},    {"outta", 3},    {"shouldnt", 6}, {"thats", 4}, {"theyre", 4},  {"wanna", 3},   {"wasnt", 3},
    {"werent", 4},  {"whats", 4},  {"wont", 2},   {"wouldnt", 5}, {"youre", 3},
};

// The contraction tails after an apostrophe that split from their word.
const char* const kTails[] = {"s", "m", "d", "ll", "re", "ve"};

const char* const kEmoticons[] = {":-)", ":-(", ";-)", ":-D", ":-P", ":)", ":(", ";)", ":D", ":P", ":p", ":/", "<3"};


// Whether text[begin, end) is word, lower-cased.
bool EqualsLower(const std::string& text, size_t begin, size_t end, std::string_view word) {
    if (end - begin != word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (AsciiLower(text[begin + k]) != word[k]) return false;
    }
    return true;
}

bool StartsWith(const std::string& text, size_t pos, size_t end, const char* mark) {
    const size_t n = std::strlen(mark);
    return end - pos >= n && text.compare(pos, n, mark) == 0;
}

// The bytes of the wide mark at pos, 0 for none.
size_t WideMarkLength(const std::string& text, size_t pos, size_t end) {
    for (const char* mark : kWideMarks) {
        if (StartsWith(text, pos, end, mark)) return std::strlen(mark);
    }
    return 0;
}

// The bytes of the apostrophe at pos, ' or ’; 0 for none.
size_t ApostropheLength(const std::string& text, size_t pos, size_t end) {
    if (text[pos] == '\'') return 1;
    return StartsWith(text, pos, end, kRightQuote) ? 3 : 0;
}

// The bytes of the word character at pos: a letter, digit, `_` or a
// character beyond ASCII that is no wide mark (emoji among them); 0 for none.
size_t WordCharLength(const std::string& text, size_t pos, size_t end) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (IsAsciiAlnum(text[pos]) || c == '_') return 1;
    if (c < 0x80 || WideMarkLength(text, pos, end) != 0) return 0;
    size_t n = 1;
    while (pos + n < end && n < 4 && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The bytes of the mark at pos that joins the word before it to the word
// after it: `.` (U.S, 1.5, file.xls), `,`, `:` and `/` between digits
// (1,200, 5:30, 9/11), `/` between single letters (b/c, w/o), `&` and `*`
// between letters (AT&T), `@` (Rice@ENRON) and `-` between letters or
// digits (cut later where EWT cuts), an apostrophe before a letter or digit
// (don't, it’s, 5'2); 0 for none.
size_t JoinLength(const std::string& text, size_t pos, size_t end) {
    const char before = text[pos - 1];
    const size_t apostrophe = ApostropheLength(text, pos, end);
    const size_t length = apostrophe != 0 ? apostrophe : 1;
    if (pos + length >= end) return 0;
    const char after = text[pos + length];
    if (apostrophe != 0) return IsAsciiAlnum(before) && IsAsciiAlnum(after) ? length : 0;
    switch (text[pos]) {
        case '.':
        case '-':
        case '@':
            return IsAsciiAlnum(before) && IsAsciiAlnum(after) ? 1 : 0;
        case '/':
            if (IsAsciiAlpha(before) && IsAsciiAlpha(after) && (pos < 2 || !IsAsciiAlpha(text[pos - 2])) &&
                (pos + 2 >= end || !IsAsciiAlpha(text[pos + 2]))) {
                return 1;
            }
            return IsAsciiDigit(before) && IsAsciiDigit(after) ? 1 : 0;
        case ',':
        case ':':
            return IsAsciiDigit(before) && IsAsciiDigit(after) ? 1 : 0;
        case '&':
        case '*':
            return IsAsciiAlpha(before) && IsAsciiAlpha(after) ? 1 : 0;
        default:
            return 0;
    }
}

// The bytes of the token of marks at pos: an emoticon, a run of `.`, `!`
// and `?` (`...`, `?!`), or a run of one mark (`--`, `!!!`, `“`).
size_t MarkRunLength(const std::string& text, size_t pos, size_t end) {
    for (const char* emoticon : kEmoticons) {
        const size_t n = std::strlen(emoticon);
        if (StartsWith(text, pos, end, emoticon) && (pos + n == end || !IsAsciiAlnum(text[pos + n]))) return n;
    }
    auto sentenceMark = [](char c) { return c == '.' || c == '!' || c == '?'; };
    size_t n = 1;
    if (sentenceMark(text[pos])) {
        while (pos + n < end && sentenceMark(text[pos + n])) ++n;
        return n;
    }
    const size_t wide = WideMarkLength(text, pos, end);
    const size_t unit = wide != 0 ? wide : 1;
    n = unit;
    while (pos + n + unit <= end && text.compare(pos + n, unit, text, pos, unit) == 0) n += unit;
    return n;
}

// Digits in groups cut by hyphens, the last of four after one of three: a phone number.
bool IsPhoneNumber(const std::string& text, size_t begin, size_t end) {
    size_t groups = 1;
    size_t previous = 0;
    size_t length = 0;
    for (size_t pos = begin; pos < end; ++pos) {
        if (text[pos] == '-') {
            ++groups;
            previous = length;
            length = 0;
        } else if (IsAsciiDigit(text[pos])) {
            ++length;
        } else {
            return false;
        }
    }
    return groups >= 2 && length == 4 && previous == 3;
}

bool IsHyphenPrefix(const std::string& text, size_t begin, size_t end) {
    for (const char* prefix : kHyphenPrefixes) {
        if (EqualsLower(text, begin, end, prefix)) return true;
    }
    return false;
}

// Single letters with periods between them (U.S, p.m) or a capital (an
// initial): an abbreviation whose last period follows it.
bool IsDottedLetters(const std::string& text, size_t begin, size_t end) {
    if (end - begin == 1) return IsAsciiUpper(text[begin]);
    for (size_t pos = begin; pos < end; pos += 2) {
        if (!IsAsciiAlpha(text[pos]) || (pos + 1 < end && text[pos + 1] != '.')) return false;
    }
    return true;
}

// The contraction and fused-word cuts of the word text[begin, end), appended.
void AddContraction(const std::string& text, size_t begin, size_t end, std::vector<Span>& tokens) {
    auto piece = [&](size_t from, size_t to) { tokens.push_back(Span{from, to, Span::kNoTag}); };
    for (size_t pos = begin + 1; pos < end; ++pos) {
        const size_t apostrophe = ApostropheLength(text, pos, end);
        if (apostrophe == 0) continue;
        const size_t tail = pos + apostrophe;
        for (const char* known : kTails) {
            if (EqualsLower(text, tail, end, known)) {
                piece(begin, pos);
                piece(pos, end);
                return;
            }
        }
        if (EqualsLower(text, tail, end, "t") && pos - 1 > begin && AsciiLower(text[pos - 1]) == 'n') {
            piece(begin, pos - 1);
            piece(pos - 1, end);
            return;
        }
        break;
    }
    for (const auto& fused : kFusedWords) {
        if (EqualsLower(text, begin, end, fused.first)) {
            piece(begin, begin + fused.second);
            piece(begin + fused.second, end);
            return;
        }
    }
    piece(begin, end);
}

}  // namespace

void EngUdToken::TokenSpans(const std::string& input, std::vector<Span>& tokens) const {
    tokens.clear();
    size_t end = input.size();
    while (end > 0 && IsWordSeparator(input[end - 1])) --end;
    size_t pos = 0;
    while (pos < end) {
        while (pos < end && IsWordSeparator(input[pos])) ++pos;
        size_t pieceEnd = pos;
        while (pieceEnd < end && !IsWordSeparator(input[pieceEnd])) ++pieceEnd;
        if (pos < pieceEnd) SplitPiece(input, pos, pieceEnd, pieceEnd == end, tokens);
        pos = pieceEnd;
    }
}

// The line's last period always stands alone, after an abbreviation too
// (`etc .`), as EWT has it. A hashtag is one word (GUM's `#argument`, not
// `# 1`), and so is a word cut off with a hyphen (GUM's `re- rebuilt`).
void EngUdToken::SplitPiece(const std::string& text, size_t begin, size_t end, bool last,
                            std::vector<Span>& tokens) const {
    size_t pos = begin;
    while (pos < end) {
        const bool hashtag = text[pos] == '#' && pos + 1 < end && IsAsciiAlpha(text[pos + 1]);
        if (WordCharLength(text, pos, end) == 0 && !hashtag) {
            const size_t n = MarkRunLength(text, pos, end);
            tokens.push_back(Span{pos, pos + n, Span::kNoTag});
            pos += n;
            continue;
        }
        size_t wordEnd = WordEnd(text, hashtag ? pos + 1 : pos, end);
        if (wordEnd + 1 == end && text[wordEnd] == '-' && IsAsciiAlpha(text[wordEnd - 1])) ++wordEnd;
        const bool lonePeriod = wordEnd < end && text[wordEnd] == '.' &&
                                (wordEnd + 1 == end || MarkRunLength(text, wordEnd, end) == 1);
        if (lonePeriod && !(last && wordEnd + 1 == end) && KeepsPeriod(text, pos, wordEnd)) ++wordEnd;
        AddWord(text, pos, wordEnd, tokens);
        pos = wordEnd;
    }
}

size_t EngUdToken::WordEnd(const std::string& text, size_t begin, size_t end) const {
    size_t pos = begin;
    while (pos < end) {
        size_t n = WordCharLength(text, pos, end);
        if (n == 0 && pos > begin) n = JoinLength(text, pos, end);
        if (n == 0) break;
        pos += n;
    }
    return pos;
}

bool EngUdToken::KeepsPeriod(const std::string& text, size_t begin, size_t end) const {
    const std::string_view word(text.data() + begin, end - begin);
    return (_lists != nullptr && _lists->IsAbbreviation(word)) || IsDottedLetters(text, begin, end);
}

void EngUdToken::AddWord(const std::string& text, size_t begin, size_t end, std::vector<Span>& tokens) const {
    if (IsPhoneNumber(text, begin, end)) {
        tokens.push_back(Span{begin, end, Span::kNoTag});
        return;
    }
    size_t from = begin;
    size_t part = begin;
    for (size_t pos = begin; pos < end; ++pos) {
        if (text[pos] != '-' || pos + 1 == end) continue;
        if (!IsHyphenPrefix(text, part, pos)) {
            AddContraction(text, from, pos, tokens);
            tokens.push_back(Span{pos, pos + 1, Span::kNoTag});
            from = pos + 1;
        }
        part = pos + 1;
    }
    AddContraction(text, from, end, tokens);
}

}  // namespace tarnel::detail
