#include <algorithm>

#include "model/MeModel.h"

namespace tarnel::detail {

namespace {

// Orders outcome pairs by descending log probability.
bool ByLogProb(const std::pair<std::string, double>& a, const std::pair<std::string, double>& b) {
    return a.second > b.second;
}

}  // namespace

double MeModel::eval(std::vector<std::pair<int, double>>& features, int tag) {
    if (tag < 0 || tag >= _tagSize) return 0.0;
    std::vector<double>& scores = Scratch();
    SumWeights(features.data(), features.size(), scores);
    return LogProbabilityOf(scores, tag);
}

void MeModel::eval_all(std::vector<std::pair<std::string, double>>& features,
                       std::vector<std::pair<std::string, double>>& outcomes, bool sortOutcomes) {
    FillOutcomes(ScoresOf(features), outcomes, sortOutcomes);
}

void MeModel::eval_all(std::vector<std::string>& features, std::vector<std::pair<std::string, double>>& outcomes,
                       bool sortOutcomes) {
    FillOutcomes(ScoresOf(features), outcomes, sortOutcomes);
}

double MeModel::eval(std::vector<std::pair<std::string, double>>& features, std::string tag) {
    const int id = _tagMap->Find(tag, -1);
    if (id == -1) return 0.0;
    return LogProbabilityOf(ScoresOf(features), id);
}

double MeModel::eval(std::vector<std::string>& features, std::string tag) {
    const int id = _tagMap->Find(tag, -1);
    if (id == -1) return 0.0;
    return LogProbabilityOf(ScoresOf(features), id);
}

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
    sums.assign(static_cast<size_t>(_tagSize), 0.0);
    const size_t known = _featParamVec->size();
    const int* ranges = _featParamVec->data();
    double* scores = sums.data();
    for (size_t i = 0; i < count; ++i) {
        const int feature = features[i].first;
        if (feature < 0 || static_cast<size_t>(feature) + 1 >= known) continue;
        AddParameters(ranges[feature], ranges[feature + 1], features[i].second, scores);
    }
}

MeModel::WeightView MeModel::Weights() const {
    const size_t ranges = _featParamVec->size();
    return WeightView{_featParamVec->data(), ranges > 0 ? ranges - 1 : 0, _paramTagVec->data(), _lambdasVec->data()};
}

void MeModel::AddWeights(int feature, double value, std::vector<double>& sums) const {
    if (feature < 0 || static_cast<size_t>(feature) + 1 >= _featParamVec->size()) return;
    const int* ranges = _featParamVec->data();
    AddParameters(ranges[feature], ranges[feature + 1], value, sums.data());
}

void MeModel::ScoreTags(const std::vector<std::pair<int, double>>& features, int lastFeature,
                        TagDistribution& out) const {
    std::vector<double>& scores = Scratch();
    SumWeights(features.data(), features.size(), scores);
    AddWeights(lastFeature, 1.0, scores);
    out.Assign(scores);
}

// The hashes are scratch of the calling thread: a loaded model is shared by threads.
void MeModel::GetFeatureIds(const NameTable::NameView* names, size_t count, int* ids) const {
    static thread_local std::vector<uint32_t> hashes;
    _featMap->FindAll(count, [names](size_t i) { return names[i]; }, -1, ids, hashes);
}

void MeModel::GetFeatureIds(const std::vector<std::pair<std::string, double>>& texts, std::vector<int>& ids) const {
    static thread_local std::vector<uint32_t> hashes;
    ids.resize(texts.size());
    _featMap->FindAll(
        texts.size(),
        [&texts](size_t i) { return NameTable::NameView{texts[i].first.data(), texts[i].first.size()}; }, -1,
        ids.data(), hashes);
}

void MeModel::PrefetchWeights(const std::pair<int, double>* features, size_t count) const {
    const size_t ranges = _featParamVec->size();
    for (size_t i = 0; i < count; ++i) {
        const int id = features[i].first;
        if (id >= 0 && static_cast<size_t>(id) + 1 < ranges) __builtin_prefetch(_featParamVec->data() + id);
    }
    for (size_t i = 0; i < count; ++i) {
        const int id = features[i].first;
        if (id < 0 || static_cast<size_t>(id) + 1 >= ranges) continue;
        const int first = (*_featParamVec)[id];
        if (first >= (*_featParamVec)[id + 1]) continue;
        __builtin_prefetch(_paramTagVec->data() + first);
        __builtin_prefetch(_lambdasVec->data() + first);
    }
}

std::vector<double>& MeModel::ScoresOf(std::vector<std::pair<std::string, double>>& features) {
    std::vector<double>& scores = Scratch();
    scores.assign(static_cast<size_t>(_tagSize), 0.0);
    for (const std::pair<std::string, double>& feature : features) {
        AddWeights(_featMap->Find(feature.first, -1), feature.second, scores);
    }
    return scores;
}

std::vector<double>& MeModel::ScoresOf(std::vector<std::string>& features) {
    std::vector<double>& scores = Scratch();
    scores.assign(static_cast<size_t>(_tagSize), 0.0);
    for (const std::string& feature : features) AddWeights(_featMap->Find(feature, -1), 1.0, scores);
    return scores;
}

// One buffer per thread, reused by every evaluation, so the hot path does not allocate.
std::vector<double>& MeModel::Scratch() {
    static thread_local std::vector<double> scores;
    return scores;
}

double MeModel::LogProbabilityOf(std::vector<double>& scores, int tag) {
    static thread_local TagDistribution distribution;
    distribution.Assign(scores);
    return distribution.LogProb(tag);
}

void MeModel::FillOutcomes(std::vector<double>& scores, std::vector<std::pair<std::string, double>>& outcomes,
                           bool sortOutcomes) {
    static thread_local TagDistribution distribution;
    outcomes.resize(scores.size());
    if (scores.empty()) return;
    distribution.Assign(scores);
    for (size_t t = 0; t < scores.size(); ++t) {
        outcomes[t].first = (*_tagVec)[t];
        outcomes[t].second = distribution.LogProb(static_cast<int>(t));
    }
    if (sortOutcomes) std::sort(outcomes.begin(), outcomes.end(), ByLogProb);
}

}  // namespace tarnel::detail
