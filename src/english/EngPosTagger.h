#ifndef TARNEL_ENGLISH_ENGPOSTAGGER_H
#define TARNEL_ENGLISH_ENGPOSTAGGER_H

#include <string>
#include <vector>

#include "english/EngPosScore.h"
#include "english/EngToken.h"
#include "english/EngWebAddresses.h"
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
    // Whether the tokens of TagSpans keep URLs and e-mail addresses whole, tagged ADD.
    void SetRules(bool web) { _web = web; }
    // The name of a tag TagSpans set.
    const std::string& TagName(int tag) const { return _engPosScore->GetPos(tag); }

private:
    void JoinAddresses(const std::string& input, std::vector<Span>& words);

    TagSearch<EngPosScore> _search;
    EngPosScore* _engPosScore;
    const EngToken* _engToken;
    // Per-sentence buffers, kept to reuse their storage.
    std::vector<std::string> _words;
    std::vector<int> _tags;
    bool _web = false;
    EngWebAddresses _addresses;
    std::vector<int> _fixed;
};

}  // namespace tarnel::detail

#endif
