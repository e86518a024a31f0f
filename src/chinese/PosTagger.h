#ifndef TARNEL_CHINESE_POSTAGGER_H
#define TARNEL_CHINESE_POSTAGGER_H

#include <string>
#include <vector>

#include "chinese/PosScore.h"
#include "model/TagSearch.h"
#include "util/Span.h"

namespace tarnel::detail {

// POS tagging of a segmented Chinese sentence: a beam search over the tags
// of its words, and the sentence and file drivers around it.
class PosTagger {
public:
    // posScore (not owned) must outlive it.
    PosTagger(PosScore& posScore, int order);
    PosTagger(const PosTagger&) = delete;
    PosTagger& operator=(const PosTagger&) = delete;

    void Viterbi(const std::vector<std::string>& words, std::vector<int>& tags);

    // Sets the tag of every word, given as spans of text; a span that
    // already holds a tag keeps it.
    void TagSpans(const std::string& text, std::vector<Span>& words);
    // The name of a tag TagSpans set.
    const std::string& TagName(int tag) const { return _posScore->GetPos(tag); }

private:
    TagSearch<PosScore> _search;
    PosScore* _posScore;
    std::vector<std::string> _words;
    std::vector<int> _tags;
    std::vector<int> _fixed;
};

}  // namespace tarnel::detail

#endif
