#include "model/TagModel.h"

namespace tarnel::detail {

void TagModel::CachePrevTagFeatures(const std::string& start, const std::string& unnamed,
                                    const std::function<std::string(const std::string&)>& named) {
    _startFeatureId = _model.GetFeatureId(start);
    _unnamedFeatureId = _model.GetFeatureId(unnamed);
    _prevTagFeatureIds.assign(static_cast<size_t>(_model.GetTagSize()), -1);
    for (int tag = 0; tag < _model.GetTagSize(); ++tag) {
        _prevTagFeatureIds[static_cast<size_t>(tag)] = _model.GetFeatureId(named(_model.GetTag(tag)));
    }
}

void TagModel::StaticSums(const FeatureList& features, std::vector<double>& sums) const {
    _model.SumWeights(features.data(), features.size(), sums);
}

void TagModel::PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature,
                           std::vector<double>& sums) const {
    sums = staticSums;
    _model.AddWeights(prevTagFeature, 1.0, sums);
}

}  // namespace tarnel::detail
