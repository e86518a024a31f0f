#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorpusReader.h"
#include "TrainTestFiles.h"

namespace tarnel::detail {
namespace {

TEST(CorpusReaderTest, TaggedTokenSplitsAtTheLastSlash) {
    const struct {
        std::string token;
        bool valid;
        std::string word;
        std::string tag;
    } cases[] = {
        {"word/NN", true, "word", "NN"},
        {"1/2/m", true, "1/2", "m"},
        {"//w", true, "/", "w"},
        {"and/or/CC", true, "and/or", "CC"},
        {"word/", false, "", ""},
        {"/NN", false, "", ""},
        {"word", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string word;
        std::string tag;
        ASSERT_EQ(CorpusReader::SplitTagged(c.token, word, tag), c.valid) << c.token;
        if (c.valid) {
            EXPECT_EQ(word, c.word);
            EXPECT_EQ(tag, c.tag);
        }
    }
}

std::vector<std::string> ReadAllSentences(const std::string& path, bool tagged, size_t& skipped) {
    CorpusReader reader(tagged);
    EXPECT_TRUE(reader.Open(path));
    std::vector<std::string> sentences;
    std::vector<std::string> words;
    std::vector<std::string> tags;
    while (reader.Next(words, tags)) {
        std::string text;
        for (size_t i = 0; i < words.size(); ++i) {
            text += words[i] + (tagged ? "|" + tags[i] : "") + " ";
        }
        sentences.push_back(text);
    }
    skipped = reader.SkippedLines();
    return sentences;
}

TEST(CorpusReaderTest, BlankAndMalformedLinesAreSkipped) {
    TrainTest::TempDir dir;
    const std::string path = dir.Path("corpus.pos");
    TrainTest::WriteFile(path, "a/n  b/v\r\n\n \t \nbad token/x\nc/d");
    size_t skipped = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadAllSentences(path, true, skipped), std::vector<std::string>({"a|n b|v ", "c|d "}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ":4: token \"bad\" is not word/TAG, line skipped\n");
    EXPECT_EQ(skipped, 1u);
    EXPECT_EQ(ReadAllSentences(path, false, skipped),
              std::vector<std::string>({"a/n b/v ", "bad token/x ", "c/d "}));
    EXPECT_EQ(skipped, 0u);
}

TEST(CorpusReaderTest, OverlongLinesAndZeroBytesAreSkipped) {
    TrainTest::TempDir dir;
    const std::string path = dir.Path("corpus.seg");
    TrainTest::WriteFile(path, std::string(CorpusReader::kMaxLineBytes + 1, 'x') + "\nshort line\n" +
                                   std::string("zero\0byte\n", 10) + "last\n");
    size_t skipped = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadAllSentences(path, false, skipped), std::vector<std::string>({"short line ", "last "}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ":1: line longer than 1048576 bytes, line skipped\n" + path +
                  ":3: zero byte in the line, line skipped\n");
    EXPECT_EQ(skipped, 2u);
}

TEST(CorpusReaderTest, MissingFileIsReported) {
    CorpusReader reader(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.Open("/nonexistent/corpus.pos"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open /nonexistent/corpus.pos\n");
}

}  // namespace
}  // namespace tarnel::detail
