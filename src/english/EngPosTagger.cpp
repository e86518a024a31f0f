#include "english/EngPosTagger.h"

#include "english/EngText.h"

namespace tarnel::detail {

EngPosTagger::EngPosTagger(int order) : _search(nullptr, order), _engPosScore(nullptr), _engToken(nullptr) {}

bool EngPosTagger::Initialize(EngToken* tokenizer, EngPosScore* scorer) {
    _engToken = tokenizer;
    _engPosScore = scorer;
    _search.SetScorer(scorer);
    _search.SetPosSize(scorer->GetPosSize());
    return true;
}

void EngPosTagger::RenewLattice(const std::vector<std::string>& words) { _search.RenewLattice(words); }

void EngPosTagger::Viterbi(const std::vector<std::string>& words, std::vector<int>& tags) {
    _search.Viterbi(words, tags);
}

void EngPosTagger::TagSentence(std::string& input, std::string& output, bool alreadyTokenized) {
    if (alreadyTokenized) {
        SplitWhiteSpace(input, _words);
    } else {
        _engToken->TokenizeSentence(input, _tokenized);
        SplitWhiteSpace(_tokenized, _words);
    }
    output.clear();
    if (_words.empty()) return;
    Viterbi(_words, _tags);
    for (size_t k = 0; k < _tags.size(); ++k) {
        output += _words[k];
        output += '/';
        output += _engPosScore->GetPos(_tags[k]);
        output += ' ';
    }
}

}  // namespace tarnel::detail
