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

// The templates of the words one at a time: 1 to 3 the words before, at
// and after the middle, 4 to 8 the POS tags from two before to two after,
// 11 the middle word with its tag, 20 on its own features.
void AddWordTexts(const WordFields* w, EntityScore::FeatureTexts& texts, size_t& used) {
    Add(texts, used, 1, w[1].At(0));
    Add(texts, used, 2, w[2].At(0));
    Add(texts, used, 3, w[3].At(0));
    for (int k = 0; k < 5; ++k) Add(texts, used, 4 + k, w[k].At(1));
    Add(texts, used, 11, w[2].At(0), w[2].At(1), true);
    for (size_t f = 2; f < w[2].count; ++f) Add(texts, used, static_cast<int>(18 + f), w[2].fields[f]);
}

// The templates that join words: 9 and 10 the middle tag with its
// neighbours', 12 and 13 the middle word with its neighbours, 40 on the own
// features of the words before and after.
void AddPairTexts(const WordFields* w, EntityScore::FeatureTexts& texts, size_t& used) {
    Add(texts, used, 9, w[1].At(1), w[2].At(1), true);
    Add(texts, used, 10, w[2].At(1), w[3].At(1), true);
    Add(texts, used, 12, w[1].At(0), w[2].At(0), true);
    Add(texts, used, 13, w[2].At(0), w[3].At(0), true);
    for (size_t f = 2; f < w[2].count; ++f) Add(texts, used, static_cast<int>(38 + f), w[1].At(f), w[3].At(f), true);
}

// Words kept by a scorer's cache, as for the POS scorers.
const size_t kCachedWords = 32768;

}  // namespace

EntityScore::EntityScore(const EntityModel& model) : _model(model), _words(kCachedWords) {}

EntityScore::~EntityScore() = default;

void EntityScore::BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts) {
    WordFields w[5];
    for (size_t k = 0; k < 5; ++k) w[k].Split(window.at(k));
    size_t used = 0;
    AddWordTexts(w, texts, used);
    AddPairTexts(w, texts, used);
    texts.resize(used);
}

// The word's templates come out of AddWordTexts for a window of that word
// alone, so the texts are the very same: ids[0 .. 8] those of templates 1
// to 8 and 11, the rest its own features.
void EntityScore::FillWordIds(const std::string& word, std::vector<int>& ids) {
    WordFields w[5];
    for (WordFields& copy : w) copy.Split(word);
    size_t used = 0;
    AddWordTexts(w, _texts, used);
    _texts.resize(used);
    _model.Tags().Model().GetFeatureIds(_texts, ids, _hashes);
}

// The known features of BuildFeatureTexts: those of each word from the
// cache, the pairs looked up.
void EntityScore::GenerateFeatures(const std::deque<std::string>& window, FeatureList& features) {
    features.clear();
    auto add = [&features](int id) {
        if (id != -1) features.emplace_back(id, 1.0);
    };
    const auto fill = [this](const std::string& word, std::vector<int>& ids) { FillWordIds(word, ids); };
    // ids[0 .. 2]: templates 1 to 3, ids[3 .. 7]: 4 to 8, each at its place in the window.
    for (size_t k = 0; k < 5; ++k) {
        const std::vector<int>& ids = _words.Get(window.at(k), fill);
        if (k >= 1 && k <= 3) add(ids[k - 1]);
        add(ids[3 + k]);
        if (k == 2) {
            for (size_t f = 8; f < ids.size(); ++f) add(ids[f]);
        }
    }
    WordFields w[5];
    for (size_t k = 0; k < 5; ++k) w[k].Split(window[k]);
    size_t used = 0;
    AddPairTexts(w, _texts, used);
    _texts.resize(used);
    _model.Tags().Model().GetFeatureIds(_texts, _ids, _hashes);
    for (const int id : _ids) add(id);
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
