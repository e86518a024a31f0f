#include "model/EntityScore.h"

#include <algorithm>
#include <string_view>

namespace tarnel::detail {

namespace {

// At most this many fields of a word's text are read: word, POS and 20 of its own.
const size_t kMaxFields = 22;

// The fields of a word's text: word, POS, then its own features, as views
// into the text; a word beyond the sentence stands for its POS too.
struct WordFields {
    std::string_view fields[kMaxFields];
    size_t count = 0;

    void Split(const std::string& text) {
        count = 0;
        size_t start = 0;
        while (count < kMaxFields) {
            const size_t tab = text.find('\t', start);
            fields[count++] = std::string_view(text).substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (count == 1) fields[count++] = fields[0];
    }
    std::string_view At(size_t k) const { return k < count ? fields[k] : std::string_view("-"); }
};

// The next text of texts: number, "/" and the parts joined by "/", reusing an entry's storage.
void Add(EntityScore::FeatureTexts& texts, size_t& used, int number, std::string_view a,
         std::string_view b = std::string_view(), bool pair = false) {
    if (used == texts.size()) texts.emplace_back();
    std::string& text = texts[used].first;
    texts[used].second = 1.0;
    ++used;
    text.clear();
    if (number >= 10) text += static_cast<char>('0' + number / 10);
    text += static_cast<char>('0' + number % 10);
    text += '/';
    text.append(a.data(), a.size());
    if (!pair) return;
    text += '/';
    text.append(b.data(), b.size());
}

}  // namespace

// Templates 1 to 3 the words before, at and after the middle, 4 to 8 the
// POS tags from two before to two after, 9 to 13 their pairs with the
// middle one's and the word with its tag and its neighbours, 20 on the
// middle word's own features, 40 on those of the words before and after.
void EntityScore::BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts) {
    WordFields w[5];
    for (size_t k = 0; k < 5; ++k) w[k].Split(window.at(k));
    const std::string_view word = w[2].At(0);
    const std::string_view pos = w[2].At(1);
    size_t used = 0;
    Add(texts, used, 1, w[1].At(0));
    Add(texts, used, 2, word);
    Add(texts, used, 3, w[3].At(0));
    Add(texts, used, 4, w[0].At(1));
    Add(texts, used, 5, w[1].At(1));
    Add(texts, used, 6, pos);
    Add(texts, used, 7, w[3].At(1));
    Add(texts, used, 8, w[4].At(1));
    Add(texts, used, 9, w[1].At(1), pos, true);
    Add(texts, used, 10, pos, w[3].At(1), true);
    Add(texts, used, 11, word, pos, true);
    Add(texts, used, 12, w[1].At(0), word, true);
    Add(texts, used, 13, word, w[3].At(0), true);
    for (size_t f = 2; f < w[2].count; ++f) {
        Add(texts, used, static_cast<int>(18 + f), w[2].fields[f]);
        Add(texts, used, static_cast<int>(38 + f), w[1].At(f), w[3].At(f), true);
    }
    texts.resize(used);
}

void EntityScore::GenerateFeatures(const std::deque<std::string>& window, FeatureList& features) {
    BuildFeatureTexts(window, _texts);
    _model.Tags().Model().GetFeatureIds(_texts, _ids, _hashes);
    features.clear();
    for (size_t k = 0; k < _texts.size(); ++k) {
        if (_ids[k] != -1) features.emplace_back(_ids[k], _texts[k].second);
    }
    // A previous tag moves a sum by far less than this (the weights of the
    // previous-tag features are a few units at most).
    static const double kMargin = 7.0;
    _model.Tags().StaticSums(features, _sums);
    _generated = &features;
    const double best = _sums.empty() ? 0.0 : *std::max_element(_sums.begin(), _sums.end());
    _candidates.clear();
    for (size_t t = 0; t < _sums.size(); ++t) {
        if (_sums[t] >= best - kMargin) _candidates.push_back(static_cast<int>(t));
    }
}

}  // namespace tarnel::detail
