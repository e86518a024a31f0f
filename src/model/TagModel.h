#ifndef TARNEL_MODEL_TAGMODEL_H
#define TARNEL_MODEL_TAGMODEL_H

#include <functional>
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
    // Once the model is loaded: the ids of start (a context at the sentence
    // start), unnamed (no named previous tag) and named(name) for every tag.
    void CachePrevTagFeatures(const std::string& start, const std::string& unnamed,
                              const std::function<std::string(const std::string&)>& named);

    const MeModel& Model() const { return _model; }
    const TagRows& WordRows() const { return _wordRows; }
    int StartFeature() const { return _startFeatureId; }
    // The feature of a named previous tag; the unnamed one for an id outside the model.
    int PrevTagFeature(int prevTag) const {
        if (prevTag < 0 || prevTag >= static_cast<int>(_prevTagFeatureIds.size())) return _unnamedFeatureId;
        return _prevTagFeatureIds[static_cast<size_t>(prevTag)];
    }
    // The per-tag sums of features alone. The previous-tag feature comes
    // last, so one node's sums serve the distribution of every previous tag.
    void StaticSums(const FeatureList& features, std::vector<double>& sums) const;
    // staticSums with the weights of prevTagFeature (-1 for none) added:
    // the sums whose distribution scores a tag after the previous one.
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const;
    const std::string& GetPos(int tagId) const { return _model.GetTag(tagId); }
    int GetPosSize() const { return _model.GetTagSize(); }

private:
    MeModel _model;
    TagRows _wordRows;
    std::vector<int> _prevTagFeatureIds;
    int _startFeatureId = -1;
    int _unnamedFeatureId = -1;
};

}  // namespace tarnel::detail

#endif
