/*
 * Checks that the ways to score tags agree: a TagDistribution filled from summed weights, and the
 * one-shot MeEval calls by id and by name. A small model is written as text from the tables below
 * and loaded by the fixture. Log probabilities from these routes must be equal to the last bit,
 * and near a reference worked out here from the same tables. The last test fills one distribution
 * again and again and compares it with new ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "model/MeEval.h"
#include "model/MeModel.h"
#include "model/TagDistribution.h"

namespace tarnel::detail {
namespace {

typedef std::vector<std::pair<std::string, double>> Named;
typedef std::vector<std::pair<int, double>> ById;

// A tag's position here is its id in the model and in the weights below.
const std::vector<std::string> kTags = {"A", "B", "C", "D"};

struct Feature {
    std::string name;
    std::vector<std::pair<int, double>> weights;  // (tag id, weight)
};

// A feature without parameters, one whose name lives outside the name
// table's slots, and weights so far apart that a probability underflows.
const std::vector<Feature> kFeatures = {
    {"f1", {{0, 0.5}, {2, -1.25}}},
    {"f 2", {{1, 2.0}, {3, 0.75}}},
    {"empty", {}},
    {"big", {{0, 800.0}, {1, -800.0}}},
    {"tiny", {{2, 1e-3}}},
    {"a feature longer than a slot", {{3, -0.5}, {0, 0.25}}},
};

// The text holds a title line, the counted feature names, the counted tags, one line of tag ids
// per feature, and then all weights in that same order. "f1" gives the line "2 0 2" and the first
// two of the 9 weights; "empty" gives "0" and no weight.
std::string ModelText() {
    std::string text = "tag distribution test\n" + std::to_string(kFeatures.size()) + "\n";
    for (const Feature& f : kFeatures) text += f.name + "\n";
    text += std::to_string(kTags.size()) + "\n";
    for (const std::string& t : kTags) text += t + "\n";
    std::vector<double> weights;
    for (const Feature& f : kFeatures) {
        text += std::to_string(f.weights.size());
        for (const auto& w : f.weights) {
            text += " " + std::to_string(w.first);
            weights.push_back(w.second);
        }
        text += "\n";
    }
    text += std::to_string(weights.size()) + "\n";
    // to_string keeps six digits after the point, enough for the weights above. A weight such as
    // 1e-7 would be written as zero, and the model would then differ from the reference, which
    // uses the table itself.
    for (double w : weights) text += std::to_string(w) + "\n";
    return text;
}

// log10 of the softmax of the features' summed weights, worked out apart
// from the model in long double.
std::vector<long double> ReferenceLogProbs(const Named& features) {
    std::vector<long double> sums(kTags.size(), 0.0L);
    for (const auto& named : features) {
        for (const Feature& f : kFeatures) {
            if (f.name != named.first) continue;
            for (const auto& w : f.weights) sums[w.first] += w.second * named.second;
        }
    }
    // With the largest sum taken off, the largest term is exp(0) = 1, so a sum of 800 cannot
    // overflow and the total is at least 1.
    const long double top = *std::max_element(sums.begin(), sums.end());
    long double total = 0.0L;
    for (long double s : sums) total += std::exp(s - top);
    std::vector<long double> logs;
    // The logarithm is taken of the total alone, not of each quotient. In the "big" case tag B
    // lies 1599 below A, and its exp may underflow to zero, but its result is still finite, about
    // -694.
    for (long double s : sums) logs.push_back((s - top - std::log(total)) / std::log(10.0L));
    return logs;
}

class TagDistributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string path = dir.File("model.txt");
        Testing::WriteFile(path, ModelText());
        model.LoadModel(path);
    }

    Testing::TempDir dir;
    MeModel model;
};

// The searches' distribution (SumWeights, AddWeights of the last feature,
// then Assign) gives the very numbers of the one-shot evaluations, and the
// softmax within rounding.
TEST_F(TagDistributionTest, MatchesEvalForEveryTag) {
    const struct {
        Named features;
        std::string last;
    } cases[] = {
        {{}, ""},
        {{{"f1", 1.0}}, ""},
        {{{"f1", 1.0}, {"f 2", 0.5}, {"empty", 1.0}, {"unknown", 7.0}}, "tiny"},
        {{{"big", 1.0}, {"f1", 2.0}}, "f 2"},
        {{{"f1", 1.0}, {"f1", 1.0}, {"a feature longer than a slot", 3.0}}, "unknown"},
        {{{"f1", -2.0}, {"tiny", 0.0}}, "a feature longer than a slot"},
    };
    const int tags = static_cast<int>(kTags.size());
    // Kept through all cases, so anything left over from an earlier one would show.
    TagDistribution reused;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features.size());
        std::vector<int> ids;
        std::vector<uint32_t> hashes;
        model.GetFeatureIds(c.features, ids, hashes);
        ById byId;
        for (size_t i = 0; i < ids.size(); ++i) {
            std::string name = c.features[i].first;
            EXPECT_EQ(ids[i], model.GetFeatureId(name));
            byId.emplace_back(ids[i], c.features[i].second);
        }
        std::string last = c.last;
        const int lastId = last.empty() ? -1 : model.GetFeatureId(last.data(), last.size());
        std::vector<double> lastAdded;
        model.SumWeights(byId.data(), byId.size(), lastAdded);
        // The last feature is added after the sum, and the other routes get it at the end of their
        // lists. The order matters, as floating-point sums taken in another order may round
        // differently and the checks below ask for exact equality. An id of -1, for no last
        // feature, must add nothing.
        model.AddWeights(lastId, 1.0, lastAdded);
        TagDistribution scored;
        scored.Assign(lastAdded);
        ASSERT_EQ(scored.Size(), tags);

        Named named = c.features;
        if (!last.empty()) named.emplace_back(last, 1.0);
        if (lastId >= 0) byId.emplace_back(lastId, 1.0);
        std::vector<double> sums;
        model.SumWeights(byId.data(), byId.size(), sums);
        reused.Assign(sums);
        Named outcomes;
        // Called with false, it gives the outcomes in the order of the tag ids, which the loop
        // below depends on.
        MeEval::EvalAll(model, named, outcomes, false);
        ASSERT_EQ(outcomes.size(), kTags.size());
        const std::vector<long double> reference = ReferenceLogProbs(named);
        for (int t = 0; t < tags; ++t) {
            const double logProb = scored.LogProb(t);
            EXPECT_EQ(logProb, MeEval::Eval(model, byId, t)) << kTags[t];
            EXPECT_EQ(logProb, MeEval::Eval(model, named, kTags[t])) << kTags[t];
            EXPECT_EQ(logProb, outcomes[t].second) << kTags[t];
            EXPECT_EQ(logProb, reused.LogProb(t)) << kTags[t];
            EXPECT_TRUE(std::isfinite(logProb)) << kTags[t];
            EXPECT_NEAR(logProb, static_cast<double>(reference[t]), 1e-9) << kTags[t];
        }
        // The ids just before the first tag and just past the last one give 0.0.
        for (int outside : {-1, tags}) {
            EXPECT_EQ(scored.LogProb(outside), 0.0);
            EXPECT_EQ(MeEval::Eval(model, byId, outside), 0.0);
        }
    }
}

// A distribution assigned anew keeps nothing of a longer one before it.
TEST(TagDistribution, ReassignedLikeFresh) {
    // The lengths go 5, 2, 0, 3, so the distribution both shrinks and grows again.
    const std::vector<std::vector<double>> sums = {{1.0, -2.0, 0.5, 3.0, -700.0}, {0.25, 0.25}, {}, {-1.0, 2.0, 0.0}};
    TagDistribution reused;
    for (const std::vector<double>& s : sums) {
        reused.Assign(s);
        TagDistribution fresh;
        fresh.Assign(s);
        ASSERT_EQ(reused.Size(), static_cast<int>(s.size()));
        // The loop takes in one id on either side. After the second set, id 2 is outside although
        // it was a tag in the first, so an old value there would show.
        for (int t = -1; t <= reused.Size(); ++t) EXPECT_EQ(reused.LogProb(t), fresh.LogProb(t)) << t;
    }
}

}  // namespace
}  // namespace tarnel::detail
