#include "english/EngPosTagger.h"

#include "english/EngText.h"

namespace tarnel::detail {

EngPosTagger::EngPosTagger(const EngToken* tokenizer, EngPosScore& scorer, int order)
    : _search(&scorer, order), _engPosScore(&scorer), _engToken(tokenizer) {
    _search.SetPosSize(scorer.GetPosSize());
}

void EngPosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void EngPosTagger::TagSpans(const std::string& input, bool alreadyTokenized, std::vector<Span>& words) {
    if (alreadyTokenized) {
        SplitSpans(input, words);
    } else {
        _engToken->TokenSpans(input, words);
        // The tokenizer's empty pieces are no words.
        size_t kept = 0;
        for (const Span& span : words) {
            if (span.begin != span.end) words[kept++] = span;
        }
        words.resize(kept);
        if (_web) JoinAddresses(input, words);
    }
    if (words.empty()) return;
    _words.resize(words.size());
    for (size_t k = 0; k < words.size(); ++k) _words[k].assign(input, words[k].begin, words[k].end - words[k].begin);
    _fixed.resize(words.size());
    bool fixed = false;
    for (size_t k = 0; k < words.size(); ++k) {
        _fixed[k] = words[k].tag;
        fixed = fixed || words[k].tag != Span::kNoTag;
    }
    _search.Viterbi(_words, _tags, fixed ? &_fixed : nullptr);
    for (size_t k = 0; k < words.size(); ++k) words[k].tag = _tags[k];
}

// A model without the tag ADD leaves the addresses to the search.
void EngPosTagger::JoinAddresses(const std::string& input, std::vector<Span>& words) {
    int add = Span::kNoTag;
    for (int tag = 0; tag < _engPosScore->GetPosSize(); ++tag) {
        if (_engPosScore->GetPos(tag) == "ADD") add = tag;
    }
    _addresses.Find(input, add);
    if (!_addresses.Empty()) _addresses.Join(words);
}

}  // namespace tarnel::detail
