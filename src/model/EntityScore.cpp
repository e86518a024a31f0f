#include "model/EntityScore.h"

namespace tarnel::detail {

namespace {

// The fields of a word's text: word, POS, then its own features.
struct WordFields {
    std::vector<std::string> fields;

    const std::string& At(size_t k) const {
        static const std::string kNone = "-";
        return k < fields.size() ? fields[k] : kNone;
    }
};

void SplitFields(const std::string& text, WordFields& out) {
    out.fields.clear();
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        out.fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // A word beyond the sentence stands for its POS too.
    if (out.fields.size() == 1) out.fields.push_back(out.fields[0]);
}

void Add(EntityScore::FeatureTexts& texts, size_t& used, const std::string& name) {
    if (used == texts.size()) texts.emplace_back();
    texts[used].first = name;
    texts[used].second = 1.0;
    ++used;
}

}  // namespace

// Templates 1 to 3 the words before, at and after the middle, 4 to 8 the
// POS tags from two before to two after, 9 to 13 their pairs with the
// middle one's and the word with its tag and its neighbours, 20 on the
// middle word's own features, 40 on those of the words before and after.
void EntityScore::BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts) {
    thread_local WordFields w[5];
    for (size_t k = 0; k < 5; ++k) SplitFields(window.at(k), w[k]);
    const std::string& word = w[2].At(0);
    const std::string& pos = w[2].At(1);
    size_t used = 0;
    Add(texts, used, "1/" + w[1].At(0));
    Add(texts, used, "2/" + word);
    Add(texts, used, "3/" + w[3].At(0));
    Add(texts, used, "4/" + w[0].At(1));
    Add(texts, used, "5/" + w[1].At(1));
    Add(texts, used, "6/" + pos);
    Add(texts, used, "7/" + w[3].At(1));
    Add(texts, used, "8/" + w[4].At(1));
    Add(texts, used, "9/" + w[1].At(1) + "/" + pos);
    Add(texts, used, "10/" + pos + "/" + w[3].At(1));
    Add(texts, used, "11/" + word + "/" + pos);
    Add(texts, used, "12/" + w[1].At(0) + "/" + word);
    Add(texts, used, "13/" + word + "/" + w[3].At(0));
    for (size_t f = 2; f < w[2].fields.size() && f < 22; ++f) {
        Add(texts, used, std::to_string(18 + f) + "/" + w[2].fields[f]);
        Add(texts, used, std::to_string(38 + f) + "/" + w[1].At(f) + "/" + w[3].At(f));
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
    _model.Tags().Model().PrefetchWeights(features.data(), features.size());
}

}  // namespace tarnel::detail
