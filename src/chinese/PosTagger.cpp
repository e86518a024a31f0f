#include "chinese/PosTagger.h"

namespace tarnel::detail {

PosTagger::PosTagger(PosScore* posScore, int order)
    : _posSize(0), _search(posScore, order), _posScore(posScore) {}

bool PosTagger::Initialize() {
    _posSize = _posScore->GetPosSize();
    _search.SetPosSize(_posSize);
    return true;
}

void PosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void PosTagger::TagSpans(const std::string& text, std::vector<Span>& words) {
    // Without a tag to offer the search has no state.
    if (_posSize < 1) words.clear();
    if (words.empty()) return;
    _words.resize(words.size());
    _fixed.resize(words.size());
    bool fixed = false;
    for (size_t k = 0; k < words.size(); ++k) {
        _words[k].assign(text, words[k].begin, words[k].end - words[k].begin);
        _fixed[k] = words[k].tag;
        fixed = fixed || words[k].tag != Span::kNoTag;
    }
    _search.Viterbi(_words, _tags, fixed ? &_fixed : nullptr);
    for (size_t k = 0; k < words.size(); ++k) words[k].tag = _tags[k];
}

}  // namespace tarnel::detail
