#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngTestData.h"
#include "english/EngToken.h"

using Tarnel::EngPosScore;
using Tarnel::EngPosTagger;
using Tarnel::EngToken;

namespace {

class EngPosTaggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.WriteAllData();
        testing::internal::CaptureStderr();
        const bool scorerReady = scorer.Initialize(dir.Data() + "binaryEngPosModel", dir.Data() + "EngDict");
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(scorerReady);
        ASSERT_TRUE(tokenizer.Initialize(dir.Data()));
        ASSERT_TRUE(tagger.Initialize(&tokenizer, &scorer));
    }

    std::string Tag(std::string input, bool alreadyTokenized) {
        std::string output = "stale";
        tagger.TagSentence(input, output, alreadyTokenized);
        return output;
    }

    EngTest::DataDir dir;
    EngToken tokenizer;
    EngPosScore scorer;
    EngPosTagger tagger{2};
};

TEST_F(EngPosTaggerTest, TagsSentences) {
    const struct {
        const char* input;
        bool alreadyTokenized;
        const char* expected;
    } cases[] = {
        {"She's here.", false, "She/PRP 's/VB here/RB ./. "},
        {"She's here.", true, "She's/PRP here./RB "},
        // odd has an empty dictionary row and may take any tag; run may take only VB.
        {"odd run", true, "odd/NN run/VB "},
        {"bad", true, "bad/DT "},
        {"\v\f", false, ""},
        {"\v\f", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, Tag(c.input, c.alreadyTokenized)) << c.input;
}

TEST_F(EngPosTaggerTest, ComparesContexts) {
    std::deque<int> a = {1, 2};
    std::deque<int> b = {3, 2};
    std::deque<int> c = {1, 2, 3};
    EXPECT_TRUE(tagger.CheckMerge(a, b));
    EXPECT_FALSE(tagger.CheckEqual(a, b));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tagger.CheckMerge(a, c));
    EXPECT_EQ("The size of context are not the same!\n", testing::internal::GetCapturedStderr());
}

}  // namespace
