#include "english/EngToken.h"

#include <fstream>
#include <iostream>

#include "english/EngText.h"
#include "util/Diagnostics.h"
#include "util/StrFun.h"

namespace tarnel::detail {

namespace {

const char kBackQuote = '`';
const char kApostrophe = '\'';

bool IsContractionTail(const std::string& word, std::string::size_type pos) {
    static const char* const kTails[] = {"'ll", "'re", "'ve", "'s", "'m", "'d", "''"};
    for (const char* tail : kTails) {
        if (word.compare(pos, std::string::npos, tail) == 0) return true;
    }
    return false;
}

}  // namespace

EngToken::EngToken() { _separatorBytes.fill(false); }

bool EngToken::LoadLists(const std::string& path) {
    std::ifstream in(path.c_str());
    if (!in) {
        Diag() << "Open " << path << " error!" << std::endl;
        return false;
    }
    std::string error;
    const bool read =
        ReadCountedLines(in, [this](std::string& entry) { AddSeparator(entry); }, error) &&
        ReadCountedLines(in, [this](std::string& entry) { _abbreviations.insert(entry); }, error);
    if (!read) Diag() << path << ": " << error << std::endl;
    return read;
}

void EngToken::AddSeparator(const std::string& entry) {
    _separators.insert(entry);
    if (entry.size() == 1) _separatorBytes[static_cast<unsigned char>(entry[0])] = true;
}

bool EngToken::IsSeparatorByte(char c) const { return _separatorBytes[static_cast<unsigned char>(c)]; }

void EngToken::TokenizeSentence(std::string& input, std::string& output) {
    output.clear();
    TrimLine(input);
    if (input.empty()) return;
    std::string spaced;
    SpaceSeparators(input, spaced);
    SplitWhiteSpace(spaced, _tokens);
    for (size_t k = 0; k < _tokens.size(); ++k) AppendToken(_tokens[k], k + 1 == _tokens.size(), output);
    TrimLine(output);
}

// A pair of back-quotes becomes one token, a single back-quote stays on the
// text after it, and every other separator byte stands alone.
void EngToken::SpaceSeparators(const std::string& input, std::string& spaced) const {
    spaced.reserve(input.size() + input.size() / 2);
    char previous = '\0';
    for (const char c : input) {
        if (!IsSeparatorByte(c)) {
            spaced += c;
        } else if (c == kBackQuote && previous == kBackQuote) {
            spaced += c;
            spaced += ' ';
        } else if (c == kBackQuote) {
            spaced += ' ';
            spaced += c;
        } else {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        }
        previous = c;
    }
}

// A final period is split off unless it closes an abbreviation or a
// capitalised initial in mid-sentence; the last token always loses it.
void EngToken::AppendToken(const std::string& token, bool isLast, std::string& output) const {
    if (_separators.count(token) != 0 || token == "." || token == ",") {
        output += token;
        output += ' ';
        return;
    }
    const char last = token.back();
    if (last != '.' && last != ',') {
        output += SplitContractions(token);
        output += ' ';
        return;
    }
    std::string rest = token.substr(0, token.size() - 1);
    if (last == '.' && !isLast && (_abbreviations.count(rest) != 0 || (rest >= "A" && rest <= "Z"))) {
        output += token;
        output += ' ';
        return;
    }
    AppendSplit(rest, last == '.' ? "." : ",", output);
}

void EngToken::AppendSplit(const std::string& rest, const char* mark, std::string& output) const {
    output += SplitContractions(rest);
    output += ' ';
    output += mark;
    output += ' ';
}

std::string EngToken::SplitContractions(const std::string& word) const {
    if (word.empty()) return "";
    if (word == "wanna") return "wan na";
    if (word == "cannot") return "can not";
    const std::string::size_type p = word.find(kApostrophe);
    if (p == std::string::npos) return word;
    const std::string::size_type n = word.size();
    if (p == 0) {
        if (word.rfind(kApostrophe) != n - 1) return "' " + word.substr(1);
        if (n == 1) return word;
        return "' " + word.substr(1, n - 2) + " '";
    }
    if (p == n - 1) return word.substr(0, n - 1) + " '";
    if (IsContractionTail(word, p)) return word.substr(0, p) + " " + word.substr(p);
    if (word.compare(p, std::string::npos, "'t") == 0) {
        if (word[p - 1] == 'n') return word.substr(0, p - 1) + " n't";
        return word.substr(0, p) + " 't";
    }
    return word;
}

}  // namespace tarnel::detail
