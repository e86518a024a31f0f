/*
 * Runs the tag search over words given as strings or as spans of a text, writing the tags back
 * into the spans.
 */
#include "chinese/PosTagger.h"

namespace tarnel::detail {

// A loaded model has at least one tag.
PosTagger::PosTagger(PosScore& posScore, int order) : _search(&posScore, order), _posScore(&posScore) {
    _search.SetPosSize(posScore.GetPosSize());
}

void PosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void PosTagger::TagSpans(const std::string& text, std::vector<Span>& words) {
    if (words.empty()) return;
    _words.resize(words.size());
    _fixed.resize(words.size());
    bool fixed = false;
    for (size_t k = 0; k < words.size(); ++k) {
        // The end is exclusive: a span from 3 to 9 copies 6 bytes.
        _words[k].assign(text, words[k].begin, words[k].end - words[k].begin);
        _fixed[k] = words[k].tag;
        fixed = fixed || words[k].tag != Span::kNoTag;
    }
    // Tags already on spans go in as fixed ones; when no span has one, nullptr is passed instead
    // of a list of kNoTag.
    _search.Viterbi(_words, _tags, fixed ? &_fixed : nullptr);
    for (size_t k = 0; k < words.size(); ++k) words[k].tag = _tags[k];
}

}  // namespace tarnel::detail
