#ifndef TARNEL_ENGLISH_ENGPOSTAGGER_H
#define TARNEL_ENGLISH_ENGPOSTAGGER_H

#include <string>
#include <vector>

#include "english/EngPosScore.h"
#include "english/EngToken.h"
#include "english/EngTokenizer.h"
#include "model/TagSearch.h"
#include "util/Span.h"

namespace tarnel::detail {

// English POS tagger: optionally tokenizes a sentence, then runs the shared
// POS beam search with the English scorer and writes word/tag pairs.
class EngPosTagger {
public:
    // Borrows both, which must outlive it; a tagger without a tokenizer
    // (nullptr) tags only text already tokenized.
    EngPosTagger(const EngToken* tokenizer, EngPosScore& scorer, int order);
    EngPosTagger(const EngPosTagger&) = delete;
    EngPosTagger& operator=(const EngPosTagger&) = delete;

    void Viterbi(const std::vector<std::string>& words, std::vector<int>& tags);
    // The tagged words of input as spans of it: its tokens, or with
    // alreadyTokenized its white-space-separated pieces.
    void TagSpans(const std::string& input, bool alreadyTokenized, std::vector<Span>& words);
    // The rules of TagSpans's tokens; URLs and e-mail addresses that they
    // keep whole are tagged ADD.
    void SetRules(EngRules rules) { _tokenizer.SetRules(rules); }
    // The name of a tag TagSpans set.
    const std::string& TagName(int tag) const { return _engPosScore->GetPos(tag); }

private:
    // The id of the tag ADD, Span::kNoTag for a model without it.
    int FindAddressTag() const;

    TagSearch<EngPosScore> _search;
    EngPosScore* _engPosScore;
    EngTokenizer _tokenizer;
    // Per-sentence buffers, kept to reuse their storage.
    std::vector<std::string> _words;
    std::vector<int> _tags;
    std::vector<int> _fixed;
    int _addressTag;
};

}  // namespace tarnel::detail

#endif
