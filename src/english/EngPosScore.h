#ifndef TARNEL_ENGLISH_ENGPOSSCORE_H
#define TARNEL_ENGLISH_ENGPOSSCORE_H

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "english/EngPosModel.h"
#include "model/PairTexts.h"
#include "model/TagModel.h"
#include "model/WordCache.h"
#include "model/WordFeatures.h"

namespace tarnel::detail {

// English POS scorer over a loaded EngPosModel: affix, shape and window
// features of a token, the previous-tag feature, and the candidate tags of
// the dictionary. One per thread: it holds that thread's word cache and
// scratch room.
class EngPosScore {
public:
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;
    typedef EngPosModel::TemplateSet TemplateSet;
    static const TemplateSet kExtraTemplates = EngPosModel::kExtraTemplates;
    static const TemplateSet kLexiconTemplates = EngPosModel::kLexiconTemplates;

    // model must outlive the scorer.
    explicit EngPosScore(const EngPosModel& model);
    ~EngPosScore();
    EngPosScore(const EngPosScore&) = delete;
    EngPosScore& operator=(const EngPosScore&) = delete;

    const EngPosModel& Model() const { return _model; }
    // The word's candidate tags; false for a word the dictionary lacks.
    bool GetPossiblePos(const std::string& word, std::vector<int>& tags);
    void GenerateFeatures(const std::deque<std::string>& window, std::vector<std::pair<int, double>>& features);
    // For the search: the previous-tag feature of a context (TagModel's index),
    // the per-tag sums of a node's features, and those with the previous-tag
    // feature added, whose distribution scores the context's last tag.
    int PrevTagFeatureId(const int* context, size_t size) const {
        return PrevTagFeatureOf(context[0], size > 1 && context[1] == -1);
    }
    void StaticSums(const std::vector<std::pair<int, double>>& features, std::vector<double>& sums) const;
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const;
    const std::string& GetPos(int tagId) const;
    int GetPosSize() const;

    // The static feature texts of the window's middle word with their
    // values, in template order; reuses the strings already in texts. The
    // window holds three or five words; the words two away need five. The
    // lexicon templates need lexicon.
    static void BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts,
                                  TemplateSet extra = 0, const EngLexicon* lexicon = nullptr);
    // "0/" + the previous tag's name (empty before the first token).
    static std::string PrevTagFeature(const std::string& prevTagName);

private:
    // The texts of the word-pair templates (4 to 6, 24 to 26) of a window;
    // shapes is the shapes of the words before and after, for 26.
    void BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2,
                        const std::string& before, const std::string& after, const std::string& shapes);
    // The word's features; its head is its shape.
    void FillWordFeatures(const std::string& word, WordFeatures& info);
    // The word's entry of the word cache, filled on a miss; it holds until the next lookup.
    const WordFeatures& CachedWord(const std::string& word);
    // The previous-tag text is "B_0" when the context's second tag is -1,
    // else the name of its first tag ("" for -1 or an id outside the model).
    int PrevTagFeatureOf(int first, bool secondStartsSentence) const {
        return secondStartsSentence ? _model.Tags().StartFeature() : _model.Tags().PrevTagFeature(first);
    }

    const EngPosModel& _model;
    // Scratch texts of GenerateFeatures, kept to reuse their storage.
    FeatureTexts _texts;
    std::vector<int> _ids;
    std::vector<uint32_t> _hashes;
    WordCache<WordFeatures> _words;
    // A window of one word, for its cache entry.
    std::deque<std::string> _alone;
    PairTexts _pairs;
    std::string _shapes;
};

}  // namespace tarnel::detail

#endif
