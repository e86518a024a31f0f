/*
 * Checks the tagger from raw text to tagged output, and its search against a general search that
 * serves as the oracle. The fixture loads the shared English test data and chains tokenizer,
 * model, scorer and tagger. The search tests call Viterbi directly on word lists and require the
 * same tag ids as the oracle, first over many short sentences and then over small models built to
 * produce ties and NaN.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngTestData.h"
#include "english/EngToken.h"
#include "model/TagSearchOracle.h"
#include "support/EngineLines.h"

using tarnel::detail::EngPosModel;
using tarnel::detail::EngPosScore;
using tarnel::detail::EngPosTagger;
using tarnel::detail::EngToken;

namespace {

class EngPosTaggerTest : public ::testing::Test {
protected:
    // The order matters: the files must exist before they are loaded, the scorer needs the model,
    // and the tagger takes the tokenizer and the scorer.
    void SetUp() override {
        dir.WriteAllData();
        std::ostringstream progress;
        model.reset(new EngPosModel(dir.Data() + "binaryEngPosModel", dir.Data() + "EngDict", progress));
        tokenizer.reset(new EngToken(dir.Data() + "abbtitle"));
        scorer.reset(new EngPosScore(*model));
        tagger.reset(new EngPosTagger(tokenizer.get(), *scorer, 2));
    }

    std::string Tag(const std::string& input, bool alreadyTokenized) {
        return EngineLines::TokPos(*tagger, input, alreadyTokenized);
    }

    // The tagger is declared last and so destroyed first, before the tokenizer and scorer it was
    // given.
    EngTest::DataDir dir;
    std::unique_ptr<const EngToken> tokenizer;
    std::unique_ptr<const EngPosModel> model;
    std::unique_ptr<EngPosScore> scorer;
    std::unique_ptr<EngPosTagger> tagger;
};

TEST_F(EngPosTaggerTest, TagsSentences) {
    // With alreadyTokenized the text is split at blanks only, so "She's" and "here." stay whole
    // and match their own features. The model prefers NN for run, but its dictionary row allows VB
    // alone. For bad no tag is usable and no word feature exists, so 0/, which favours DT at the
    // sentence start, decides.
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
    // a and b differ only in their oldest tag: they may merge but are not equal. Contexts of
    // different lengths don't merge and are reported on stderr.
    std::deque<int> a = {1, 2};
    std::deque<int> b = {3, 2};
    std::deque<int> c = {1, 2, 3};
    EXPECT_TRUE(TagSearchTest::CheckMerge(a, b));
    EXPECT_FALSE(TagSearchTest::CheckEqual(a, b));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TagSearchTest::CheckMerge(a, c));
    EXPECT_EQ("The size of context are not the same!\n", testing::internal::GetCapturedStderr());
}

// The tagger's search against the general one, on every sequence of up to
// four of the fixture's words, known, rowless and unknown.
TEST_F(EngPosTaggerTest, TagsAsTheGeneralSearch) {
    const std::vector<std::string> vocabulary = {"She", "run", "odd", "bad", "here", "x-1", "Zed", "."};
    TagSearchTest::TagSearchOracle<EngPosScore> oracle(*scorer, 2);
    // Starts from the empty sentence and grows by one length per round: 8 + 64 + 512 + 4096 = 4680
    // sentences besides the empty one.
    std::vector<std::vector<std::string>> sentences = {{}};
    for (size_t begin = 0, length = 1; length <= 4; ++length) {
        // end is taken before the round adds anything, so begin to end covers just the sentences
        // one word shorter.
        const size_t end = sentences.size();
        for (size_t s = begin; s < end; ++s) {
            for (const std::string& word : vocabulary) {
                sentences.push_back(sentences[s]);
                sentences.back().push_back(word);
            }
        }
        begin = end;
    }
    // Index 0 is the empty sentence, which is left out.
    for (size_t s = 1; s < sentences.size(); ++s) {
        std::vector<std::string> words = sentences[s];
        std::vector<int> tags;
        tagger->Viterbi(words, tags);
        EXPECT_EQ(tags, oracle.Tags(words)) << s;
    }
}

// The search skips the candidates that cannot win; with exact ties, and
// with sums that make every score NaN after some tags, it still tags as the
// general search.
TEST(EngPosTaggerSearch, TagsAsTheGeneralSearchWithTiesAndNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    // Without features all three tags tie everywhere. In the second model 2/w has value 2, so A's
    // sum is 200 and the others' shares vanish in rounding. In the third, B and C tie after A.
    const std::vector<std::vector<EngTest::Feature>> models = {
        {},
        // After v every tag ties; w is A with a probability of exactly 1.
        {{"2/w", {{0, 100.0}}}},
        {{"2/w", {{0, 1.0}}}, {"0/A", {{1, 1.0}, {2, 1.0}}}},
        {{"2/w", {{1, 1.0}}}, {"0/B", {{0, inf}, {1, -inf}}}, {"0/C", {{2, 3.0}}}},
    };
    const std::vector<std::string> vocabulary = {"w", "v"};
    for (size_t m = 0; m < models.size(); ++m) {
        EngTest::DataDir dir;
        dir.WriteData("model", EngTest::ModelText({"A", "B", "C"}, models[m]));
        dir.WriteData("dict", "0\n");
        std::ostringstream progress;
        const EngPosModel model(dir.Data() + "model", dir.Data() + "dict", progress);
        EngPosScore scorer(model);
        // No tokenizer is needed, since Viterbi gets words that are already split.
        EngPosTagger tagger(nullptr, scorer, 2);
        TagSearchTest::TagSearchOracle<EngPosScore> oracle(scorer, 2);
        // Runs through all 16 sentences of four words: bit k of code picks word k, 0 for w and 1
        // for v. Code 5 gives v w v w.
        for (int code = 0; code < 2 * 2 * 2 * 2; ++code) {
            std::vector<std::string> words;
            for (int k = 0; k < 4; ++k) words.push_back(vocabulary[(code >> k) & 1]);
            std::vector<int> tags;
            tagger.Viterbi(words, tags);
            EXPECT_EQ(tags, oracle.Tags(words)) << "model " << m << " code " << code;
        }
    }
}

}  // namespace
