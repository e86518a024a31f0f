/*
 * Checks what Granularity::Full returns when run on the shipped Chinese models. Analyzers built on
 * one shared model set segment short texts, and Joined flattens the tokens into a string, so a
 * single comparison covers words, order and character positions. Byte offsets are checked apart
 * from that, by slicing the input or by exact values. The later tests cover user words, multi-line
 * text, GBK input and the requests that must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"
#include "util/GbkText.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// The function-local static loads the models on the first call, and later calls hand out the same
// set.
std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    return models;
}

// "word@charBegin " per token.
std::string Joined(const std::vector<tarnel::Token>& tokens) {
    std::string line;
    for (const tarnel::Token& token : tokens) line += token.text + "@" + std::to_string(token.charBegin) + " ";
    return line;
}

TEST(FullGranularity, EveryListedWordAndTheCharactersNoneCovers) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"我来到北京清华大学", "我@0 来到@1 北京@3 清华@5 清华大学@5 华大@6 大学@7 "},
        // Words overlap; a character inside a word gives nothing of its own.
        {"中华人民共和国成立了",
         "中华@0 中华人民@0 中华人民共和国@0 华人@1 人民@2 人民共和国@2 共和@4 共和国@4 国成@6 成立@7 了@9 "},
        // White space gives nothing, a run of ASCII letters and digits is one, a character GBK lacks is one.
        {" 我爱 Python3 😀", "我@1 爱@2 Python3@4 😀@12 "},
        // Traditional text is looked up in its simplified form and shown as it came.
        {"我們在臺灣大學", "我們@0 在@2 臺灣@3 臺灣大學@3 大學@5 "},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::vector<tarnel::Token> tokens = analyzer.Segment(c.text, tarnel::Granularity::Full);
        EXPECT_EQ(Joined(tokens), c.expected) << c.text;
        const std::string text = c.text;
        // begin and end are byte offsets into the input, unlike charBegin, so the slice must give
        // back the token's text, also for traditional characters.
        for (const tarnel::Token& token : tokens) EXPECT_EQ(text.substr(token.begin, token.end - token.begin), token.text);
    }
}

TEST(FullGranularity, UserWordsCountAndDeletedWordsDoNot) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    tarnel::UserDictionary words;
    // 京清 straddles 北京 and 清华, so it shows up only as a user word. Deleting 清华大学 leaves the shorter
    // 清华, 华大 and 大学 in place.
    words.Add("京清", "", tarnel::Encoding::Utf8);
    words.Delete("清华大学", tarnel::Encoding::Utf8);
    analyzer.SetUserDictionary(words);
    EXPECT_EQ(Joined(analyzer.Segment("北京清华大学", tarnel::Granularity::Full)),
              "北京@0 京清@1 清华@2 华大@3 大学@4 ");
    tarnel::UserLexicon likely;
    likely.Add("来到北", 5, "", tarnel::Encoding::Utf8);
    analyzer.SetUserLexicon(likely);
    EXPECT_EQ(Joined(analyzer.Segment("来到北", tarnel::Granularity::Full)), "来到@0 来到北@0 ");
}

TEST(FullGranularity, LinesAndEncodingsAndTasks) {
    tarnel::Analyzer utf8(Shipped(), tarnel::Encoding::Utf8);
    const std::vector<tarnel::TextLine> lines = utf8.AnalyzeText(tarnel::Task::Seg, "北京\n\n在上海", tarnel::Granularity::Full);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Joined(lines[0].tokens), "北京@0 ");
    EXPECT_TRUE(lines[1].tokens.empty());
    EXPECT_EQ(Joined(lines[2].tokens), "在@4 上海@5 ");
    // Offsets count from the start of the whole text: 北京 takes 6 bytes, the two newlines 2 and 在
    // 3, so 上海 begins at byte 11.
    EXPECT_EQ(lines[2].tokens[1].begin, 11u);
    EXPECT_THROW(utf8.AnalyzeText(tarnel::Task::SegPos, "北京", tarnel::Granularity::Full), std::invalid_argument);
    EXPECT_THROW(utf8.SegmentAndTag("北京", tarnel::Granularity::Full), std::invalid_argument);

    tarnel::Analyzer gbk(Shipped());
    tarnel::detail::GbkText codec;
    std::string line;
    codec.ToGbk("在上海市", line);
    // 在 上海 上海市 海市, in GBK's two-byte characters.
    const std::vector<tarnel::Token> tokens = gbk.Segment(line, tarnel::Granularity::Full);
    // Stops here on a wrong count, because the checks below index into tokens.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2].begin, 2u);
    EXPECT_EQ(tokens[2].end, 8u);
    EXPECT_EQ(tokens[2].charEnd, 4u);

    // Loading stands outside EXPECT_THROW: a set with only the Seg parts must load, and
    // LoadFailure is expected once an analyzer on it is asked for Full.
    auto bare = tarnel::ModelSet::Load(kData, tarnel::ModelParts::For(tarnel::Task::Seg));
    EXPECT_THROW(tarnel::Analyzer(bare, tarnel::Encoding::Utf8).Segment("北京", tarnel::Granularity::Full),
                 tarnel::LoadFailure);
}

}  // namespace
