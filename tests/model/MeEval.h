#ifndef TARNEL_TESTS_MODEL_MEEVAL_H
#define TARNEL_TESTS_MODEL_MEEVAL_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/MeModel.h"
#include "model/TagDistribution.h"

namespace MeEval {

typedef std::vector<std::pair<int, double>> ById;
typedef std::vector<std::pair<std::string, double>> Named;

// The one-shot evaluations that the searches' fast paths are held to: the
// per-tag sums of the listed features in list order, then their
// distribution. A tag outside the model, or a tag name it lacks, gives 0.
inline double LogProbOf(const std::vector<double>& sums, int tag) {
    tarnel::detail::TagDistribution distribution;
    distribution.Assign(sums);
    return distribution.LogProb(tag);
}

inline int TagIdOf(const tarnel::detail::MeModel& model, const std::string& name) {
    for (int tag = 0; tag < model.GetTagSize(); ++tag) {
        if (model.GetTag(tag) == name) return tag;
    }
    return -1;
}

inline std::vector<double> SumsOf(const tarnel::detail::MeModel& model, const Named& features) {
    std::vector<double> sums(static_cast<size_t>(model.GetTagSize()), 0.0);
    for (const auto& feature : features) {
        model.AddWeights(model.GetFeatureId(feature.first.data(), feature.first.size()), feature.second, sums);
    }
    return sums;
}

inline Named WithValueOne(const std::vector<std::string>& names) {
    Named features;
    for (const std::string& name : names) features.emplace_back(name, 1.0);
    return features;
}

inline double Eval(const tarnel::detail::MeModel& model, const ById& features, int tag) {
    if (tag < 0 || tag >= model.GetTagSize()) return 0.0;
    std::vector<double> sums;
    model.SumWeights(features.data(), features.size(), sums);
    return LogProbOf(sums, tag);
}

inline double Eval(const tarnel::detail::MeModel& model, const Named& features, const std::string& tag) {
    const int id = TagIdOf(model, tag);
    return id == -1 ? 0.0 : LogProbOf(SumsOf(model, features), id);
}

inline double Eval(const tarnel::detail::MeModel& model, const std::vector<std::string>& features,
                   const std::string& tag) {
    return Eval(model, WithValueOne(features), tag);
}

// Every tag with its log probability, in tag order or best first.
inline void EvalAll(const tarnel::detail::MeModel& model, const Named& features, Named& outcomes, bool sortOutcomes) {
    const std::vector<double> sums = SumsOf(model, features);
    outcomes.resize(sums.size());
    if (sums.empty()) return;
    tarnel::detail::TagDistribution distribution;
    distribution.Assign(sums);
    for (size_t t = 0; t < sums.size(); ++t) {
        outcomes[t].first = model.GetTag(static_cast<int>(t));
        outcomes[t].second = distribution.LogProb(static_cast<int>(t));
    }
    if (sortOutcomes) {
        std::sort(outcomes.begin(), outcomes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    }
}

inline void EvalAll(const tarnel::detail::MeModel& model, const std::vector<std::string>& features, Named& outcomes,
                    bool sortOutcomes) {
    EvalAll(model, WithValueOne(features), outcomes, sortOutcomes);
}

// Eval of features with a previous-tag feature (-1 for none) added last:
// the score of one candidate of the POS search.
inline double TagScore(const tarnel::detail::MeModel& model, ById features, int prevTagFeature, int tag) {
    if (prevTagFeature != -1) features.emplace_back(prevTagFeature, 1.0);
    return Eval(model, features, tag);
}

}  // namespace MeEval

#endif
