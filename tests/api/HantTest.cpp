#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData);
    return models;
}

std::string Tagged(const std::vector<tarnel::Token>& tokens) {
    std::string line;
    for (const tarnel::Token& token : tokens) line += token.text + "/" + token.tag + " ";
    return line;
}

std::string Concatenated(const std::vector<tarnel::Token>& tokens) {
    std::string text;
    for (const tarnel::Token& token : tokens) text += token.text;
    return text;
}

// Traditional lines come out in their own characters with the words and
// tags of their simplified form; simplified lines as they always did.
TEST(Hant, TraditionalLinesAreAnalysedAsTheirSimplifiedForm) {
    const struct {
        tarnel::Script script;
        const char* input;
        const char* expected;
    } cases[] = {
        {tarnel::Script::Auto, "臺灣的學生們正在圖書館裡準備期末考試",
         "臺灣/ns 的/u 學生/n 們/k 正在/d 圖書館/n 裡/f 準備/v 期末/t 考試/v "},
        {tarnel::Script::Hans, "臺灣的學生們正在圖書館裡準備期末考試",
         "臺灣/v 的/u 學生/n 們/v 正在/d 圖書/v 館裡/n 準備/v 期末/t 考試/v "},
        // Mixed: the simplified characters stay what they are.
        {tarnel::Script::Auto, "我们在臺灣學習中文", "我们/r 在/p 臺灣/ns 學習/v 中文/nz "},
        // 乾 is 干 in 乾淨 but stays in 乾隆; 著 stays in 著作 and 著名.
        {tarnel::Script::Auto, "他把房間打掃得乾乾淨淨", "他/r 把/p 房間/n 打掃/v 得/u 乾乾淨淨/z "},
        {tarnel::Script::Hant, "乾隆皇帝的著作很著名", "乾隆/nz 皇帝/n 的/u 著作/n 很/d 著名/a "},
        {tarnel::Script::Hant, "他看著電視", "他/r 看/v 著/u 電視/n "},
        // Hong Kong's 裏; a character GBK lacks (𨋢) comes out unchanged.
        {tarnel::Script::Auto, "書放在櫃子裏面", "書/n 放在/v 櫃子/n 裏面/f "},
        {tarnel::Script::Auto, "我們搭𨋢上樓", "我們/r 搭/v 𨋢/n 上/f 樓/n "},
        {tarnel::Script::Auto, "我们在北京学习", "我们/r 在/p 北京/ns 学习/v "},
        // Corner brackets are read as the quotation marks of simplified text.
        {tarnel::Script::Auto, "他說「你們好」", "他/r 說/v 「/w 你們/r 好/a 」/w "},
    };
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    EXPECT_EQ(analyzer.TextScript(), tarnel::Script::Auto);
    for (const auto& c : cases) {
        analyzer.SetScript(c.script);
        const std::vector<tarnel::Token> tokens = analyzer.SegmentAndTag(c.input);
        EXPECT_EQ(Tagged(tokens), c.expected) << c.input;
        EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, c.input), c.expected) << c.input;
        EXPECT_EQ(Concatenated(tokens), c.input);
    }
}

TEST(Hant, OffsetsAreIntoTheOriginalText) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    const std::string line = " 臺灣𨋢的學生";
    const std::vector<tarnel::Token> tokens = analyzer.Segment(line);
    ASSERT_EQ(tokens.size(), 4u);
    const size_t expected[][4] = {{1, 7, 1, 3}, {7, 11, 3, 4}, {11, 14, 4, 5}, {14, 20, 5, 7}};
    for (size_t k = 0; k < tokens.size(); ++k) {
        EXPECT_EQ(tokens[k].begin, expected[k][0]) << k;
        EXPECT_EQ(tokens[k].end, expected[k][1]) << k;
        EXPECT_EQ(tokens[k].charBegin, expected[k][2]) << k;
        EXPECT_EQ(tokens[k].charEnd, expected[k][3]) << k;
        EXPECT_EQ(line.substr(tokens[k].begin, tokens[k].end - tokens[k].begin), tokens[k].text);
    }
}

// A user word in either script is found in text of either script; under
// Hans only as it is written.
TEST(Hant, UserWordsInEitherScript) {
    const struct {
        tarnel::Script script;
        const char* word;
        const char* input;
        const char* expected;
    } cases[] = {
        {tarnel::Script::Auto, "臺灣大學", "臺灣大學生活", "臺灣大學/nt 生活/v "},
        {tarnel::Script::Auto, "臺灣大學", "台湾大学生活", "台湾大学/nt 生活/v "},
        {tarnel::Script::Auto, "台湾大学", "臺灣大學生活", "臺灣大學/nt 生活/v "},
        {tarnel::Script::Auto, "台湾大学", "台湾大学生活", "台湾大学/nt 生活/v "},
        {tarnel::Script::Hans, "臺灣大學", "臺灣大學生活", "臺灣大學/nt 生活/vn "},
        {tarnel::Script::Hans, "臺灣大學", "台湾大学生活", "台湾/ns 大学/n 生活/vn "},
    };
    for (const auto& c : cases) {
        tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
        analyzer.AddWord(c.word, "nt");
        analyzer.SetScript(c.script);
        EXPECT_EQ(Tagged(analyzer.SegmentAndTag(c.input)), c.expected) << c.word << " " << c.input;
    }
}

// GBK text converts the same way, but only when asked: GBK Analyzers keep Hans.
TEST(Hant, GbkAnalyzersConvertWhenAsked) {
    tarnel::Analyzer analyzer(Shipped());
    EXPECT_EQ(analyzer.TextScript(), tarnel::Script::Hans);
    const std::string line = "\xC5\x5F\x9E\xB3";  // 臺灣 in GBK
    analyzer.SetScript(tarnel::Script::Auto);
    EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, line), line + "/ns ");
}

}  // namespace
