/*
 * Turns features into per-tag scores. Feature names become ids through the name table, an id
 * selects a run in the offset array, and that run selects matching entries in the tag and weight
 * arrays. With lists of 2, 0 and 3 parameters the offsets are 0, 2, 2, 5, so feature 2 owns
 * parameters 2 to 4. Nothing here changes the model; results and scratch space belong to the
 * caller.
 */
#include "model/MeModel.h"

#include <algorithm>

namespace tarnel::detail {

int MeModel::GetFeatureId(const char* name, size_t length) const { return _featMap->Find(name, length, -1); }

// A weight times 1.0 is the weight itself, so most features need no product.
inline void MeModel::AddParameters(int first, int end, double value, double* scores) const {
    const int* tags = _paramTagVec->data();
    const double* weights = _lambdasVec->data();
    if (value == 1.0) {
        for (int k = first; k < end; ++k) scores[tags[k]] += weights[k];
    } else {
        for (int k = first; k < end; ++k) scores[tags[k]] += weights[k] * value;
    }
}

// The arrays are read once for all features, not once for each.
void MeModel::SumWeights(const std::pair<int, double>* features, size_t count, std::vector<double>& sums) const {
    // assign also clears what an earlier query left, so one vector can be reused from query to
    // query.
    sums.assign(static_cast<size_t>(_tagSize), 0.0);
    const size_t known = _featParamVec->size();
    const int* ranges = _featParamVec->data();
    double* scores = sums.data();
    for (size_t i = 0; i < count; ++i) {
        const int feature = features[i].first;
        // The 1 is added to the id rather than taken from the size, because the size is 0 before
        // loading and size_t would wrap around.
        if (feature < 0 || static_cast<size_t>(feature) + 1 >= known) continue;
        AddParameters(ranges[feature], ranges[feature + 1], features[i].second, scores);
    }
}

MeModel::WeightView MeModel::Weights() const {
    const size_t ranges = _featParamVec->size();
    // The offsets hold one entry more than there are features. Before loading they are empty, and
    // the view then reports 0 features, so its Add returns at once.
    return WeightView{_featParamVec->data(), ranges > 0 ? ranges - 1 : 0, _paramTagVec->data(), _lambdasVec->data()};
}

bool MeModel::ScaledRow(int feature, double value, double* row, size_t width) const {
    if (static_cast<size_t>(_tagSize) != width) return false;
    std::fill(row, row + width, 0.0);
    if (feature < 0 || static_cast<size_t>(feature) + 1 >= _featParamVec->size()) return true;
    const int* ranges = _featParamVec->data();
    uint64_t seen = 0;
    for (int k = ranges[feature]; k < ranges[feature + 1]; ++k) {
        const int tag = (*_paramTagVec)[k];
        // seen has one bit per tag, which is why width may not pass 64. A repeated tag is refused
        // because (sum + a) + b can round differently from sum + (a + b).
        if (width > 64 || (seen >> tag & 1) != 0) return false;
        seen |= uint64_t(1) << tag;
        row[tag] = (*_lambdasVec)[k] * value;
    }
    return true;
}

void MeModel::AddWeights(int feature, double value, std::vector<double>& sums) const {
    if (feature < 0 || static_cast<size_t>(feature) + 1 >= _featParamVec->size()) return;
    const int* ranges = _featParamVec->data();
    AddParameters(ranges[feature], ranges[feature + 1], value, sums.data());
}

void MeModel::GetFeatureIds(const NameTable::NameView* names, size_t count, int* ids,
                            std::vector<uint32_t>& hashes) const {
    _featMap->FindAll(count, [names](size_t i) { return names[i]; }, -1, ids, hashes);
}

void MeModel::GetFeatureIds(const std::vector<std::pair<std::string, double>>& texts, std::vector<int>& ids,
                            std::vector<uint32_t>& hashes) const {
    // FindAll gets a bare pointer, so ids must have its full length before data() is taken.
    ids.resize(texts.size());
    _featMap->FindAll(
        texts.size(),
        [&texts](size_t i) { return NameTable::NameView{texts[i].first.data(), texts[i].first.size()}; }, -1,
        ids.data(), hashes);
}

void MeModel::PrefetchWeights(const std::pair<int, double>* features, size_t count) const {
    const size_t ranges = _featParamVec->size();
    // Two passes: the first only requests the offsets, so that the second, which must read them to
    // find the weights, waits less.
    for (size_t i = 0; i < count; ++i) {
        const int id = features[i].first;
        if (id >= 0 && static_cast<size_t>(id) + 1 < ranges) __builtin_prefetch(_featParamVec->data() + id);
    }
    for (size_t i = 0; i < count; ++i) {
        const int id = features[i].first;
        if (id < 0 || static_cast<size_t>(id) + 1 >= ranges) continue;
        const int first = (*_featParamVec)[id];
        // An empty list has nothing to fetch, and its offset may already be the end of the arrays.
        if (first >= (*_featParamVec)[id + 1]) continue;
        __builtin_prefetch(_paramTagVec->data() + first);
        __builtin_prefetch(_lambdasVec->data() + first);
    }
}

}  // namespace tarnel::detail
