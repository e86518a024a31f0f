/*
 * Checks the maximum entropy trainer against results known by other means: a solved toy problem,
 * finite differences, a second thread count and the engine's own evaluation of the written model.
 * Each test fills an EventSet, builds a MeTrainer on it and then either calls Evaluate at chosen
 * weights or runs Train and looks at the distribution, weights or model file. Tags and events are
 * addressed by index in the order in which the EventSet first saw them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EventSet.h"
#include "MeTrainer.h"
#include "TrainTestFiles.h"
#include "model/MeEval.h"
#include "model/MeModel.h"

namespace tarnel::detail {
namespace {

// The Gaussian variance is the one setting the tests vary here; a test that needs an L1 penalty or
// a thread count sets it on the returned options.
MeTrainerOptions QuietOptions(double sigma2) {
    MeTrainerOptions options;
    options.l2Sigma2 = sigma2;
    options.progress = false;
    options.maxIterations = 500;
    return options;
}

// Equal events are merged by the EventSet, so this makes one stored event whose count is raised by
// times.
void AddTimes(EventSet& events, const EventSet::FeatureTexts& features, const std::string& tag, int times) {
    for (int i = 0; i < times; ++i) {
        events.Add(features, tag);
    }
}

// Three X and one Y on the same feature: by symmetry wX = -wY = w with
// 4 sigmoid(2w) - 3 + w / sigma2 = 0, solved here by bisection.
double ToyProbabilityOfX(double sigma2) {
    // The residual grows with w, is 4 / 2 - 3 = -1 at w = 0 and is above zero at 10, so the root
    // lies in between. 200 halvings narrow the interval to the limit of a double.
    double low = 0.0;
    double high = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double w = 0.5 * (low + high);
        const double residual = 4.0 / (1.0 + std::exp(-2.0 * w)) - 3.0 + w / sigma2;
        (residual > 0.0 ? high : low) = w;
    }
    // low + high is 2w, the difference between the weights of X and Y, so this is the probability
    // of X.
    return 1.0 / (1.0 + std::exp(-(low + high)));
}

TEST(MeTrainerTest, GaussianPriorReachesTheKnownOptimum) {
    const double variances[] = {0.25, 1.0, 1e6};
    for (double sigma2 : variances) {
        EventSet events;
        AddTimes(events, {{"a", 1.0}}, "X", 3);
        AddTimes(events, {{"a", 1.0}}, "Y", 1);
        MeTrainer trainer(events, QuietOptions(sigma2));
        ASSERT_TRUE(trainer.Train());
        std::vector<double> probabilities;
        // X and Y are two stored events with the same feature, so event 0 gives the distribution
        // for both. X was added first and has index 0.
        trainer.Distribution(0, probabilities);
        EXPECT_NEAR(probabilities[0], ToyProbabilityOfX(sigma2), 1e-5) << sigma2;
    }
    // With so wide a prior the penalty almost vanishes, and the result is the plain frequency, 3
    // of 4.
    EXPECT_NEAR(ToyProbabilityOfX(1e6), 0.75, 1e-4);
}

// Events with real values, shared features and a feature seen with one tag only.
void FillMixedEvents(EventSet& events) {
    AddTimes(events, {{"a", 1.0}, {"b", 2.0}}, "X", 2);
    AddTimes(events, {{"a", 3.0}, {"c", 1.0}}, "Y", 1);
    AddTimes(events, {{"b", 1.0}, {"c", 2.0}}, "Z", 3);
    AddTimes(events, {{"a", 1.0}}, "Z", 1);
    AddTimes(events, {{"d", 2.0}, {"b", 1.0}}, "X", 1);
}

TEST(MeTrainerTest, GradientMatchesFiniteDifferences) {
    EventSet events;
    FillMixedEvents(events);
    MeTrainerOptions options = QuietOptions(2.0);
    options.threads = 1;
    MeTrainer trainer(events, options);
    // There is one parameter for each feature and tag seen together, not for every possible pair.
    // Here these are a with X, Y and Z, b with X and Z, c with Y and Z, and d with X: eight.
    const size_t count = trainer.ParameterCount();
    ASSERT_GT(count, 5u);
    // The fixed seed makes a failure repeatable. The gradient must be right at an arbitrary point,
    // not just near the optimum.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> weights(count);
    for (double& weight : weights) {
        weight = uniform(random);
    }
    std::vector<double> gradient(count);
    // Evaluate writes a gradient on every call, so the shifted calls need a buffer of their own to
    // keep the one under test intact.
    std::vector<double> unused(count);
    trainer.Evaluate(weights.data(), gradient.data());
    const double step = 1e-6;
    for (size_t k = 0; k < count; ++k) {
        std::vector<double> shifted = weights;
        shifted[k] = weights[k] + step;
        const double up = trainer.Evaluate(shifted.data(), unused.data());
        shifted[k] = weights[k] - step;
        const double down = trainer.Evaluate(shifted.data(), unused.data());
        // The central difference has an error that shrinks with the square of the step, so at 1e-6
        // mostly rounding remains, well within the tolerance.
        EXPECT_NEAR(gradient[k], (up - down) / (2.0 * step), 1e-6) << k;
    }
}

TEST(MeTrainerTest, ThreadCountDoesNotChangeTheObjective) {
    EventSet events;
    FillMixedEvents(events);
    MeTrainerOptions options = QuietOptions(2.0);
    options.threads = 1;
    MeTrainer single(events, options);
    options.threads = 4;
    MeTrainer several(events, options);
    std::vector<double> weights(single.ParameterCount(), 0.3);
    std::vector<double> gradientSingle(weights.size());
    std::vector<double> gradientSeveral(weights.size());
    // Threads may add the same terms in another order, and floating-point sums then differ in the
    // last bits, so the comparison allows 1e-12.
    EXPECT_NEAR(single.Evaluate(weights.data(), gradientSingle.data()),
                several.Evaluate(weights.data(), gradientSeveral.data()), 1e-12);
    for (size_t k = 0; k < weights.size(); ++k) {
        EXPECT_NEAR(gradientSingle[k], gradientSeveral[k], 1e-12) << k;
    }
}

TEST(MeTrainerTest, WrittenModelReproducesTheTrainerProbabilities) {
    TrainTest::TempDir dir;
    EventSet events;
    FillMixedEvents(events);
    MeTrainer trainer(events, QuietOptions(4.0));
    ASSERT_TRUE(trainer.Train());
    std::string path = dir.File("model.txt");
    ASSERT_TRUE(trainer.WriteModel(path, "toy model"));

    MeModel model;
    model.LoadModel(path);
    ASSERT_EQ(model.GetTagSize(), events.TagCount());
    std::vector<double> probabilities;
    for (size_t e = 0; e < events.EventCount(); ++e) {
        std::vector<std::pair<int, double>> features;
        for (size_t j = events.Starts()[e]; j < events.Starts()[e + 1]; ++j) {
            std::string name = events.FeatureNames()[events.FeatureIds()[j]];
            // The feature id is looked up by name, because the written model has its own numbering
            // and need not share that of the EventSet.
            features.emplace_back(model.GetFeatureId(name), events.Values()[j]);
        }
        trainer.Distribution(e, probabilities);
        for (int tag = 0; tag < events.TagCount(); ++tag) {
            std::string tagName = events.TagNames()[tag];
            // The index must mean the same tag on both sides, as it selects the trainer's
            // probability and the tag the engine evaluates.
            ASSERT_EQ(model.GetTagId(tagName), tag);
            // Eval returns a base 10 logarithm, so a probability of 0.5 compares as about -0.301.
            // The narrow tolerance also demands that the file carry the weights with nearly full
            // double precision.
            EXPECT_NEAR(MeEval::Eval(model, features, tag), std::log10(probabilities[tag]), 1e-12) << e << " " << tag;
        }
    }
}

TEST(MeTrainerTest, ModelFileListsFeaturesTagsAndParameters) {
    TrainTest::TempDir dir;
    EventSet events;
    AddTimes(events, {{"a", 1.0}}, "X", 3);
    AddTimes(events, {{"a", 1.0}, {"b", 1.0}}, "Y", 1);
    MeTrainer trainer(events, QuietOptions(1.0));
    ASSERT_TRUE(trainer.Train());
    const std::string path = dir.File("model.txt");
    ASSERT_TRUE(trainer.WriteModel(path, "title line"));
    const std::vector<std::string> lines = TrainTest::ReadLines(path);
    // After the title come the count and names of the features, then those of the tags. Each
    // feature then has a line with its number of tags and their indexes: "2 0 1" says that a goes
    // with X and Y, "1 1" that b goes with Y alone. The final 3 is the number of weights that
    // follow.
    const std::vector<std::string> head = {"title line", "2", "a", "b", "2", "X", "Y", "2 0 1", "1 1", "3"};
    ASSERT_EQ(lines.size(), head.size() + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    // The weights start at index 10, after the ten head lines, in the order a-X, a-Y, b-Y. Three X
    // against one Y make the first positive and the second negative; b occurs only with Y, so its
    // weight is positive.
    EXPECT_GT(std::stod(lines[10]), 0.0);
    EXPECT_LT(std::stod(lines[11]), 0.0);
    EXPECT_GT(std::stod(lines[12]), 0.0);
}

TEST(MeTrainerTest, StrongL1PenaltyLeavesAnEmptyUniformModel) {
    TrainTest::TempDir dir;
    EventSet events;
    FillMixedEvents(events);
    MeTrainerOptions options = QuietOptions(1.0);
    // No feature's values add up to more than 8 over all events (b: 2 * 2 + 3 * 1 + 1), so no gain
    // in likelihood can outweigh this penalty and all weights stay at zero.
    options.l1 = 1000.0;
    MeTrainer trainer(events, options);
    ASSERT_TRUE(trainer.Train());
    std::string path = dir.File("model.txt");
    ASSERT_TRUE(trainer.WriteModel(path, "sparse"));
    // Features left without a weight are not written, but the tags are, so the file still loads
    // and knows its three outcomes.
    EXPECT_EQ(TrainTest::ReadFile(path), "sparse\n0\n3\nX\nY\nZ\n0\n");
    MeModel model;
    model.LoadModel(path);
    std::vector<std::pair<int, double>> none;
    // With no active feature all three tags are equally likely, and log10(1/3) is -log10(3).
    EXPECT_NEAR(MeEval::Eval(model, none, 1), -std::log10(3.0), 1e-12);
}

TEST(MeTrainerTest, ModerateL1PenaltyKeepsOnlyUsefulWeights) {
    EventSet events;
    // "noise" is as frequent with X as with Y, whatever the other feature.
    AddTimes(events, {{"signal", 1.0}, {"noise", 1.0}}, "X", 20);
    AddTimes(events, {{"other", 1.0}, {"noise", 1.0}}, "Y", 20);
    AddTimes(events, {{"signal", 1.0}}, "X", 20);
    AddTimes(events, {{"other", 1.0}}, "Y", 20);
    MeTrainerOptions options = QuietOptions(1.0);
    options.l1 = 2.0;
    MeTrainer trainer(events, options);
    ASSERT_TRUE(trainer.Train());
    // Parameters: signal-X, noise-X, noise-Y, other-Y.
    const std::vector<double>& weights = trainer.Weights();
    ASSERT_EQ(weights.size(), 4u);
    EXPECT_GT(weights[0], 0.0);
    // L1 sets weights to exactly zero, so exact comparison is right. If p is the probability of
    // the correct tag in both noisy events, the pull on noise-X is 20 - (20p + 20(1 - p)) = 0, and
    // nothing works against the penalty.
    EXPECT_EQ(weights[1], 0.0);
    EXPECT_EQ(weights[2], 0.0);
    EXPECT_GT(weights[3], 0.0);
    std::vector<double> probabilities;
    trainer.Distribution(0, probabilities);
    // Event 0 is signal with noise, so signal alone must carry the decision for X.
    EXPECT_GT(probabilities[0], 0.8);
}

TEST(MeTrainerTest, UnwritableModelPathFails) {
    EventSet events;
    AddTimes(events, {{"a", 1.0}}, "X", 1);
    MeTrainer trainer(events, QuietOptions(1.0));
    testing::internal::CaptureStderr();
    // WriteModel is called without Train, since the path alone must make it fail, with a single
    // message on stderr.
    EXPECT_FALSE(trainer.WriteModel("/nonexistent-dir/model.txt", "t"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write /nonexistent-dir/model.txt\n");
}

}  // namespace
}  // namespace tarnel::detail
