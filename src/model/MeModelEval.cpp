#include <algorithm>
#include <cmath>

#include "model/MeModel.h"

namespace Tarnel {

namespace {

const double kLog10E = 0.43429448190325182765;

}  // namespace

double MeModel::eval(std::vector<std::pair<int, double>>& features, int tag) {
    if (tag < 0 || tag >= _tagSize) return 0.0;
    std::vector<double>& scores = ClearedScores();
    for (const std::pair<int, double>& feature : features) AddFeature(feature.first, feature.second, scores);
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
    NameMap::const_iterator it = _tagMap->find(tag);
    if (it == _tagMap->end()) return 0.0;
    return LogProbabilityOf(ScoresOf(features), it->second);
}

double MeModel::eval(std::vector<std::string>& features, std::string tag) {
    NameMap::const_iterator it = _tagMap->find(tag);
    if (it == _tagMap->end()) return 0.0;
    return LogProbabilityOf(ScoresOf(features), it->second);
}

std::vector<double>& MeModel::ScoresOf(std::vector<std::pair<std::string, double>>& features) {
    std::vector<double>& scores = ClearedScores();
    for (const std::pair<std::string, double>& feature : features) {
        NameMap::const_iterator it = _featMap->find(feature.first);
        if (it != _featMap->end()) AddFeature(it->second, feature.second, scores);
    }
    return scores;
}

std::vector<double>& MeModel::ScoresOf(std::vector<std::string>& features) {
    std::vector<double>& scores = ClearedScores();
    for (const std::string& feature : features) {
        NameMap::const_iterator it = _featMap->find(feature);
        if (it != _featMap->end()) AddFeature(it->second, 1.0, scores);
    }
    return scores;
}

// One buffer per thread, reused by every evaluation, so the hot path does not allocate.
std::vector<double>& MeModel::ClearedScores() {
    static thread_local std::vector<double> scores;
    scores.assign(static_cast<size_t>(_tagSize), 0.0);
    return scores;
}

void MeModel::AddFeature(int id, double value, std::vector<double>& scores) {
    if (id < 0 || static_cast<size_t>(id) + 1 >= _featParamVec->size()) return;
    const int end = (*_featParamVec)[id + 1];
    for (int k = (*_featParamVec)[id]; k < end; ++k) scores[(*_paramTagVec)[k]] += (*_lambdasVec)[k] * value;
}

// Shifting by the largest score keeps every exponential at most 1, so the
// sum stays finite however large the weights are.
double MeModel::ShiftAndSum(std::vector<double>& scores) {
    const double top = *std::max_element(scores.begin(), scores.end());
    double sum = 0.0;
    for (double& s : scores) {
        s -= top;
        sum += std::exp(s);
    }
    return sum;
}

// A probability that underflows still has an exact, finite logarithm.
double MeModel::LogProbability(double shifted, double sum) {
    const double p = std::exp(shifted) / sum;
    return p > 0.0 ? std::log10(p) : shifted * kLog10E - std::log10(sum);
}

double MeModel::LogProbabilityOf(std::vector<double>& scores, int tag) {
    const double sum = ShiftAndSum(scores);
    return LogProbability(scores[tag], sum);
}

void MeModel::FillOutcomes(std::vector<double>& scores, std::vector<std::pair<std::string, double>>& outcomes,
                           bool sortOutcomes) {
    outcomes.resize(scores.size());
    if (scores.empty()) return;
    const double sum = ShiftAndSum(scores);
    for (size_t t = 0; t < scores.size(); ++t) {
        outcomes[t].first = (*_tagVec)[t];
        outcomes[t].second = LogProbability(scores[t], sum);
    }
    if (sortOutcomes) std::sort(outcomes.begin(), outcomes.end(), cmp_outcome);
}

}  // namespace Tarnel
