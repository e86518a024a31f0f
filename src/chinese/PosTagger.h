#ifndef TARNEL_CHINESE_POSTAGGER_H
#define TARNEL_CHINESE_POSTAGGER_H

#include <string>
#include <vector>

#include "chinese/PosScore.h"
#include "model/TagSearch.h"

namespace tarnel::detail {

// POS tagging of a segmented Chinese sentence: a beam search over the tags
// of its words, and the sentence and file drivers around it.
class PosTagger {
public:
    PosTagger(PosScore* posScore, int order);
    PosTagger(const PosTagger&) = delete;
    PosTagger& operator=(const PosTagger&) = delete;

    // Call once the scorer's model is loaded.
    bool Initialize();

    void RenewLattice(const std::vector<std::string>& words);
    const std::vector<PosNode>& Lattice() const { return _search.Lattice(); }
    void Viterbi(const std::vector<std::string>& words, std::vector<int>& tags);

    // Trims input in place; output is "" for a line without words.
    void TagSentence(std::string& input, std::string& output);
    // "word/tag " for every word; "" for none.
    void TagWords(const std::vector<std::string>& words, std::string& output);

private:
    int _posSize;
    TagSearch<PosScore> _search;
    PosScore* _posScore;
    std::vector<std::string> _words;
    std::vector<int> _tags;
};

}  // namespace tarnel::detail

#endif
