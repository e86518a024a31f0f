/*
 * Cuts a line of English into token spans in two stages. TokenSpans scans the bytes for coarse
 * tokens bounded by white space and separator bytes; SplitToken then takes off a final period or
 * comma and leaves the rest to SplitContractions, which cuts at apostrophes. A coarse token waits
 * until the next one closes or the line ends, because the last one has its own period rule. The
 * lists are filled during construction and only read afterwards.
 */
#include "english/EngToken.h"

#include <fstream>

#include "english/EngText.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

const char kBackQuote = '`';
const char kApostrophe = '\'';

// Whether text[pos, end) is one of the tails split from the word before them.
bool IsContractionTail(const std::string& text, size_t pos, size_t end) {
    static const char* const kTails[] = {"'ll", "'re", "'ve", "'s", "'m", "'d", "''"};
    for (const char* tail : kTails) {
        if (text.compare(pos, end - pos, tail) == 0) return true;
    }
    return false;
}

}  // namespace

EngToken::EngToken() { _separatorBytes.fill(false); }

EngToken::EngToken(const std::string& path) : EngToken() {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "Open " + path + " error!\n");
    std::string error;
    // The separators come first in the file, then the abbreviations. A fault in the first section
    // skips the second, so error keeps the first reason.
    const bool read =
        ReadCountedLines(in, [this](std::string& entry) { AddSeparator(entry); }, error) &&
        ReadCountedLines(in, [this](std::string& entry) { _abbreviations.insert(entry); }, error);
    if (!read) throw FormatError(path, -1, 0, path + ": " + error + "\n");
}

void EngToken::AddSeparator(const std::string& entry) {
    _separators.insert(entry);
    // Longer entries never end a token during the scan; they count only in SplitToken, when a
    // whole coarse token equals one.
    if (entry.size() == 1) _separatorBytes[static_cast<unsigned char>(entry[0])] = true;
}

bool EngToken::IsSeparatorByte(char c) const { return _separatorBytes[static_cast<unsigned char>(c)]; }

// A pair of back-quotes is one token, a single back-quote starts one, and
// every other separator byte stands alone.
void EngToken::TokenSpans(const std::string& input, std::vector<Span>& tokens) const {
    tokens.clear();
    size_t start = 0;
    bool open = false;
    bool pending = false;
    size_t pendingBegin = 0;
    size_t pendingEnd = 0;
    // The last token is known only once the line ends.
    auto close = [&](size_t end) {
        if (!open) return;
        open = false;
        // A further token has now closed, so the pending one is not the last. With "etc" in the
        // abbreviation list, "etc. etc." gives "etc.", "etc" and ".".
        if (pending) SplitToken(input, pendingBegin, pendingEnd, false, tokens);
        pending = true;
        pendingBegin = start;
        pendingEnd = end;
    };
    auto extend = [&](size_t pos) {
        if (open) return;
        start = pos;
        open = true;
    };
    char previous = '\0';
    size_t pos = 0;
    for (; pos < input.size(); ++pos) {
        const char c = input[pos];
        if (IsWordSeparator(c)) {
            close(pos);
        } else if (!IsSeparatorByte(c)) {
            extend(pos);
        } else if (c == kBackQuote && previous == kBackQuote) {
            // The first back-quote has usually opened the token, so extend changes nothing and
            // close ends the pair. For a third in a row the token is already closed, so extend
            // opens a new one: three back-quotes give a pair and a single.
            extend(pos);
            close(pos + 1);
        } else if (c == kBackQuote) {
            close(pos);
            extend(pos);
        } else {
            close(pos);
            extend(pos);
            close(pos + 1);
        }
        previous = c;
    }
    close(pos);
    if (pending) SplitToken(input, pendingBegin, pendingEnd, true, tokens);
}

// A final period is split off unless it closes an abbreviation or a
// capitalised initial in mid-sentence; the last token always loses it.
void EngToken::SplitToken(const std::string& text, size_t begin, size_t end, bool isLast,
                          std::vector<Span>& pieces) const {
    std::string_view token(text.data() + begin, end - begin);
    const char last = token.back();
    const bool mark = last == '.' || last == ',';
    if (_separators.count(token) != 0 || (mark && token.size() == 1)) {
        pieces.push_back(Span{begin, end, Span::kNoTag});
        return;
    }
    if (!mark) {
        SplitContractions(text, begin, end, pieces);
        return;
    }
    token.remove_suffix(1);
    if (last == '.' && !isLast && (IsAbbreviation(token) || (token >= "A" && token <= "Z"))) {
        pieces.push_back(Span{begin, end, Span::kNoTag});
        return;
    }
    // Only one mark comes off here: "so," gives "so" and ",".
    SplitContractions(text, begin, end - 1, pieces);
    pieces.push_back(Span{end - 1, end, Span::kNoTag});
}

void EngToken::SplitContractions(const std::string& text, size_t begin, size_t end,
                                 std::vector<Span>& pieces) const {
    auto piece = [&](size_t from, size_t to) { pieces.push_back(Span{from, to, Span::kNoTag}); };
    const size_t n = end - begin;
    // Both words are cut after three bytes, into "wan" and "na" or "can" and "not". The match is
    // case-sensitive, so "Cannot" stays whole.
    if (text.compare(begin, n, "wanna") == 0 || text.compare(begin, n, "cannot") == 0) {
        piece(begin, begin + 3);
        piece(begin + 3, end);
        return;
    }
    const size_t found = n == 0 ? std::string::npos : text.find(kApostrophe, begin);
    // The search runs on through the rest of the line, so an apostrophe at or past end belongs to
    // a later token.
    if (found == std::string::npos || found >= end) {
        piece(begin, end);
        return;
    }
    const size_t p = found - begin;
    if (p == 0) {
        if (text[end - 1] != kApostrophe) {
            piece(begin, begin + 1);
            piece(begin + 1, end);
        } else if (n == 1) {
            piece(begin, end);
        } else {
            piece(begin, begin + 1);
            piece(begin + 1, end - 1);
            piece(end - 1, end);
        }
        return;
    }
    if (p == n - 1) {
        piece(begin, end - 1);
        piece(end - 1, end);
        return;
    }
    size_t cut = end;
    // Only the first apostrophe is considered, and what follows it must match to the end of the
    // word. In "don't" it is at offset 3 after an "n", so the cut moves back to 2 and gives "do"
    // and "n't"; "it's" is cut at the apostrophe, and "O'Brien" stays whole.
    if (IsContractionTail(text, found, end)) {
        cut = found;
    } else if (n - p == 2 && text[found + 1] == 't') {
        cut = text[found - 1] == 'n' ? found - 1 : found;
    }
    piece(begin, cut);
    if (cut < end) piece(cut, end);
}

}  // namespace tarnel::detail
