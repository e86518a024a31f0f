/*
 * Finds the full stops that close a sentence after a Latin word by testing each "." against its
 * neighbours, then reading the word back from it and looking that up among the abbreviations.
 */
#include "chinese/LatinStops.h"

namespace tarnel::detail {

namespace {

bool IsAsciiLetter(const std::string& ch) {
    return ch.size() == 1 && ((ch[0] >= 'a' && ch[0] <= 'z') || (ch[0] >= 'A' && ch[0] <= 'Z'));
}

bool IsAsciiDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

bool IsStop(const std::string& ch) { return ch == "."; }

bool IsWordPart(const std::string& ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch) || IsStop(ch); }

// The Latin word that ends just before position stop: its text when it holds
// a letter, else empty.
std::string LatinWordBefore(const std::vector<std::string>& chars, size_t stop) {
    if (stop == 0 || IsStop(chars[stop - 1])) return std::string();
    // Inner stops stay in the word: for U.S. the walk from the last stop gives "U.S", while 3.14
    // has no letter and gives an empty text.
    size_t begin = stop;
    bool letter = false;
    while (begin > 0 && IsWordPart(chars[begin - 1])) {
        --begin;
        letter = letter || IsAsciiLetter(chars[begin]);
    }
    std::string word;
    if (!letter) return word;
    for (size_t k = begin; k < stop; ++k) word += chars[k];
    return word;
}

}  // namespace

void FindLatinStops(const std::vector<std::string>& chars, const AbbreviationSet* abbreviations,
                    std::vector<size_t>& stops) {
    stops.clear();
    for (size_t i = 1; i < chars.size(); ++i) {
        // Only the stop at the end of a run of word parts gets past this test, so each run is
        // walked back at most once.
        if (!IsStop(chars[i]) || (i + 1 < chars.size() && IsWordPart(chars[i + 1]))) continue;
        if (!IsAsciiLetter(chars[i - 1]) && !IsAsciiDigit(chars[i - 1])) continue;
        const std::string word = LatinWordBefore(chars, i);
        if (word.empty() || (abbreviations != nullptr && abbreviations->count(word) > 0)) continue;
        stops.push_back(i);
    }
}

}  // namespace tarnel::detail
