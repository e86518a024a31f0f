/*
 * Checks the binary form of the language model from both ends: the converter that makes it from
 * ARPA text, and the loader that reads it back. The fixture puts a small bigram file in place
 * before each test; a test may overwrite it, then calls Convert and loads or takes apart the
 * result. Other tests hand the loader bytes built or cut by hand, and hand the converter bad text
 * to see that it throws and leaves no output file.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryBytes.h"
#include "TestFiles.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "support/LoadFault.h"
#include "support/VocabIndices.h"
#include "support/WholeFile.h"
#include "util/BinaryReader.h"
#include "util/WriteError.h"

namespace tarnel::detail {
namespace {

using Testing::DoubleBytes;
using Testing::Int32Bytes;
using Testing::NameBytes;

const double kInf = std::numeric_limits<double>::infinity();

const char* const kBigrams =
    "\n\\data\\\nngram 1=5\nngram 2=3\n\n"
    "\\1-grams:\n-1.0 <s> -0.5\n-2.0 a -0.3\n-1.5 b 0\n-3.0 c 0\n-99 </s>\n\n"
    "\\2-grams:\n-0.4 <s> a\n-0.6 a b\n-99 b c\n\\end\\\n";

class NgramBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        arpaPath = dir.File("lm.arpa");
        binaryPath = dir.File("lm.bin");
        Testing::WriteFile(arpaPath, kBigrams);
    }

    // Converts the ARPA file, keeping its warnings; returns the message of
    // the fault it throws, "" when it converts.
    std::string Convert() {
        // The converter has a vocabulary of its own, so a test that loads the result gets its
        // words from the file's bytes alone.
        Vocab vocab;
        Ngram converter(&vocab, 8);
        std::ostringstream out;
        const std::string fault = LoadFault([&] { converter.ConvertToBinaryFile(arpaPath, binaryPath, out); });
        warnings = out.str();
        return fault;
    }

    // Loads bytes as a binary LM and returns its fault message ("" when it loads).
    std::string LoadBytes(const std::string& bytes) {
        const std::string path = dir.File("given.bin");
        Testing::WriteFile(path, bytes);
        Vocab vocab;
        Ngram model(&vocab, 2);
        // This stream hides the fixture's string of the same name, which keeps what the last
        // Convert said.
        std::ostringstream warnings;
        return LoadFault([&] { model.LoadFile(path.c_str(), warnings); }) + warnings.str();
    }

    Testing::TempDir dir;
    std::string arpaPath;
    std::string binaryPath;
    std::string warnings;
};

TEST_F(NgramBinaryTest, ConvertedModelAnswersLikeTheArpaFile) {
    ASSERT_EQ(Convert(), "");
    Vocab textVocab;
    Vocab binaryVocab;
    Ngram text(&textVocab, 2);
    Ngram binary(&binaryVocab, 2);
    text.LoadFile(arpaPath.c_str(), std::cerr);
    binary.LoadFile(binaryPath.c_str(), std::cerr);
    // The two models number their words in separate vocabularies, and the file must carry the same
    // numbering over.
    EXPECT_EQ(binaryVocab.Indices(), textVocab.Indices());
    const std::vector<std::string> words = {"<s>", "a", "b", "c", "</s>", "<unk>", "NULL", "unheard"};
    for (const std::string& older : words) {
        for (const std::string& newer : words) {
            for (const std::string& word : words) {
                const std::vector<std::string> ngram = {older, newer, word};
                // All 512 triples of the 8 words are compared for exact equality, which can hold
                // because the file stores probabilities as whole doubles, not as rounded text.
                EXPECT_EQ(text.WordProb(IndicesOf(textVocab, ngram)), binary.WordProb(IndicesOf(binaryVocab, ngram)));
            }
        }
    }
    // The comparison above would also pass if both models were wrong in the same way, so the -99
    // bigram is checked by its value.
    EXPECT_EQ(binary.WordProb(IndicesOf(binaryVocab, {"b", "c"})), -kInf);
    // A unigram weight of 0 makes a node in the text reader but not in the binary one.
    EXPECT_EQ(text._trie._children.count(textVocab.Indices().at("c")), 1u);
    EXPECT_EQ(binary._trie._children.count(binaryVocab.Indices().at("c")), 0u);
}

TEST_F(NgramBinaryTest, BinaryLayout) {
    Testing::WriteFile(arpaPath,
                       "\\data\\\nngram 1=2\nngram 2=1\n\\1-grams:\n-1 a -0.5\n-99 b 0\n\\2-grams:\n-0.25 a b\n");
    ASSERT_EQ(Convert(), "");
    BinaryReader in;
    ASSERT_TRUE(in.Open(binaryPath));
    std::string marker;
    int32_t size = 0;
    in.ReadBytes(10, marker, "marker");
    in.ReadInt32(size, "size");
    EXPECT_EQ(marker, "#bin,model");
    ASSERT_EQ(size, 6);
    // The map makes the check independent of the order of the word records. A word written twice
    // would leave fewer than 6 entries and fail the comparison.
    std::map<std::string, int> records;
    for (int i = 0; i < size; ++i) {
        int32_t length = 0, index = 0;
        std::string word;
        in.ReadLength(length, 32, "w");
        in.ReadBytes(length, word, "w");
        in.ReadInt32(index, "i");
        records[word] = index;
    }
    EXPECT_EQ(records,
              (std::map<std::string, int>{{"NULL", 0}, {"<unk>", 1}, {"<s>", 2}, {"</s>", 3}, {"a", 4}, {"b", 5}}));
    std::string rest;
    // Taking all that remains shows that nothing follows the last record. A 1-gram record is a
    // probability, an index and a weight (8 + 4 + 8 bytes), while the highest order has no weight
    // (8 + 4 + 4). With three leading integers that makes 12 + 20 + 20 + 16 = 68 bytes.
    in.ReadBytes(in.Remaining(), rest, "rest");
    EXPECT_EQ(rest, Int32Bytes(2) + Int32Bytes(2) + Int32Bytes(1) +              // orders and counts
                        DoubleBytes(-1.0) + Int32Bytes(4) + DoubleBytes(-0.5) +  // a
                        DoubleBytes(-kInf) + Int32Bytes(5) + DoubleBytes(0.0) +  // b
                        DoubleBytes(-0.25) + Int32Bytes(4) + Int32Bytes(5));     // a b
}

TEST_F(NgramBinaryTest, SectionsAreNumberedByTheirHeaders) {
    // The second header says 1 again, yet its lines are written as 2-grams: the converter goes by
    // how many section headers it has met. That is why "-0.25 a b" converts and is found as a
    // bigram below.
    Testing::WriteFile(arpaPath, "\\data\\\nngram 1=2\nngram 2=1\n\\1-grams:\n-1 a\n-1 b\n\\1-grams:\n-0.25 a b\n");
    ASSERT_EQ(Convert(), "");
    Vocab vocab;
    Ngram binary(&vocab, 2);
    binary.LoadFile(binaryPath.c_str(), std::cerr);
    EXPECT_EQ(binary.WordProb(IndicesOf(vocab, {"a", "b"})), -0.25);
}

TEST_F(NgramBinaryTest, EveryTruncationFailsCleanly) {
    ASSERT_EQ(Convert(), "");
    const std::string bytes = ReadWhole(binaryPath);
    const std::string path = dir.File("cut.bin");
    // The cuts start at 10 bytes, the length of the marker, so what is tested is the reading of
    // the parts after it.
    for (size_t length = 10; length < bytes.size(); ++length) {
        Testing::WriteFile(path, bytes.substr(0, length));
        Vocab vocab;
        Ngram model(&vocab, 2);
        // rfind from position 0 finds a match at the very start or none, so the message has to
        // begin with the path and the offset.
        EXPECT_EQ(LoadFault([&] { model.ReadBinaryFile(path.c_str()); }).rfind(path + ": offset ", 0), 0u) << length;
    }
    // The uncut file loads, so the faults above come from the cutting.
    EXPECT_EQ(LoadBytes(bytes), "");
}

TEST_F(NgramBinaryTest, CorruptFilesAreRefused) {
    const std::string header = "#bin,model";
    // A vocabulary of one word, "a" with index 4. It is valid, so the cases that begin with it
    // fail in what follows: an order outside the range, or a declared 2147483647 records with 8
    // bytes to read them from.
    const std::string vocab = Int32Bytes(1) + NameBytes("a") + Int32Bytes(4);
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {header + vocab + Int32Bytes(10), "reading the lm order wrong!\n"},
        {header + vocab + Int32Bytes(0), "reading the lm order wrong!\n"},
        {header + vocab + Int32Bytes(-1), "reading the lm order wrong!\n"},
        {header + Int32Bytes(0x40000000), "count 1073741824 of vocabulary exceeds"},
        {header + Int32Bytes(-2), "negative count -2 of vocabulary"},
        {header + Int32Bytes(1) + NameBytes(std::string(33, 'w')) + Int32Bytes(4), "length 33 of vocabulary word"},
        {header + vocab + Int32Bytes(1) + Int32Bytes(0x7FFFFFFF) + DoubleBytes(-1.0),
         "file ends early in n-gram records"},
    };
    for (const auto& c : cases) EXPECT_NE(LoadBytes(c.bytes).find(c.message), std::string::npos) << c.message;
    // A word of 32 bytes is at the limit and loads, while the 33 bytes above are refused.
    EXPECT_EQ(LoadBytes(header + Int32Bytes(1) + NameBytes(std::string(32, 'w')) + Int32Bytes(4) + Int32Bytes(1) +
                        Int32Bytes(-5)),
              "");
}

TEST_F(NgramBinaryTest, ConverterFailuresLeaveNoOutput) {
    const std::string data = "\\data\\\nngram 1=2\nngram 2=1\n\\1-grams:\n-1 a\n-1 b\n\\2-grams:\n";
    const struct {
        std::string arpa;
        const char* message;
    } cases[] = {
        {data + "-1 a\n", "Error!\n"},
        {data + "-1 a\n", "2-grams: 1 lines with a wrong number of words"},
        {data + "-1 a b\n-2 b a\n", "2-grams: 2 records written, 1 declared"},
        {data, "2-grams: 0 records written, 1 declared"},
        {data + "-1 a b\n\\3-grams:\n-1 a b a\n", "3-grams: 1 records written, 0 declared"},
        {data + "-1 a b " + std::string(249, 'x') + "\n", "line 8: longer than 255 bytes"},
        {"\\data\\\n\\1-grams:\n-1 a\n", "0 n-gram orders declared"},
        {"-1 a\n", "n-gram line before the first n-gram section"},
        {"\\data\\\nngram 1=1\n", "no n-gram section"},
    };
    // The cases share one output path, and nothing converts before the loop ends, so a file found
    // there was left by a failed case. The expected text may be in the warnings or in the fault,
    // so both are searched; the first two cases look for one text each from the same input.
    for (const auto& c : cases) {
        Testing::WriteFile(arpaPath, c.arpa);
        const std::string fault = Convert();
        EXPECT_NE(fault, "") << c.message;
        EXPECT_NE((warnings + fault).find(c.message), std::string::npos) << c.message;
        EXPECT_FALSE(Testing::FileExists(binaryPath)) << c.message;
    }
    // "-1 a b " is 7 bytes, so 248 more make 255, the longest line allowed, and the 249 above make
    // 256. The line ending, "\r" included, does not count.
    Testing::WriteFile(arpaPath, data + "-1 a b " + std::string(248, 'x') + "\r\n");
    EXPECT_EQ(Convert(), "");
}

TEST_F(NgramBinaryTest, ConverterReportsUnopenableFiles) {
    const std::string missing = dir.File("missing.arpa");
    Vocab vocab;
    Ngram converter(&vocab, 2);
    std::ostringstream warnings;
    EXPECT_EQ(LoadFault([&] { converter.ConvertToBinaryFile(missing, binaryPath, warnings); }),
              "Can not open the Language Model File: " + missing + "\n");
    EXPECT_EQ(warnings.str(), "Can not open the Language File: " + missing + "\n");
    const std::string unwritable = dir.File("no/such/dir/lm.bin");
    // Emptied so that the check below sees the second conversion alone.
    warnings.str("");
    // An output that cannot be opened is thrown as a WriteError, apart from the faults of loading.
    EXPECT_EQ(FaultOf<WriteError>([&] { converter.ConvertToBinaryFile(arpaPath, unwritable, warnings); }),
              "Cannot write " + unwritable + "\n");
    EXPECT_EQ(warnings.str(), "");
    EXPECT_FALSE(Testing::FileExists(binaryPath));
}

}  // namespace
}  // namespace tarnel::detail
