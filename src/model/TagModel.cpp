/*
 * Computes per-tag sums in two steps, so that work on a word's own features is shared between
 * previous tags: StaticSums adds up those features and PrevTagSums puts one previous-tag feature
 * on top. CachePrevTagFeatures must run between loading the model and PrevTagSums, as it fills the
 * distinct ids and dense rows read there. DictTags separately maps dictionary tag names to ids.
 */
#include "model/TagModel.h"

#include <algorithm>

namespace tarnel::detail {

void TagModel::CachePrevTagFeatures(const std::string& start, const std::string& unnamed,
                                    const std::function<std::string(const std::string&)>& named) {
    _distinctIds.clear();
    _startFeature = DistinctFeature(_model.GetFeatureId(start));
    _unnamedFeature = DistinctFeature(_model.GetFeatureId(unnamed));
    _prevTagFeatures.assign(static_cast<size_t>(_model.GetTagSize()), 0);
    for (int tag = 0; tag < _model.GetTagSize(); ++tag) {
        _prevTagFeatures[static_cast<size_t>(tag)] = DistinctFeature(_model.GetFeatureId(named(_model.GetTag(tag))));
    }
    const size_t width = static_cast<size_t>(_model.GetTagSize());
    // Row f starts at f * width: with 3 tags, feature 2 fills _rows[6] to _rows[8].
    _rows.assign(_distinctIds.size() * width, 0.0);
    for (size_t f = 0; f < _distinctIds.size(); ++f) {
        if (!_model.ScaledRow(_distinctIds[f], 1.0, _rows.data() + f * width, width)) {
            // One refused row drops them all, because PrevTagSums takes an empty _rows as the sign
            // to use AddWeights.
            _rows.clear();
            break;
        }
    }
}

void TagModel::DictTags(const std::vector<std::string>& fields, std::vector<int>& row, std::ostream& warnings) const {
    row.clear();
    for (size_t f = 2; f < fields.size(); ++f) {
        const int tag = _model.GetTagId(fields[f]);
        if (tag >= 0) {
            row.push_back(tag);
        } else {
            warnings << MeModel::UnknownTagNote(fields[f]) << std::flush;
        }
    }
}

// Texts that resolve to the same id get the same index and so share a row.
int TagModel::DistinctFeature(int id) {
    const auto found = std::find(_distinctIds.begin(), _distinctIds.end(), id);
    if (found != _distinctIds.end()) return static_cast<int>(found - _distinctIds.begin());
    _distinctIds.push_back(id);
    return static_cast<int>(_distinctIds.size() - 1);
}

void TagModel::StaticSums(const FeatureList& features, std::vector<double>& sums) const {
    _model.SumWeights(features.data(), features.size(), sums);
}

void TagModel::PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature,
                           std::vector<double>& sums) const {
    const size_t width = staticSums.size();
    // The rows are GetTagSize() wide; static sums of another width would be paired with the wrong
    // weights.
    if (!_rows.empty() && width == static_cast<size_t>(_model.GetTagSize())) {
        const double* row = _rows.data() + static_cast<size_t>(prevTagFeature) * width;
        sums.resize(width);
        for (size_t t = 0; t < width; ++t) sums[t] = staticSums[t] + row[t];
        return;
    }
    sums = staticSums;
    _model.AddWeights(_distinctIds[static_cast<size_t>(prevTagFeature)], 1.0, sums);
}

}  // namespace tarnel::detail
