#include "chinese/SegScore.h"

#include <iostream>

#include "chinese/ChineseText.h"

namespace Tarnel {

namespace {

const int kFeatureCount = 10;
const double kUnknownTokenPenalty = 2.0;

}  // namespace

SegScore::SegScore(CharType* charType)
    : _unkIndex(0), _vocab(new Vocab), _ngram(new Ngram(_vocab.get(), 2)), _meModel(new MeModel),
      _charType(charType) {
    _features.reserve(kFeatureCount);
}

SegScore::~SegScore() {
    _vocab.reset();
    _ngram.reset();
    _meModel.reset();
}

bool SegScore::Initialize(std::string& lmPath, std::string& mePath) {
    std::cerr << "Segmentor Initializing ... " << std::flush;
    if (!_ngram->LoadFile(lmPath.c_str())) return false;
    _unkIndex = _vocab->_unkIndex;
    if (!_meModel->LoadModel(mePath)) return false;
    std::cerr << "done" << std::endl;
    return true;
}

void SegScore::BuildFeatures(CharType* charType, const std::string& prev, const std::string& cur,
                             const std::string& next, NamedValues& features) {
    static const char* const kPrefixes[kFeatureCount] = {"1/", "2/", "3/", "4/", "5/",
                                                         "6/", "7/", "8/", "9/", "10/"};
    static const double kValues[kFeatureCount] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // Reusing the strings of a warm vector keeps this free of allocation.
    features.resize(kFeatureCount);
    for (int i = 0; i < kFeatureCount; ++i) {
        features[i].first.assign(kPrefixes[i]);
        features[i].second = kValues[i];
    }
    features[0].first += prev;
    features[1].first += cur;
    features[2].first += next;
    features[3].first.append(prev).append(cur);
    features[4].first.append(cur).append(next);
    features[5].first.append(prev).append(next);
    AppendCode(features[6].first, charType->GetPuncType(cur));
    const std::string* const window[3] = {&prev, &cur, &next};
    for (const std::string* ch : window) {
        AppendCode(features[7].first, charType->GetCharType(*ch));
        AppendCode(features[8].first, charType->GetCNameType(*ch));
        AppendCode(features[9].first, charType->GetFNameType(*ch));
    }
}

void SegScore::GetMeScore(std::deque<std::string>& window, NamedValues& result) {
    BuildFeatures(_charType, window.at(0), window.at(1), window.at(2), _features);
    _meModel->eval_all(_features, result, false);
}

double SegScore::GetScore(const int* words, int count) {
    _history.assign(words, words + count);
    double score = _ngram->WordProb(_history);
    if (words[count - 1] == _unkIndex) score -= kUnknownTokenPenalty;
    return score;
}

int SegScore::GetWordIndex(const std::string& token) const {
    std::unordered_map<std::string, int, StringKeyHash>::const_iterator it = _vocab->_wordToIndex.find(token);
    return it == _vocab->_wordToIndex.end() ? _vocab->_unkIndex : it->second;
}

int SegScore::GetTagIndex(std::string& tag) { return _meModel->GetTagId(tag); }

int SegScore::GetSenBIndex() const { return _vocab->_bosIndex; }

int SegScore::GetSenEIndex() const { return _vocab->_eosIndex; }

}  // namespace Tarnel
