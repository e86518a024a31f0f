/*
 * Checks the window search's building blocks on hand-made states, then the segmenter on whole
 * sentences. Window and State build the inputs, and Survivors runs RecombineAndPrune and reports
 * which states are left, in order. The last test writes an ME model and an LM that disagree about
 * one sentence, so that the weight between them decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "SegSearchOracle.h"

using namespace ChineseTest;

namespace {

SegWindow Window(std::initializer_list<int> items) {
    SegWindow w;
    for (int i : items) w.Push(i);
    return w;
}

// The prev field serves as a label here: a score of -0.5 gives 5 and -1.0 gives 10. The null alt
// does no harm, since recombination looks only at tags and scores.
SegState State(std::initializer_list<int> tags, double score) {
    SegState s;
    s.alt = nullptr;
    s.tags = Window(tags);
    s.words = Window(tags);
    s.prev = static_cast<int>(score * -10);
    s.score = score;
    return s;
}

TEST(SegSearch, WindowComparisons) {
    struct Case {
        SegWindow a;
        SegWindow b;
        bool merge;
        bool equal;
    };
    const Case cases[] = {
        {Window({0, 1}), Window({2, 1}), true, false},
        {Window({0, 1}), Window({0, 1}), true, true},
        {Window({0, 1}), Window({0, 2}), false, false},
        {Window({4}), Window({5}), true, false},
        {Window({}), Window({}), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckMerge(c.a, c.b), c.merge);
        EXPECT_EQ(CheckEqual(c.a, c.b), c.equal);
    }
    // Each comparison of unequal sizes writes its own message, so two calls must leave exactly two
    // lines.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CheckMerge(Window({1}), Window({0, 1})));
    EXPECT_FALSE(CheckEqual(Window({1}), Window({0, 1})));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The size of context are not the same!\nThe size of context are not the same!\n");
}

// Survivors as their prev fields (which the cases set to -10 x score).
std::vector<int> Survivors(std::vector<SegState> states) {
    RecombineAndPrune(states);
    std::vector<int> ids;
    for (const SegState& s : states) ids.push_back(s.prev);
    return ids;
}

TEST(SegSearch, RecombinationKeepsTheBetterOfEqualFutures) {
    struct Case {
        std::vector<SegState> states;
        std::vector<int> survivors;
    };
    // In the third case the first state differs in future from the second but loses to the third,
    // -3.0 against -1.0. The others stay, sorted as -0.5 and -1.0, hence {5, 10}.
    const Case cases[] = {
        // Same current tag: the better one stays, wherever the loser stands.
        {{State({0, 1}, -1.0), State({2, 1}, -2.0)}, {10}},
        {{State({0, 1}, -2.0), State({2, 1}, -1.0)}, {10}},
        {{State({0, 1}, -3.0), State({3, 0}, -0.5), State({2, 1}, -1.0)}, {5, 10}},
        // Exact tie: both stay when the previous tags differ, the later goes when all agree.
        {{State({0, 1}, -1.0), State({2, 1}, -1.0)}, {10, 10}},
        {{State({0, 1}, -1.0), State({0, 1}, -1.0), State({3, 2}, -0.2)}, {2, 10}},
        // Different futures are sorted, best first.
        {{State({0, 1}, -3.0), State({0, 2}, -1.0), State({0, 3}, -2.0)}, {10, 20, 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(Survivors(c.states), c.survivors);
}

TEST(SegSearch, PruningKeepsTheTwentyBest) {
    std::vector<SegState> states;
    // The last two tags, i / 5 and i % 5, differ for each of the 25 states, so none recombine and
    // only the beam removes any. State 0 comes first but gets the worst score, -2.5, so a cut made
    // before sorting would wrongly keep it.
    for (int i = 0; i < 25; ++i) states.push_back(State({0, i / 5, i % 5}, -0.1 * (i % 25 == 0 ? 25 : i)));
    std::vector<int> survivors = Survivors(states);
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(survivors, expected);
}

TEST(SegSearch, SegmentsWholeSentences) {
    LoadedSegmenter seg;
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + kGuo + kRen + kMin, kZhong + kGuo + " " + kRen + kMin + " "},
        {kZhong, kZhong + " "},
        {"12345", "12345 "},
        {"abc" + kComma, "abc " + kComma + " "},
        {"ab" + kComma, "a b " + kComma + " "},
    };
    for (const auto& c : cases) EXPECT_EQ(seg.Segment(c.first), c.second) << c.first;
}

void WriteSinglesModel(const std::string& path) {
    WriteMeModel(path, {"B", "E", "M", "S"}, {{"2/" + kRen, {{"S", 3.0}}}, {"2/" + kMin, {{"S", 3.0}}}});
}

// The LM favours the joined word: -0.5 for B, -0.01 for the bigram and -1.0 for the end make
// -1.51, while two single characters cost -3.0 - 3.0 - 1.0 = -7.0. WriteSinglesModel pulls the
// other way, towards S.
void WriteWordLm(const std::string& path) {
    WriteArpa(path,
              {{-1.0, "<unk>", ""},
               {-99, "<s>", "0"},
               {-1.0, "</s>", ""},
               {-0.5, kRen + "/B", "0"},
               {-0.5, kMin + "/E", "0"},
               {-3.0, kRen + "/S", "0"},
               {-3.0, kMin + "/S", "0"}},
              {{-0.01, kRen + "/B " + kMin + "/E", ""}});
}

TEST(SegSearch, AlphaWeighsTheLmAgainstTheMeModel) {
    LoadedSegmenter seg(WriteSinglesModel, WriteWordLm);
    const std::string sentence = kRen + kMin;
    EXPECT_EQ(seg.Segment(sentence), kRen + " " + kMin + " ");
    tarnel::detail::Segmentor meOnly(seg.score, 0.0);
    EXPECT_EQ(Segment(meOnly, sentence), kRen + " " + kMin + " ");
    // At alpha 1.0 the ME score has weight 0, so the LM's joined word wins.
    tarnel::detail::Segmentor lmOnly(seg.score, 1.0);
    EXPECT_EQ(Segment(lmOnly, sentence), kRen + kMin + " ");
}

}  // namespace
