#include "chinese/PosTagger.h"


#include "util/TextSplit.h"
#include "util/StrFun.h"

namespace tarnel::detail {

PosTagger::PosTagger(PosScore* posScore, int order)
    : _posSize(0), _search(posScore, order), _posScore(posScore) {}

bool PosTagger::Initialize() {
    _posSize = _posScore->GetPosSize();
    _search.SetPosSize(_posSize);
    return true;
}

void PosTagger::RenewLattice(const std::vector<std::string>& words) { _search.RenewLattice(words); }

void PosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void PosTagger::TagSentence(std::string& input, std::string& output) {
    TrimLine(input);
    output.clear();
    SplitWhiteSpace(input, _words);
    TagWords(_words, output);
}

void PosTagger::TagWords(const std::vector<std::string>& words, std::string& output) {
    output.clear();
    // Without a tag to offer (no model loaded) the search has no state.
    if (words.empty() || _posSize < 1) return;
    Viterbi(words, _tags);
    for (size_t k = 0; k < _tags.size(); ++k) {
        output += words[k];
        output += '/';
        output += _posScore->GetPos(_tags[k]);
        output += ' ';
    }
}

}  // namespace tarnel::detail
