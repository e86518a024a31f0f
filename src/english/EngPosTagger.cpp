/*
 * Turns a line into tagged words by joining a tokenizer to the tag search. TagSpans gets the
 * spans, copies their text into a word list, has the search tag that list and writes the tags back
 * to the same spans by index. Viterbi searches directly over words the caller has already split.
 */
#include "english/EngPosTagger.h"

#include "english/EngText.h"

namespace tarnel::detail {

EngPosTagger::EngPosTagger(const EngToken* tokenizer, EngPosScore& scorer, int order)
    : _search(&scorer, order), _engPosScore(&scorer), _tokenizer(tokenizer) {
    _search.SetPosSize(scorer.GetPosSize());
    _addressTag = FindAddressTag();
}

void EngPosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void EngPosTagger::TagSpans(const std::string& input, bool alreadyTokenized, std::vector<Span>& words) {
    if (alreadyTokenized) {
        SplitSpans(input, words);
    } else {
        // The tokenizer's empty pieces are no words.
        _tokenizer.TokenSpans(input, _addressTag, false, words);
    }
    if (words.empty()) return;
    _words.resize(words.size());
    for (size_t k = 0; k < words.size(); ++k) _words[k].assign(input, words[k].begin, words[k].end - words[k].begin);
    _fixed.resize(words.size());
    // Tags that spans already carry, such as an address tag, go to the search as fixed ones; if no
    // span has one, the search gets a null pointer instead.
    bool fixed = false;
    for (size_t k = 0; k < words.size(); ++k) {
        _fixed[k] = words[k].tag;
        fixed = fixed || words[k].tag != Span::kNoTag;
    }
    _search.Viterbi(_words, _tags, fixed ? &_fixed : nullptr);
    for (size_t k = 0; k < words.size(); ++k) words[k].tag = _tags[k];
}

// A model without the tag ADD leaves the addresses to the search.
int EngPosTagger::FindAddressTag() const {
    for (int tag = 0; tag < _engPosScore->GetPosSize(); ++tag) {
        if (_engPosScore->GetPos(tag) == "ADD") return tag;
    }
    return Span::kNoTag;
}

}  // namespace tarnel::detail
