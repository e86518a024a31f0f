#ifndef TARNEL_PIPELINE_SUBWORDS_H
#define TARNEL_PIPELINE_SUBWORDS_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "chinese/TextRules.h"
#include "pipeline/SubWordLexicon.h"
#include "util/Span.h"

namespace tarnel::detail {

// The search granularity's pass over the words of a sentence, in the
// engine's text (GBK, simplified when the script converts): the lexicon's
// words inside each word become spans of their own. Holds its scratch
// room, so use one per thread; the lexicon must outlive it.
class SubWords {
public:
    explicit SubWords(const SubWordLexicon& lexicon) : _lexicon(lexicon) {}
    SubWords(const SubWords&) = delete;
    SubWords& operator=(const SubWords&) = delete;

    // Puts before each word of spans (words of text, in order) the
    // lexicon's words strictly inside it, by first character and then by
    // length, marked subWord; tagged, each takes its lexicon tag, and a word
    // whose tag the POS model lacks is left out. Sub-words come only from
    // words: none starts or ends inside a number, date, time, URL, e-mail
    // address, mention, file name or emoji as the web rules find them,
    // whichever rules made the words. A Latin word is a word, whose numbers
    // are not cut (1080 is a sub-word of GTX1080, 08 is none). standIns as
    // TextRules::Find takes them.
    void Add(const std::string& text, const std::vector<std::string>* standIns, bool tagged,
             std::vector<Span>& spans);

private:
    // _ruleBytes = the byte spans of the rules in text[begin, end).
    void FindRuleSpans(const std::string& text, size_t begin, size_t end, const std::vector<std::string>* standIns);
    // Adds the numbers inside text[begin, end), a Latin word, to _ruleBytes.
    void AddNumbersInside(const std::string& text, size_t begin, size_t end);
    // Appends the sub-words of word to _out.
    void AddInside(const std::string& text, const Span& word, bool tagged);
    // _starts = the characters of word (and its end), _cuts whether each
    // of those places lies inside a span of the rules.
    void SplitWord(const std::string& text, const Span& word);

    const SubWordLexicon& _lexicon;
    TextRules _rules;
    std::vector<std::string> _chars;
    std::vector<TextRules::Match> _matches;
    std::vector<std::pair<size_t, size_t>> _ruleBytes;
    // The first rule span that may overlap the next word.
    size_t _nextRule = 0;
    std::vector<size_t> _starts;
    std::vector<char> _cuts;
    std::vector<Span> _out;
};

}  // namespace tarnel::detail

#endif
