/*
 * Checks how CorpusReader splits tagged tokens, passes over lines it cannot use and brings Chinese
 * text to GBK. The reading cases write a corpus into a temporary directory, read it to the end
 * through ReadAllSentences and compare one joined text per sentence, often with the skipped count
 * or the stderr text. ReadSentences adds the file and the capture around that, so a case needs
 * only corpus text and a format. In the format initializers the first value asks for tagged
 * tokens, the second for GBK output, and the third names the encoding of the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorpusReader.h"
#include "TrainTestFiles.h"
#include "support/GbkOf.h"

namespace tarnel::detail {
namespace {

// Both sides of the last slash must be non-empty. In "//w" the last slash is at index 1, which
// leaves "/" as the word and "w" as the tag, while "/NN" has nothing before it and fails.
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
        // After a failed split the contents of word and tag are left open, so they are compared on
        // success only.
        if (c.valid) {
            EXPECT_EQ(word, c.word);
            EXPECT_EQ(tag, c.tag);
        }
    }
}

// Joins each sentence into one text in which every word is followed by a space, hence the trailing
// space in the expected values. A bar joins word and tag, so a slash that stayed inside a word can
// be told from one that was split. A failed Open is recorded with EXPECT, because ASSERT needs a
// function that returns void.
std::vector<std::string> ReadAllSentences(const std::string& path, const CorpusFormat& format, size_t& skipped) {
    const bool tagged = format.tagged;
    CorpusReader reader(format);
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
    // The count covers the whole file only once Next has returned false.
    skipped = reader.SkippedLines();
    return sentences;
}

TEST(CorpusReaderTest, BlankAndMalformedLinesAreSkipped) {
    TrainTest::TempDir dir;
    const std::string path = dir.File("corpus.pos");
    TrainTest::WriteFile(path, "a/n  b/v\r\n\n \t \nbad token/x\nc/d");
    size_t skipped = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadAllSentences(path, {true, true, CorpusEncoding::Detect}, skipped),
              std::vector<std::string>({"a|n b|v ", "c|d "}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ":4: token \"bad\" is not word/TAG, line skipped\n");
    EXPECT_EQ(skipped, 1u);
    EXPECT_EQ(ReadAllSentences(path, {false, true, CorpusEncoding::Detect}, skipped),
              std::vector<std::string>({"a/n b/v ", "bad token/x ", "c/d "}));
    EXPECT_EQ(skipped, 0u);
}

TEST(CorpusReaderTest, OverlongLinesAndZeroBytesAreSkipped) {
    TrainTest::TempDir dir;
    const std::string path = dir.File("corpus.seg");
    // The first line is one byte over the limit. The third needs its explicit length of 10, since
    // a string built from the bare literal would end at the zero byte.
    TrainTest::WriteFile(path, std::string(CorpusReader::kMaxLineBytes + 1, 'x') + "\nshort line\n" +
                                   std::string("zero\0byte\n", 10) + "last\n");
    size_t skipped = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadAllSentences(path, {false, true, CorpusEncoding::Detect}, skipped),
              std::vector<std::string>({"short line ", "last "}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ":1: line longer than 1048576 bytes, line skipped\n" + path +
                  ":3: zero byte in the line, line skipped\n");
    EXPECT_EQ(skipped, 2u);
}

// Stderr is captured here, and gtest allows one capture at a time, so callers must not hold one
// open. The path lies in a new temporary directory, which is why callers look for messages from
// ":1:" on.
std::vector<std::string> ReadSentences(const std::string& text, const CorpusFormat& format, std::string& messages) {
    TrainTest::TempDir dir;
    const std::string path = dir.File("corpus");
    TrainTest::WriteFile(path, text);
    size_t skipped = 0;
    testing::internal::CaptureStderr();
    const std::vector<std::string> sentences = ReadAllSentences(path, format, skipped);
    messages = testing::internal::GetCapturedStderr();
    return sentences;
}

// 衡 is E8 A1 A1 in UTF-8: its A1 A1 is no ideographic space, at an odd byte
// (丁衡) or an even one (a衡). A Chinese UTF-8 corpus reads as its GBK form does.
TEST(CorpusReaderTest, ChineseReadsAlikeInUtf8AndGbk) {
    // Separators are plain spaces, ideographic spaces and a run that mixes both, which must count
    // as one. The blank third line gives no sentence.
    const std::string corpus = "他 丁衡 高\n平衡　均衡 a衡\n\n衡阳/ns　说/v 　 a/x\n";
    const std::vector<std::string> seg = {"他 丁衡 高 ", "平衡 均衡 a衡 ", "衡阳/ns 说/v a/x "};
    const std::vector<std::string> pos = {"衡阳|ns 说|v a|x "};
    std::vector<std::string> segGbk;
    for (const std::string& sentence : seg) segGbk.push_back(GbkOf(sentence));
    std::string messages;
    for (const CorpusEncoding encoding : {CorpusEncoding::Detect, CorpusEncoding::Utf8}) {
        EXPECT_EQ(ReadSentences(corpus, {false, true, encoding}, messages), segGbk);
        EXPECT_EQ(messages, "");
    }
    for (const CorpusEncoding encoding : {CorpusEncoding::Detect, CorpusEncoding::Gbk}) {
        EXPECT_EQ(ReadSentences(GbkOf(corpus), {false, true, encoding}, messages), segGbk);
    }
    // Read as tagged, the first two lines fall out because their tokens have no slash; only the
    // third gives a sentence.
    EXPECT_EQ(ReadSentences(corpus, {true, true, CorpusEncoding::Detect}, messages), std::vector<std::string>{GbkOf(pos[0])});
    // Without GBK output the words keep their UTF-8 bytes, yet the ideographic space still
    // separates them.
    EXPECT_EQ(ReadSentences(corpus, {false, false, CorpusEncoding::Detect}, messages), seg);
}

TEST(CorpusReaderTest, ConvertedLinesThatGbkCannotHoldAreSkipped) {
    std::string messages;
    // The emoji has no GBK code, so its whole line is dropped, 中国 included, and reading goes on
    // with the next line.
    const std::vector<std::string> read =
        ReadSentences("中国 😀\n中国\n", {false, true, CorpusEncoding::Detect}, messages);
    EXPECT_EQ(read, std::vector<std::string>{GbkOf("中国 ")});
    EXPECT_NE(messages.find(":1: a character that GBK cannot hold, line skipped\n"), std::string::npos) << messages;
    // English keeps its UTF-8 bytes, as the engine reads them.
    EXPECT_EQ(ReadSentences("café 😀\n", {false, false, CorpusEncoding::Detect}, messages),
              std::vector<std::string>{"café 😀 "});
    // Told UTF-8, a GBK line is no UTF-8.
    EXPECT_EQ(ReadSentences(GbkOf("中国\n"), {false, true, CorpusEncoding::Utf8}, messages), std::vector<std::string>{});
    // 中 is D6 D0 in GBK. D6 opens a two-byte UTF-8 sequence that D0 cannot continue.
    EXPECT_NE(messages.find(":1: bytes that are not UTF-8, line skipped\n"), std::string::npos) << messages;
}

TEST(CorpusReaderTest, MissingFileIsReported) {
    for (const CorpusEncoding encoding : {CorpusEncoding::Detect, CorpusEncoding::Gbk}) {
        CorpusReader reader({true, true, encoding});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reader.Open("/nonexistent/corpus.pos"));
        // The whole capture is compared, so a failed open must give this message exactly once,
        // with detection as well as with a given encoding.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open /nonexistent/corpus.pos\n");
    }
}

}  // namespace
}  // namespace tarnel::detail
