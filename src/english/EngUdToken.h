#ifndef TARNEL_ENGLISH_ENGUDTOKEN_H
#define TARNEL_ENGLISH_ENGUDTOKEN_H

#include <string>
#include <vector>

#include "english/EngToken.h"
#include "util/Span.h"

namespace tarnel::detail {

// English tokens as Universal Dependencies' English Web Treebank cuts its
// syntactic words: contractions, possessives and the apostrophe-less forms
// (`dont` gives `do nt`, `gonna` gives `gon na`) split into substrings of
// the word, hyphens split except after the prefixes the treebank keeps
// (`e-mail`, `non-profit`) and in phone numbers, times, dates, numbers with
// commas, decimals and dotted abbreviations whole, a run of `.`, `!` and `?`
// or of one other mark one token, emoticons whole, curly quotes and dashes
// tokens of their own. Every token is a span of the line; none is empty.
// It borrows the abbreviation list of an EngToken and holds nothing else.
class EngUdToken {
public:
    explicit EngUdToken(const EngToken* lists) : _lists(lists) {}

    // The tokens of input as spans of it; a zero byte separates as white space does.
    void TokenSpans(const std::string& input, std::vector<Span>& tokens) const;

private:
    // The tokens of the white-space-free piece text[begin, end), appended;
    // last when the line ends with it.
    void SplitPiece(const std::string& text, size_t begin, size_t end, bool last, std::vector<Span>& tokens) const;
    // The end of the word that starts at begin, its joining marks inside it.
    size_t WordEnd(const std::string& text, size_t begin, size_t end) const;
    // Whether the word text[begin, end) keeps a period that follows it.
    bool KeepsPeriod(const std::string& text, size_t begin, size_t end) const;
    // The word text[begin, end) cut at its hyphens and contractions, appended.
    void AddWord(const std::string& text, size_t begin, size_t end, std::vector<Span>& tokens) const;

    const EngToken* _lists;
};

}  // namespace tarnel::detail

#endif
