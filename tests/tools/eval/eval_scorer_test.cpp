/*
 * Exercises the scoring classes directly, one line of text at a time. SegmentationScorer compares
 * words by their span in the text with white space removed, and their tags only when asked;
 * TagAccuracyScorer needs identical words and compares their tags. TrainingWords supplies the
 * known vocabulary from a file, and the test hands it to the segmentation scorer before scoring.
 * Both scorers refuse a line whose texts do not match and leave their counts alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EvalTestText.h"
#include "SegmentationScorer.h"
#include "TagAccuracyScorer.h"
#include "TrainingWords.h"

namespace tarnel::detail {
namespace {

struct SpanCase {
    const char* what;
    bool tagged;
    bool wideSpaces;
    const char* gold;
    const char* system;
    long long goldWords, systemWords, correct;
};

TEST(EvalScorerTest, WordsMatchBySpan) {
    // In the merge case gold covers bytes 0-4, 4-8 and 8-12 and the system 0-4 and 4-12, so 1 span
    // agrees. In the English case can't spans 1-6 where gold has 1-3 and 3-6, and go. spans 6-9
    // where gold has 6-8 and 8-9, which leaves only I.
    const SpanCase cases[] = {
        {"same words, trailing space", false, true, ZHONG GUO " " REN MIN, ZHONG GUO " " REN MIN " ", 2, 2, 2},
        {"all boundaries wrong", false, true, ZHONG GUO " " REN MIN, ZHONG " " GUO REN " " MIN, 2, 3, 0},
        {"one merge", false, true, ZHONG GUO " " REN MIN " " YIN HANG, ZHONG GUO " " REN MIN YIN HANG, 3, 2, 1},
        {"wide space separates", false, true, ZHONG GUO WIDE_SPACE REN MIN, ZHONG GUO " " REN MIN, 2, 2, 2},
        {"wide space word vanishes", false, true, ZHONG GUO " " WIDE_SPACE " " REN MIN, ZHONG GUO " " REN MIN, 2, 2,
         2},
        {"tags must agree", true, true, ZHONG GUO "/ns " REN MIN "/n", ZHONG GUO "/ns " REN MIN "/v", 2, 2, 1},
        {"tag split at the last slash", true, false, "1/2/m a/x", "1/2/m a/y", 2, 2, 1},
        {"English tokens", false, false, "I ca n't go .", "I can't go.", 5, 3, 1},
        {"empty lines", false, true, "", "  ", 0, 0, 0},
    };
    for (const SpanCase& c : cases) {
        SegmentationScorer scorer({c.tagged, c.wideSpaces, false});
        ASSERT_TRUE(scorer.ScoreLine(c.gold, c.system)) << c.what;
        EXPECT_EQ(scorer.Words().Gold(), c.goldWords) << c.what;
        EXPECT_EQ(scorer.Words().System(), c.systemWords) << c.what;
        EXPECT_EQ(scorer.Words().Correct(), c.correct) << c.what;
    }
}

TEST(EvalScorerTest, FiguresFromCounts) {
    SegmentationScorer scorer({false, true, false});
    ASSERT_TRUE(scorer.ScoreLine(ZHONG GUO " " REN MIN " " YIN HANG, ZHONG GUO " " REN MIN YIN HANG));
    // 1 of 2 system words and 1 of 3 gold words are right, so F1 is 2 x (1/2 x 1/3) / (1/2 + 1/3)
    // = 0.4.
    EXPECT_DOUBLE_EQ(scorer.Words().Precision(), 0.5);
    EXPECT_DOUBLE_EQ(scorer.Words().Recall(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(scorer.Words().F1(), 0.4);
    SegmentationScorer empty({false, true, false});
    // With no line scored the figure is 0, not the result of a division by zero.
    EXPECT_EQ(empty.Words().F1(), 0.0);
}

TEST(EvalScorerTest, DifferentTextIsRejected) {
    SegmentationScorer scorer({false, true, false});
    EXPECT_FALSE(scorer.ScoreLine(ZHONG GUO, ZHONG HUA));
    EXPECT_FALSE(scorer.ScoreLine(ZHONG GUO, ""));
    // A refused line adds nothing, not even its gold words.
    EXPECT_EQ(scorer.Words().Gold(), 0);
}

TEST(EvalScorerTest, OutOfVocabularyRecallCountsUnknownGoldWords) {
    TrainingWords known;
    // 中国, 人民 and 银 become known; knowing 银 does not make 银行 known.
    ASSERT_TRUE(known.Load(WriteEvalFile("train.seg", ZHONG GUO " " REN MIN "\n" YIN "\n"), false));
    SegmentationScorer scorer({false, true, false});
    scorer.SetKnownWords(&known);
    ASSERT_TRUE(scorer.ScoreLine(ZHONG GUO " " YIN HANG " " HUA, ZHONG GUO " " YIN " " HANG " " HUA));
    EXPECT_EQ(scorer.OutOfVocabulary().Gold(), 2);     // YIN HANG and HUA
    EXPECT_EQ(scorer.OutOfVocabulary().Correct(), 1);  // HUA
}

TEST(EvalScorerTest, TrainingWordsOfTaggedAndPlainFiles) {
    TrainingWords tagged;
    ASSERT_TRUE(tagged.Load(WriteEvalFile("train.pos", ZHONG GUO "/ns " REN MIN "/n\n1/2/m\n"), false));
    EXPECT_TRUE(tagged.Contains(ZHONG GUO));
    // Only the last slash starts the tag, so 1/2/m is the word 1/2.
    EXPECT_TRUE(tagged.Contains("1/2"));
    EXPECT_FALSE(tagged.Contains(ZHONG GUO "/ns"));

    TrainingWords plain;
    ASSERT_TRUE(plain.Load(WriteEvalFile("plain.seg", "km/h " ZHONG GUO "\n"), false));
    // Next to a word without a slash, km/h is kept whole and not read as km tagged h.
    EXPECT_TRUE(plain.Contains("km/h"));
    EXPECT_TRUE(plain.Contains(ZHONG GUO));
    EXPECT_EQ(plain.Size(), 2u);

    // Split at the ideographic space of the encoding, as the scored words are.
    const struct {
        const char* text;
        // Decides which bytes are the ideographic space. 衡 is E8 A1 A1 in UTF-8, so looking for
        // the GBK space A1 A1 there would tear the character apart.
        bool utf8;
        std::vector<std::string> words;
    } wideCases[] = {
        {"平衡　均衡/a 衡/n\n", true, {"平衡", "均衡", "衡"}},
        {"丁衡　高 衡\n", true, {"丁衡", "高", "衡"}},
        {ZHONG GUO WIDE_SPACE REN MIN "/n " YIN "/n\n", false, {ZHONG GUO, REN MIN, YIN}},
        {ZHONG GUO WIDE_SPACE WIDE_SPACE REN MIN "\n", false, {ZHONG GUO, REN MIN}},
    };
    for (const auto& c : wideCases) {
        TrainingWords wide;
        ASSERT_TRUE(wide.Load(WriteEvalFile("wide", c.text), c.utf8));
        // The size rules out extra words, such as fragments of a character; the lookups then show
        // that each expected word is there.
        EXPECT_EQ(wide.Size(), c.words.size()) << c.text;
        for (const std::string& word : c.words) {
            EXPECT_TRUE(wide.Contains(word)) << c.text << ": " << word;
        }
    }

    TrainingWords missing;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.Load(testing::TempDir() + "no-such-training-file", false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot open "), std::string::npos);
}

struct TagCase {
    const char* gold;
    const char* system;
    // The expected return of ScoreLine; when it is false, both counts stay 0 and problem describes
    // the mismatch.
    bool same;
    long long words, correct;
    const char* problem;
};

TEST(EvalScorerTest, TagAccuracyNeedsTheSameWords) {
    const TagCase cases[] = {
        {"a/DT dog/NN ./.", "a/DT dog/VB ./. ", true, 3, 2, ""},
        {"1/2/CD", "1/2/CD", true, 1, 1, ""},
        {"a/DT dog/NN", "a/DT", false, 0, 0, "gold has 2 words, system 1"},
        {"a/DT dog/NN", "a/DT cat/NN", false, 0, 0, "word 2 differs: gold \"dog\", system \"cat\""},
    };
    for (const TagCase& c : cases) {
        TagAccuracyScorer scorer;
        std::string problem;
        EXPECT_EQ(scorer.ScoreLine(c.gold, c.system, problem), c.same) << c.gold;
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(scorer.Tags().Gold(), c.words);
        EXPECT_EQ(scorer.Tags().Correct(), c.correct);
    }
}

}  // namespace
}  // namespace tarnel::detail
