/*
 * Checks how Ngram reads ARPA text: what it refuses, what it warns about and what ends up in its
 * trie. The fixture writes a string to a temporary file, reads it into a new model and joins
 * warnings and fault message into one string for comparison. Other tests look straight into the
 * trie by word index, and the last one tries the number parser alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "support/LoadFault.h"

namespace tarnel::detail {
namespace {

const double kInf = std::numeric_limits<double>::infinity();

// The model from the last Read stays in lm for a test to look into. The vocabulary is shared by
// all reads of one test, so words met in earlier cases are still there.
class NgramArpaTest : public ::testing::Test {
protected:
    // Reads arpa into a model of the given order and returns its warnings
    // followed by the message of its fault; ok tells whether it read.
    std::string Read(const std::string& arpa, int order, bool& ok) {
        const std::string path = dir.File("lm.arpa");
        Testing::WriteFile(path, arpa);
        lm.reset(new Ngram(&vocab, order));
        std::ostringstream warnings;
        const std::string fault = LoadFault([&] { lm->ReadFile(path.c_str(), warnings); });
        ok = fault.empty();
        return warnings.str() + fault;
    }

    // at() throws for a word without an index, so a missing word fails the test instead of adding
    // an entry.
    int Index(const std::string& word) { return vocab.Indices().at(word); }

    Testing::TempDir dir;
    Vocab vocab;
    std::unique_ptr<Ngram> lm;
};

TEST_F(NgramArpaTest, ErrorsAndWarnings) {
    // A full line has a probability, the words and a weight: 3 fields for a 1-gram, 4 for a
    // 2-gram. The weight may be left out, which is why "-1 a" passes with 2 fields and "-1" does
    // not.
    const std::string data = "\\data\\\nngram 1=2\nngram 2=1\n\n";
    const struct {
        std::string arpa;
        bool ok;
        std::string messages;
    } cases[] = {
        {"no data section\n-1 a\n", true, ""},
        {"\\data\\\n\\end\\\n", false, "unexpected input\n"},
        {"\\data\\\nngram 1 =2\n", false, "unexpected input\n"},
        {"\\data\\\nngram 10=1\n", false, "ngram order 10 out of range\n"},
        {"\\data\\\nngram 1=-1\n", false, "ngram number -1 out of range\n"},
        {"\\data\\\n\\10-grams:\n", false, "invalid ngram order 10\n"},
        {"\\data\\\nngram 1=1\n\\1-grams:\n-1 a\n\\2-grams:\n", false, "invalid ngram order 2\n"},
        {data + "\\1-grams:\n-1\n", false, "ngram line has 1 fields (3 expected)\n"},
        {data + "\\1-grams:\n-1 a\n\\2-grams:\n-1 a b c d\n", false, "ngram line has 5 fields (4 expected)\n"},
        {data + "\\1-grams:\nabc a\n", false, "bad prob \"abc\"\n"},
        {data + "\\1-grams:\n-1 a xyz\n", false, "bad bow \"xyz\"\n"},
        {data + "\\1-grams:\n0.5 a\n-1 b inf\n\\end\\\n", true,
         "warning: questionable prob \"0.5\"\nwarning: questionable bow \"inf\"\nwarning: 0 2-grams read, expected "
         "1\n"},
        {data + "\\1-grams:\n-1 a\n-1 b\n\\2-grams:\n-1 a b -0.5\n\\end\\\n", true,
         "ignoring non-zero bow \"-0.5\" for maximal ngram\n"},
        {data + "\\1-grams:\n-1 a\n-1 b\n\\2-grams:\n-1 a b 0.0\n\\end\\\n", true, ""},
        {data + "\\1-grams:\n-1 a\n\\end\\\n", true,
         "warning: 1 1-grams read, expected 2\nwarning: 0 2-grams read, expected 1\n"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(Read(c.arpa, 2, ok), c.messages) << c.arpa;
        EXPECT_EQ(ok, c.ok) << c.arpa;
    }
}

TEST_F(NgramArpaTest, AFaultNamesTheFileAndItsLine) {
    const std::string path = dir.File("lm.arpa");
    // The 300-byte comment is read in pieces but counts as one line.
    Testing::WriteFile(path, std::string(300, '#') + "\n\\data\\\nngram 1=1\n\n\\1-grams:\nabc a\n");
    Ngram model(&vocab, 2);
    std::ostringstream warnings;
    try {
        model.ReadFile(path.c_str(), warnings);
        // Without a fault the checks in the handler would be skipped and the test would pass, so
        // this line fails it.
        ADD_FAILURE() << "no fault";
    } catch (const FormatError& fault) {
        EXPECT_EQ(fault.File(), path);
        EXPECT_EQ(fault.Line(), 6);
        EXPECT_EQ(fault.Offset(), -1);
    }
}

TEST_F(NgramArpaTest, MissingFile) {
    Ngram model(&vocab, 2);
    const std::string missing = dir.File("missing.arpa");
    std::ostringstream warnings;
    EXPECT_EQ(LoadFault([&] { model.ReadFile(missing.c_str(), warnings); }),
              "Can not open the Language File: " + missing + "\n");
    EXPECT_EQ(LoadFault([&] { model.LoadFile(missing.c_str(), warnings); }),
              "\nCan not open the Language Model File: " + missing + "\n");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(NgramArpaTest, StoresProbabilitiesAndWeightsInTheTrie) {
    bool ok = false;
    const std::string arpa =
        "\\data\\\nngram 1=3\nngram 2=3\n\n\\1-grams:\n-1.0 <s> -0.5\n-99 a -99\n-2 b\n-3 b\n\n"
        "\\2-grams:\n-0.25 <s> a\n-1 x b\n-99 a b\n\\end\\\n";
    // The second "b" line counts as read, which makes 4, but its -3 is dropped: the first value,
    // -2, stays.
    EXPECT_EQ(Read(arpa, 2, ok), "warning: 4 1-grams read, expected 3\n");
    ASSERT_TRUE(ok);
    const NgramTrie& root = lm->_trie;
    EXPECT_EQ(root._node._probs.at(Index("<s>")), -1.0);
    // A -99 is stored as minus infinity, both as a probability and as a weight.
    EXPECT_EQ(root._node._probs.at(Index("a")), -kInf);
    EXPECT_EQ(root._node._probs.at(Index("b")), -2.0);
    // In a bigram model a child of the root is the context of one history word: its _bow is that
    // word's weight, and its _probs hold the words that follow it.
    EXPECT_EQ(root._children.at(Index("<s>"))._node._bow, -0.5);
    EXPECT_EQ(root._children.at(Index("a"))._node._bow, -kInf);
    EXPECT_EQ(root._children.at(Index("<s>"))._node._probs.at(Index("a")), -0.25);
    EXPECT_EQ(root._children.at(Index("a"))._node._probs.at(Index("b")), -kInf);
    // A history word that never was a unigram still gets its index and context node.
    EXPECT_EQ(Index("x"), 6);
    // No weight was given for "x", so its node has 0 and backing off from it costs nothing.
    EXPECT_EQ(root._children.at(Index("x"))._node._bow, 0.0);
    EXPECT_EQ(root._children.at(Index("x"))._node._probs.at(Index("b")), -1.0);
    EXPECT_EQ(root._children.count(Index("b")), 0u);
}

TEST_F(NgramArpaTest, OrdersAboveTheModelAreSkippedUncounted) {
    bool ok = false;
    const std::string arpa =
        "\\data\\\nngram 1=2\nngram 2=1\nngram 3=5\n\\1-grams:\n-1 a -0.5\n-1 b 0\n\\2-grams:\n-1 a b -0.7\n"
        "\\3-grams:\n-1 a b a\nthis line is never parsed\n\\end\\\n";
    // Silence shows that the 3-gram section is not parsed, or its last line would be a fault, and
    // that its declared 5 is not held against the lines found. The weight -0.7 brings no warning
    // either, since this file goes on to 3-grams.
    EXPECT_EQ(Read(arpa, 2, ok), "");
    ASSERT_TRUE(ok);
    // The bigram weight is not used by a bigram model.
    EXPECT_EQ(lm->_trie._children.at(Index("b"))._children.count(Index("a")), 0u);
    EXPECT_EQ(lm->_trie._children.at(Index("a"))._node._bow, -0.5);
}

TEST_F(NgramArpaTest, LongLinesAreReadInPieces) {
    bool ok = false;
    const std::string arpa = "\\data\\\nngram 1=1\n\\1-grams:\n-1 " + std::string(300, 'w') + "\n";
    // The first piece, "-1" and some of the w's, passes as a 1-gram without a weight. The rest is
    // taken as a line of its own with one field, and that is the fault.
    EXPECT_EQ(Read(arpa, 2, ok), "ngram line has 1 fields (3 expected)\n");
    EXPECT_FALSE(ok);
}

TEST(ParseLogP, FastPathInfinityAndFallback) {
    Vocab vocab;
    Ngram lm(&vocab, 2);
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"-2.5", true, -2.5},
        {"+1.25", true, 1.25},
        {"12345678", true, 12345678.0},
        {"123456789", true, 123456789.0},
        {"-0.00000001", true, -1e-8},
        {"1e-3", true, 1e-3},
        {"-1.5E+2", true, -150.0},
        {"-inf", true, -kInf},
        {"Inf", true, kInf},
        {"infinity", true, kInf},
        {"", true, 0.0},
        {"abc", false, 0.0},
        {"x1", false, 0.0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects shows that the parser writes its result, even for
        // empty text, which gives 0.
        double value = 42.0;
        EXPECT_EQ(lm.ParseLogP(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    double minusZero = 1.0;
    EXPECT_TRUE(lm.ParseLogP("-", minusZero));
    // A sign without digits gives minus zero, which compares equal to 0.0, so the sign needs the
    // signbit check below.
    EXPECT_EQ(minusZero, 0.0);
    EXPECT_TRUE(std::signbit(minusZero));
}

}  // namespace
}  // namespace tarnel::detail
