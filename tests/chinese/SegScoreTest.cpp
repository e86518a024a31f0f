/*
 * Checks the two scores that feed the segmenter's search: the logarithms of tag probabilities for
 * a character in its window, and the language model's scores for pairs of tokens. BuildFeatures is
 * tested on its own first. ReferenceMeScores then serves as the yardstick for the scorer's own
 * MeScores, over a separately loaded copy of the model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "SegSearchOracle.h"
#include "chinese/SegScore.h"
#include "support/LoadFault.h"

using namespace ChineseTest;
using tarnel::detail::SegScore;

namespace {

struct FeatureCase {
    std::string prev;
    std::string cur;
    std::string next;
    std::vector<std::string> texts;
};

TEST(SegScore, BuildFeaturesGivesTheTenWindowFeatures) {
    LoadedSegmenter seg;
    // Texts 4 to 6 join two characters without a slash. Text 7 is 1 for the comma, and 8 lists the
    // classes of the three characters: 7, kYi and kNian give "014". In 9 and 10 the name
    // characters show: kZhang turns the first digit to 0 and kSi the last to 1.
    const FeatureCase cases[] = {
        {"B_0", kZhong, "E_0",
         {"1/B_0", "2/" + kZhong, "3/E_0", "4/B_0" + kZhong, "5/" + kZhong + "E_0", "6/B_0E_0", "7/0", "8/555",
          "9/555", "10/000"}},
        {kZhong, "q", kGuo,
         {"1/" + kZhong, "2/q", "3/" + kGuo, "4/" + kZhong + "q", "5/q" + kGuo, "6/" + kZhong + kGuo, "7/0",
          "8/535", "9/555", "10/000"}},
        {kZhang, kComma, kSi,
         {"1/" + kZhang, "2/" + kComma, "3/" + kSi, "4/" + kZhang + kComma, "5/" + kComma + kSi,
          "6/" + kZhang + kSi, "7/1", "8/555", "9/055", "10/001"}},
        {"7", kYi, kNian,
         {"1/7", "2/" + kYi, "3/" + kNian, "4/7" + kYi, "5/" + kYi + kNian, "6/7" + kNian, "7/0", "8/014",
          "9/555", "10/000"}},
    };
    // The current character counts 2 and its pairs with a neighbour 3. Text 6 leaves it out and
    // counts 1.
    const double values[] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // Stale entries show that the list is replaced and not extended.
    SegScore::NamedValues features(3, {"stale", 9.0});
    for (const FeatureCase& c : cases) {
        SegScore::BuildFeatures(&seg.charType, c.prev, c.cur, c.next, features);
        ASSERT_EQ(features.size(), 10u);
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(features[i].first, c.texts[i]);
            EXPECT_EQ(features[i].second, values[i]);
        }
    }
}

// The search's scores are eval_all's numbers over BuildFeatures' texts.
TEST(SegScore, MeScoresAreLogProbabilitiesInTagOrder) {
    LoadedSegmenter seg;
    tarnel::detail::MeModel model;
    model.LoadModel(seg.modelPath);
    const SegScore::NamedValues result = ReferenceMeScores(&seg.charType, model, "B_0", kZhong, "E_0");
    ASSERT_EQ(result.size(), 4u);
    double total = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result[i].first, std::string(1, "BEMS"[i]));
        // Scores are logarithms to base 10, so raising 10 to each must give probabilities that add
        // up to 1.
        total += std::pow(10.0, result[i].second);
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_GT(result[0].second, result[3].second);

    const std::vector<std::string> chars = {kZhong, "q", kGuo, kComma, kZhang};
    std::vector<double> scores;
    seg.score.MeScores(chars, 0, chars.size(), scores);
    ASSERT_EQ(scores.size(), 4 * chars.size());
    // The scores lie flat, four per character in the order B, E, M, S: tag M of the third
    // character is at 4 * 2 + 2 = 10. Beyond either end of the sentence, B_0 and E_0 act as
    // neighbours.
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string prev = i > 0 ? chars[i - 1] : "B_0";
        const std::string next = i + 1 < chars.size() ? chars[i + 1] : "E_0";
        const SegScore::NamedValues reference = ReferenceMeScores(&seg.charType, model, prev, chars[i], next);
        for (size_t t = 0; t < 4; ++t) EXPECT_EQ(scores[4 * i + t], reference[t].second) << i << " " << t;
    }
}

TEST(SegScore, LmScoreChargesUnknownTokens) {
    LoadedSegmenter seg;
    const int bos = seg.model.GetSenBIndex();
    const int unk = seg.model.GetWordIndex("nothing/B");
    const int zhongB = seg.model.GetWordIndex(kZhong + "/B");
    const int guoE = seg.model.GetWordIndex(kGuo + "/E");
    EXPECT_EQ(bos, 2);
    EXPECT_EQ(seg.model.GetSenEIndex(), 3);
    EXPECT_EQ(unk, 1);
    EXPECT_GT(zhongB, 3);
    // Cell 1 (bos, unk): back-off of <s> plus the <unk> unigram, then the
    // penalty; cell 4 (zhongB, guoE) is stored. The others are not asked.
    tarnel::detail::BigramGrid grid = {{bos, zhongB, bos, bos}, {guoE, unk, guoE, guoE}, (1u << 1) | (1u << 4)};
    std::vector<double> scores;
    seg.score.GetScores({grid}, scores);
    // The result has room for the whole grid, but only cells named in the mask may be relied on.
    ASSERT_EQ(scores.size(), tarnel::detail::BigramGrid::kCells);
    EXPECT_DOUBLE_EQ(scores[4], -0.1);
    // Back-off -0.2, unigram -1.0 and penalty -2.0 add up to -3.2.
    EXPECT_DOUBLE_EQ(scores[1], -0.2 - 1.0 - 2.0);
}

TEST(SegScore, LoadFailsWithoutTheMeModel) {
    TempDir dir;
    // With the language model in place, the fault can only come from the missing ME model.
    WriteSegLm(dir.File("lm"));
    tarnel::detail::CharType charType;
    std::string lm = dir.File("lm");
    std::string model = dir.File("missing");
    std::ostringstream progress;
    EXPECT_EQ(tarnel::detail::LoadFault([&] { tarnel::detail::SegModel loaded(lm, model, charType, progress); }),
              "\nCan not open the ME model File: " + model + "\n");
    EXPECT_EQ(progress.str(), "Segmentor Initializing ... ");
}

}  // namespace
