#ifndef TARNEL_MODEL_TAGMODEL_H
#define TARNEL_MODEL_TAGMODEL_H

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/MeModel.h"
#include "model/TagRows.h"

namespace tarnel::detail {

// What the Chinese and English POS scorers share: the ME model over the
// tags, the dictionary rows of words, and the feature ids of the
// previous-tag texts resolved once after loading. Loaded once, then read by
// the scorers of every thread.
class TagModel {
public:
    typedef std::vector<std::pair<int, double>> FeatureList;

    // For loading.
    MeModel& Model() { return _model; }
    TagRows& WordRows() { return _wordRows; }
    // Once the model is loaded: the previous-tag features start (a context
    // at the sentence start), unnamed (no named previous tag) and
    // named(name) for every tag, each distinct feature kept once with its
    // weights.
    void CachePrevTagFeatures(const std::string& start, const std::string& unnamed,
                              const std::function<std::string(const std::string&)>& named);

    const MeModel& Model() const { return _model; }
    const TagRows& WordRows() const { return _wordRows; }
    // The tag ids of a dictionary line's fields from the third on; a name
    // the model lacks is left out, its note on warnings.
    void DictTags(const std::vector<std::string>& fields, std::vector<int>& row, std::ostream& warnings) const;
    // The previous-tag feature of a context, as the index of its distinct
    // feature: at the sentence start, and after a named tag (the unnamed
    // one for an id outside the model).
    int StartFeature() const { return _startFeature; }
    int PrevTagFeature(int prevTag) const {
        if (prevTag < 0 || prevTag >= static_cast<int>(_prevTagFeatures.size())) return _unnamedFeature;
        return _prevTagFeatures[static_cast<size_t>(prevTag)];
    }
    // The per-tag sums of features alone. The previous-tag feature comes
    // last, so one node's sums serve the distribution of every previous tag.
    void StaticSums(const FeatureList& features, std::vector<double>& sums) const;
    // staticSums with the weights of previous-tag feature prevTagFeature
    // added: the sums whose distribution scores a tag after the previous one.
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const;
    const std::string& GetPos(int tagId) const { return _model.GetTag(tagId); }
    int GetPosSize() const { return _model.GetTagSize(); }

private:
    // The index of feature id among the distinct previous-tag features,
    // added when new.
    int DistinctFeature(int id);

    MeModel _model;
    TagRows _wordRows;
    // The distinct previous-tag features' ids, and which of them each
    // context takes.
    std::vector<int> _distinctIds;
    std::vector<int> _prevTagFeatures;
    int _startFeature = 0;
    int _unnamedFeature = 0;
    // Their weights as rows over the tags, 0.0 where a feature has none, so
    // that a context's sums are one row added to the static ones; empty when
    // the model cannot give such rows (MeModel::ScaledRow).
    std::vector<double> _rows;
};

}  // namespace tarnel::detail

#endif
