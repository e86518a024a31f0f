/*
 * Checks a bigram model with discounted counts and back-off against hand-worked values, against
 * the rule that probabilities sum to one, and against the runtime loader. The model tests feed
 * sentences split at white space to an estimator, estimate once, then query probabilities or write
 * the model as ARPA text. Order matters: the sentences go in first and Estimate must succeed
 * before a query or a written file means anything. The failure tests check both the returned false
 * and the exact message on stderr.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NgramEstimator.h"
#include "model/Ngram.h"
#include "model/Vocab.h"

namespace tarnel::detail {
namespace {

std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The expectation records a failure but does not stop, so the caller still gets an estimator back;
// the fatal ASSERT form cannot be used in a function that returns a value.
NgramEstimator Estimated(const std::vector<std::string>& sentences) {
    NgramEstimator estimator;
    for (const std::string& sentence : sentences) {
        estimator.AddSentence(Split(sentence));
    }
    EXPECT_TRUE(estimator.Estimate());
    return estimator;
}

struct DiscountCase {
    // How many n-grams were seen exactly once, twice, three and four times.
    long long n1, n2, n3, n4;
    double one, two, threePlus;
};

TEST(LmEstimatorTest, DiscountsFollowCountOfCounts) {
    const DiscountCase cases[] = {
        {10, 5, 3, 2, 0.5, 1.1, 3.0 - 4.0 / 3.0},  // Y = 1/2
        {2, 2, 1, 0, 1.0 / 3.0, 1.5, 3.0},        // no fourfold counts: D3+ = 3
        {1, 100, 50, 10, 0.1, 2.0 - 1.5 / 201.0, 3.0 - 0.8 / 201.0},  // D1 clamped
        {4, 2, 0, 0, 0.5, 2.0, 2.0},              // no threefold counts: D3+ = D2
        {0, 3, 2, 1, 0.5, 1.0, 1.5},              // no singletons: fallback
        {3, 0, 0, 0, 0.5, 1.0, 1.5},              // no doubletons: fallback
    };
    for (const DiscountCase& c : cases) {
        // With Y = n1 / (n1 + 2 n2) the expected discounts are 1 - 2Y n2/n1, 2 - 3Y n3/n2 and 3 -
        // 4Y n4/n3. For 10, 5, 3, 2 that gives Y = 0.5, then 1 - 0.5 = 0.5 and 2 - 0.9 = 1.1. In
        // the third row the first formula yields only 1/201, which is raised to 0.1.
        const NgramEstimator::Discounts d = NgramEstimator::ComputeDiscounts(c.n1, c.n2, c.n3, c.n4);
        EXPECT_NEAR(d.one, c.one, 1e-12) << c.n1 << " " << c.n2;
        EXPECT_NEAR(d.two, c.two, 1e-12) << c.n1 << " " << c.n2;
        EXPECT_NEAR(d.threePlus, c.threePlus, 1e-12) << c.n1 << " " << c.n2;
    }
}

// Bigrams: <s> a 3, a b 2, b </s> 2, a c 1, c </s> 1, so D = 1/3, 1.5, 3.
// Continuation counts: a 1, b 1, c 1, </s> 2, so unigram D1 = 0.6, D2 = 2,
// the uniform weight is (3 * 0.6 + 2) / 5 = 0.76 over five predicted words.
TEST(LmEstimatorTest, SmallCorpusGivesHandComputedProbabilities) {
    const NgramEstimator lm = Estimated({"a b", "a b", "a c"});
    EXPECT_NEAR(lm.BigramDiscounts().one, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(lm.BigramDiscounts().two, 1.5, 1e-12);
    EXPECT_NEAR(lm.UnigramDiscounts().one, 0.6, 1e-12);

    // "a" has one distinct predecessor, so it gets (1 - 0.6) / 5 = 0.08 plus the uniform part 0.76
    // / 5 = 0.152, together 0.232. For "</s>" the discount of 2 takes the whole count and leaves
    // just the uniform part.
    EXPECT_NEAR(lm.UnigramProb("a"), 0.4 / 5 + 0.152, 1e-12);
    EXPECT_NEAR(lm.UnigramProb("</s>"), 0.152, 1e-12);
    EXPECT_NEAR(lm.UnigramProb("<unk>"), 0.152, 1e-12);
    EXPECT_NEAR(lm.UnigramProb("never-seen"), 0.152, 1e-12);
    // The sentence start is not a predicted word, so it must hold no mass, or the predicted words
    // could not sum to one.
    EXPECT_EQ(lm.UnigramProb("<s>"), 0.0);

    // The mass freed after "a": its pairs seen twice and once give up 1.5 and 1/3 of three
    // occurrences, about 0.611.
    const double backoffA = (1.5 + 1.0 / 3.0) / 3.0;
    EXPECT_NEAR(lm.BigramProb("a", "b"), 0.5 / 3.0 + backoffA * 0.232, 1e-12);
    EXPECT_NEAR(lm.BigramProb("a", "c"), (2.0 / 3.0) / 3.0 + backoffA * 0.232, 1e-12);
    EXPECT_NEAR(lm.BigramProb("a", "</s>"), backoffA * 0.152, 1e-12);
    // D3+ = 3 takes the whole count of "<s> a": only the lower order is left.
    EXPECT_NEAR(lm.BigramProb("<s>", "a"), 0.232, 1e-12);
    // A context that never preceded anything falls back to the unigrams.
    EXPECT_NEAR(lm.BigramProb("</s>", "b"), 0.232, 1e-12);
    EXPECT_NEAR(lm.BigramProb("never-seen", "b"), 0.232, 1e-12);
}

TEST(LmEstimatorTest, EveryDistributionSumsToOne) {
    std::vector<std::string> sentences;
    unsigned state = 7;
    // A fixed seed and unsigned wraparound give the same corpus on each run: 300 sentences of 1 to
    // 9 words drawn from w0 to w39. The high bits are used because the low bits of such a
    // generator repeat quickly.
    for (int s = 0; s < 300; ++s) {
        std::string sentence;
        const int length = 1 + s % 9;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            sentence += "w" + std::to_string((state >> 16) % 40) + " ";
        }
        sentences.push_back(sentence);
    }
    const NgramEstimator lm = Estimated(sentences);
    const std::vector<std::string> words = lm.PredictedWords();
    ASSERT_EQ(words.size(), 42u);  // 40 tokens, "</s>" and "<unk>"

    double unigramSum = 0.0;
    for (const std::string& word : words) {
        unigramSum += lm.UnigramProb(word);
    }
    EXPECT_NEAR(unigramSum, 1.0, 1e-9);

    // "<s>" is a context but not a prediction. "</s>" and "<unk>" precede nothing in this corpus,
    // so their sums rest on the unigrams alone.
    std::vector<std::string> contexts = words;
    contexts.push_back("<s>");
    for (const std::string& context : contexts) {
        double sum = 0.0;
        for (const std::string& word : words) {
            const double p = lm.BigramProb(context, word);
            EXPECT_GT(p, 0.0) << context << " " << word;
            sum += p;
        }
        EXPECT_NEAR(sum, 1.0, 1e-9) << context;
    }
}

TEST(LmEstimatorTest, NothingCountedFailsToEstimate) {
    NgramEstimator estimator;
    // An empty sentence must count as nothing, not as a start followed by an end.
    estimator.AddSentence({});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(estimator.Estimate());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No tokens to estimate a language model from\n");
}

TEST(LmEstimatorTest, UnwritableOutputIsReported) {
    const NgramEstimator lm = Estimated({"a b"});
    const std::string path = testing::TempDir() + "no-such-dir/lm.arpa";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lm.WriteArpa(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write " + path + "\n");
}

TEST(LmEstimatorTest, ArpaListsEveryUnigramAndSeenBigram) {
    const NgramEstimator lm = Estimated({"a b", "a b", "a c"});
    const std::string path = testing::TempDir() + "lm_estimator_small.arpa";
    ASSERT_TRUE(lm.WriteArpa(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::remove(path.c_str());
    // Figures are base-10 logarithms: log10 0.232 = -0.634512 and log10 0.152 = -0.818156. The
    // third column is the back-off weight, for "b" log10(1.5 / 2) = -0.124939; "</s>" and "<unk>"
    // start no bigram and have none. -99 stands for the zero probability of "<s>".
    const std::string expected =
        "\n\\data\\\nngram 1=6\nngram 2=5\n"
        "\n\\1-grams:\n"
        "-99\t<s>\t0.000000\n"
        "-0.818156\t</s>\n"
        "-0.818156\t<unk>\n"
        "-0.634512\ta\t-0.213880\n"
        "-0.634512\tb\t-0.124939\n"
        "-0.634512\tc\t-0.477121\n"
        "\n\\2-grams:\n"
        "-0.634512\t<s> a\n"
        "-0.510823\ta b\n"
        "-0.438899\ta c\n"
        "-0.438899\tb </s>\n"
        "-0.144279\tc </s>\n"
        "\n\\end\\\n";
    EXPECT_EQ(text.str(), expected);
}

// The back-off form, read by the runtime loader, answers every query with
// the interpolated probability, and loads without a warning.
TEST(LmEstimatorTest, RuntimeLoaderReproducesTheModel) {
    const NgramEstimator lm = Estimated({"a b c", "a b", "b c c a", "c", "a a b"});
    const std::string path = testing::TempDir() + "lm_estimator_runtime.arpa";
    ASSERT_TRUE(lm.WriteArpa(path));
    Vocab vocab;
    Ngram runtime(&vocab, 2);
    std::ostringstream warnings;
    runtime.ReadFile(path.c_str(), warnings);
    EXPECT_EQ(warnings.str(), "");
    std::remove(path.c_str());

    std::vector<std::string> contexts = lm.PredictedWords();
    contexts.push_back("<s>");
    for (const std::string& context : contexts) {
        for (const std::string& word : lm.PredictedWords()) {
            const std::vector<int> bigram = {vocab.Indices().at(context), vocab.Indices().at(word)};
            // The file holds six decimals, so a backed-off answer adds two figures that are each
            // up to 5e-7 off; the tolerance leaves room for that and for float rounding.
            EXPECT_NEAR(runtime.WordProb(bigram), std::log10(lm.BigramProb(context, word)), 2e-6)
                << context << " " << word;
        }
    }
}

}  // namespace
}  // namespace tarnel::detail
