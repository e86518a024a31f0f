/*
 * Checks the probabilities that Ngram gives for word sequences, mostly where a sequence is not
 * listed and the model must back off. Each test loads a small ARPA text through the fixture, then
 * asks by word index or by words turned into indices. Expected values are written as sums of the
 * weights and probabilities in the text, so the path of the back-off can be read from them.
 */
#include <gtest/gtest.h>

#include <iostream>

#include <limits>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "support/VocabIndices.h"

namespace tarnel::detail {
namespace {

const double kInf = std::numeric_limits<double>::infinity();

const char* const kBigrams =
    "\\data\\\nngram 1=4\nngram 2=3\n\n"
    "\\1-grams:\n-1.0 <s> -0.5\n-2.0 a -0.3\n-1.5 b\n-3.0 c\n\n"
    "\\2-grams:\n-0.4 <s> a\n-0.6 a b\n-99 b c\n\\end\\\n";

const char* const kTrigrams =
    "\\data\\\nngram 1=3\nngram 2=3\nngram 3=1\n\n"
    "\\1-grams:\n-1.0 a -0.1\n-2.0 b -0.2\n-3.0 w\n\n"
    "\\2-grams:\n-0.5 a b -0.7\n-0.9 b w\n-0.8 b a\n\n"
    "\\3-grams:\n-0.05 a b a\n\\end\\\n";

// The value of a word with neither a unigram nor an "<unk>" unigram.
const double kFloor = -6.69705;

// The last index is the word asked about; those before it are its history, oldest first.
struct Lookup {
    std::vector<int> ngram;
    double prob;
};

void ExpectLookups(Ngram& model, const std::vector<Lookup>& lookups) {
    for (const Lookup& q : lookups) {
        EXPECT_DOUBLE_EQ(model.WordProb(q.ngram), q.prob) << ::testing::PrintToString(q.ngram);
    }
}

class NgramProbTest : public ::testing::Test {
protected:
    // The returned model belongs to the fixture and lasts until the next Load replaces it.
    Ngram& Load(const char* arpa, int order) {
        const std::string path = dir.File("lm.arpa");
        Testing::WriteFile(path, arpa);
        lm.reset(new Ngram(&vocab, order));
        lm->LoadFile(path.c_str(), std::cerr);
        return *lm;
    }

    int Index(const std::string& word) { return vocab.Indices().at(word); }

    Testing::TempDir dir;
    Vocab vocab;
    std::unique_ptr<Ngram> lm;
};

TEST_F(NgramProbTest, BigramBackOff) {
    Ngram& model = Load(kBigrams, 2);
    const int s = Index("<s>"), a = Index("a"), b = Index("b"), c = Index("c");
    // "a c" is not listed, so the weight of "a" is added to the unigram "c": -0.3 + -3.0 = -3.3.
    // "c" has no weight, so "c a" is plain -2.0. "b c" is listed with -99, so it gives minus
    // infinity and does not back off.
    ExpectLookups(model, {
                             {{a}, -2.0},
                             {{s, a}, -0.4},
                             {{a, c}, -0.3 + -3.0},
                             {{c, a}, -2.0},
                             {{b, c}, -kInf},
                             // The older word has no node under the newer one in a bigram model.
                             {{c, s, a}, -0.4},
                             {{b, a, c}, -0.3 + -3.0},
                             {{999}, kFloor},
                             {{a, 999}, -0.3 + kFloor},
                         });
}

TEST_F(NgramProbTest, WordsByTheirText) {
    Ngram& model = Load(kBigrams, 2);
    EXPECT_DOUBLE_EQ(model.WordProb(IndicesOf(vocab, {"<s>", "a"})), -0.4);
    EXPECT_DOUBLE_EQ(model.WordProb(IndicesOf(vocab, {"a", "b"})), -0.6);
    EXPECT_DOUBLE_EQ(model.WordProb(IndicesOf(vocab, {"a", "unheard"})), -0.3 + kFloor);
    // A history word the model does not know adds no weight, which leaves the unigram value of
    // "b".
    EXPECT_DOUBLE_EQ(model.WordProb(IndicesOf(vocab, {"unheard", "b"})), -1.5);
}

TEST_F(NgramProbTest, UnknownWordsFallBackOnTheUnkUnigram) {
    Ngram& model = Load("\\data\\\nngram 1=2\n\\1-grams:\n-4.5 <unk>\n-1 a\n\\end\\\n", 2);
    EXPECT_DOUBLE_EQ(model.WordProb(std::vector<int>{12345}), -4.5);
    EXPECT_DOUBLE_EQ(model.WordProb(std::vector<int>{Vocab::kUnknownIndex}), -4.5);
    EXPECT_DOUBLE_EQ(model.WordProb(IndicesOf(vocab, {"unheard"})), -4.5);
}

TEST_F(NgramProbTest, TrigramBackOffAddsTheWeightsOfLongerContexts) {
    Ngram& model = Load(kTrigrams, 3);
    const int a = Index("a"), b = Index("b"), w = Index("w");
    // For "a b b" neither the trigram nor "b b" is listed, so the weights of "a b" and "b" are
    // added to the unigram: -0.7 + -0.2 + -2.0 = -2.9. In "b a w" the context "b a" has no weight,
    // so the weight of "a" is the first to count: -0.1 + -3.0 = -3.1.
    ExpectLookups(model, {
                             {{a, b, a}, -0.05},
                             {{a, b, w}, -0.7 + -0.9},
                             {{a, b, b}, -0.7 + -0.2 + -2.0},
                             {{w, b, w}, -0.9},
                             {{b, a, w}, -0.1 + -3.0},
                         });
}

}  // namespace
}  // namespace tarnel::detail
