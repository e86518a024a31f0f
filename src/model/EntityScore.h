#ifndef TARNEL_MODEL_ENTITYSCORE_H
#define TARNEL_MODEL_ENTITYSCORE_H

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "model/EntityModel.h"
#include "model/WordCache.h"

namespace tarnel::detail {

// Features and scores of the entity tagger over a loaded EntityModel. Its
// words are tagged words written as one text each: the word, a tab, its POS
// tag, and a tab before each of the word's own features, which the
// language's side adds (ChineseEntityWord, EnglishEntityWord). One per
// thread: it holds that thread's scratch room.
class EntityScore {
public:
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;
    typedef std::vector<std::pair<int, double>> FeatureList;

    // model must outlive the scorer.
    explicit EntityScore(const EntityModel& model);
    ~EntityScore();
    EntityScore(const EntityScore&) = delete;
    EntityScore& operator=(const EntityScore&) = delete;

    const EntityModel& Model() const { return _model; }

    // The static feature texts of the window's middle word; the window
    // holds five words, "B_0" and "E_0" beyond the sentence. The trainer
    // builds its events with this same function.
    static void BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts);
    // The previous-tag feature text.
    static std::string PrevTagFeature(const std::string& prevTagName) { return "0/" + prevTagName; }

    // For the search (TagSearch).
    void GenerateFeatures(const std::deque<std::string>& window, FeatureList& features);
    // The candidates of the word whose features GenerateFeatures gave last
    // (the search asks right after): the tags whose sums without the
    // previous tag come within kMargin of the best, so that most words
    // keep O alone and the search over the rest stays small.
    bool GetPossiblePos(const std::string&, std::vector<int>& tags) const {
        tags = _candidates;
        return true;
    }
    int PrevTagFeatureId(const int* context, size_t) const {
        return context[0] == -1 ? _model.Tags().StartFeature() : _model.Tags().PrevTagFeature(context[0]);
    }
    // The sums GenerateFeatures worked out for its candidates, when asked for the same list.
    void StaticSums(const FeatureList& features, std::vector<double>& sums) const {
        if (&features == _generated) {
            sums = _sums;
        } else {
            _model.Tags().StaticSums(features, sums);
        }
    }
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const {
        _model.Tags().PrevTagSums(staticSums, prevTagFeature, sums);
    }
    const std::string& GetPos(int tagId) const { return _model.Tags().GetPos(tagId); }
    int GetPosSize() const { return _model.Tags().GetPosSize(); }

private:
    // The ids of a word's own templates (FillWordIds).
    void FillWordIds(const std::string& word, std::vector<int>& ids);

    const EntityModel& _model;
    WordCache<std::vector<int>> _words;
    FeatureTexts _texts;
    std::vector<int> _ids;
    std::vector<uint32_t> _hashes;
    // The list GenerateFeatures filled last, its sums and its candidates.
    const FeatureList* _generated = nullptr;
    std::vector<double> _sums;
    std::vector<int> _candidates;
};

}  // namespace tarnel::detail

#endif
