#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pipeline/SubWordLexicon.h"
#include "pipeline/SubWords.h"
#include "support/GbkOf.h"
#include "support/LoadFault.h"
#include "support/TempDir.h"
#include "tarnel/tarnel.h"
#include "util/GbkText.h"

namespace fs = std::filesystem;
using tarnel::Encoding;
using tarnel::detail::GbkOf;
using tarnel::detail::Span;
using tarnel::detail::SubWordLexicon;
using tarnel::detail::SubWords;

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// A small lexicon with overlapping and nested words, one-character and
// Latin words, and the pieces of numbers, times and a mention.
void AddSample(SubWordLexicon& lexicon) {
    lexicon.Add(GbkOf("北京"), "ns");
    for (const char* word : {"中华", "华人", "人民", "共和", "共和国", "人民共和国", "北京", "北京市", "天安门", "ab", "国",
                             "3.", "14", "14元", "12", "30", "张三", "元整", "10"}) {
        lexicon.Add(GbkOf(word), "n");
    }
}

std::string Utf8Of(const std::string& gbk) {
    tarnel::detail::GbkText codec;
    std::string none;
    std::string utf8;
    // FromGbk puts back the stand-ins of the last ToGbk line: none here.
    codec.ToGbk("", none);
    codec.FromGbk(gbk, utf8);
    return utf8;
}

// The GBK text of words (UTF-8, between single spaces), joined, and their spans in it.
std::string Sentence(const std::string& words, std::vector<Span>& spans) {
    std::string text;
    spans.clear();
    size_t from = 0;
    while (from <= words.size()) {
        size_t space = words.find(' ', from);
        if (space == std::string::npos) space = words.size();
        const size_t begin = text.size();
        text += GbkOf(words.substr(from, space - from));
        spans.push_back(Span{begin, text.size(), Span::kNoTag});
        from = space + 1;
    }
    return text;
}

// "word@begin " per span, a sub-word marked "+word".
std::string Described(const std::string& text, const std::vector<Span>& spans) {
    std::string line;
    for (const Span& span : spans) {
        line += (span.subWord ? "+" : "") + Utf8Of(text.substr(span.begin, span.end - span.begin)) + "@" +
                std::to_string(span.begin) + " ";
    }
    return line;
}

TEST(SubWords, PutTheLexiconsWordsInsideEachWordBeforeIt) {
    SubWordLexicon lexicon;
    AddSample(lexicon);
    SubWords subWords(lexicon);
    const struct {
        const char* words;
        const char* expected;
    } cases[] = {
        {"中华人民共和国 成立",
         "+中华@0 +华人@2 +人民@4 +人民共和国@4 +共和@8 +共和国@8 中华人民共和国@0 成立@14 "},
        // A word is no sub-word of itself; one character never is one.
        {"北京 国", "北京@0 国@4 "},
        {"北京市民", "+北京@0 +北京市@0 北京市民@0 "},
        // No sub-word starts or ends inside a run of Latin letters.
        {"abc", "abc@0 "},
        {"天安门广场", "+天安门@0 天安门广场@0 "},
        // Sub-words come only from words: none cuts into a number, a time
        // or a mention, even where the words hold more than one.
        {"价格 3.14元整", "价格@0 +元整@8 3.14元整@4 "},
        {"12:30", "12:30@0 "},
        {"@张三", "@张三@0 "},
        {"14元", "+14@0 14元@0 "},
        // A per cent sign is its number's unit, and a Latin word is a word
        // whose numbers are not cut.
        {"增长 12%", "增长@0 +12@4 12%@4 "},
        {"iOS10", "+10@3 iOS10@0 "},
        {"GTX1080", "GTX1080@0 "},
        {"iOS101", "iOS101@0 "},
    };
    std::vector<Span> spans;
    for (const auto& c : cases) {
        const std::string text = Sentence(c.words, spans);
        subWords.Add(text, nullptr, false, spans);
        EXPECT_EQ(Described(text, spans), c.expected) << c.words;
    }
    // A lexicon without the POS model's tags gives no tagged sub-words.
    const std::string text = Sentence("北京市", spans);
    subWords.Add(text, nullptr, true, spans);
    EXPECT_EQ(Described(text, spans), "北京市@0 ");
}

class DictionaryFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_dir.empty());
    }
    std::string Write(const std::string& text) {
        const std::string path = _dir + "/Dict";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void LinkShipped(const std::vector<const char*>& names) {
        for (const char* name : names) fs::create_symlink(kData + name, _dir + "/" + name);
    }

    tarnel::detail::TempDir _temp{"tarnel-subwords"};
    const std::string _dir = _temp.Path();
};

// The word section's words of two or more characters, with their first tag.
TEST_F(DictionaryFile, LexiconIsTheWordSection) {
    SubWordLexicon lexicon;
    // 中国 and 人 in GBK; the character section's 中国 is no word.
    lexicon.Load(Write("1\n\xD6\xD0\xB9\xFA 3 x\n3\n\xD6\xD0\xB9\xFA 5 ns n\n\xC8\xCB 2 n\nab 1\n"), nullptr);
    EXPECT_EQ(lexicon.Size(), 1u);
    int tag = 0;
    EXPECT_TRUE(lexicon.Find("\xD6\xD0\xB9\xFA", tag));
    EXPECT_EQ(tag, -1);
    EXPECT_FALSE(lexicon.Find("ab", tag));

    SubWordLexicon shortOne;
    EXPECT_EQ(tarnel::detail::LoadFault([&] { shortOne.Load(Write("1\nx 1 n\n5\nab 1 n\n"), nullptr); }),
              "Malformed dictionary " + _dir + "/Dict: a section holds 1 of its 5 lines.\n");
    EXPECT_EQ(tarnel::detail::LoadFault([&] { shortOne.Load(_dir + "/none", nullptr); }),
              "Open " + _dir + "/none error.\n");
}

// The search lexicon loads with the other models: a set without it fails
// at once, naming the dictionary, and a set loaded without it refuses Search.
TEST_F(DictionaryFile, SearchLexiconLoadsWithTheSet) {
    LinkShipped({"binarySource", "binarySegModel", "binarySegLM", "Lexicon"});
    const auto failure =
        tarnel::detail::LoadFailureOf([&] { tarnel::ModelSet::Load(_dir, tarnel::ModelParts::Chinese(false)); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, _dir + "/Dict");
    EXPECT_EQ(failure->reason, "Open " + _dir + "/Dict error.\n");
    // The word granularity needs no dictionary.
    tarnel::Analyzer words(tarnel::ModelSet::Load(_dir, tarnel::ModelParts::For(tarnel::Task::Seg)), Encoding::Utf8);
    EXPECT_EQ(words.Segment("北京市", tarnel::Granularity::Word).size(), 1u);
    const auto refused = tarnel::detail::LoadFailureOf([&] { words.Segment("", tarnel::Granularity::Search); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->reason.find("without its search lexicon"), std::string::npos);

    Write("1\nx 1 n\n5\nab 1 n\n");
    const auto malformed =
        tarnel::detail::LoadFailureOf([&] { tarnel::ModelSet::Load(_dir, tarnel::ModelParts::Chinese(false)); });
    ASSERT_TRUE(malformed.has_value());
    EXPECT_EQ(malformed->file, _dir + "/Dict");
    fs::remove(_dir + "/Dict");
    LinkShipped({"Dict"});
    tarnel::Analyzer search(tarnel::ModelSet::Load(_dir, tarnel::ModelParts::Chinese(false)), Encoding::Utf8);
    EXPECT_EQ(search.Segment("北京市", tarnel::Granularity::Search).size(), 2u);
}

std::string Joined(const std::vector<tarnel::Token>& tokens) {
    std::string line;
    for (const tarnel::Token& token : tokens) {
        line += token.text + (token.tag.empty() ? "" : "/" + token.tag) + "@" + std::to_string(token.charBegin) + " ";
    }
    return line;
}

TEST(SearchGranularity, ShippedModelsInBothEncodings) {
    auto models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    tarnel::Analyzer utf8(models, Encoding::Utf8);
    const std::string sentence = " 中华人民共和国成立了，北京市😀欢迎你。";
    EXPECT_EQ(Joined(utf8.Segment(sentence, tarnel::Granularity::Search)),
              "中华@1 华人@2 人民@3 共和@5 共和国@5 中华人民共和国@1 成立@8 了@10 ，@11 北京@12 北京市@12 😀@15 "
              "欢迎@16 你@18 。@19 ");
    EXPECT_EQ(Joined(utf8.SegmentAndTag("上海市人民政府", tarnel::Granularity::Search)),
              "上海/ns@0 上海市/ns@0 人民/n@3 民政/n@4 政府/n@5 人民政府/l@3 ");
    EXPECT_EQ(Joined(utf8.Segment(sentence, tarnel::Granularity::Word)), Joined(utf8.Segment(sentence)));
    for (const tarnel::Token& token : utf8.Segment(sentence, tarnel::Granularity::Search)) {
        EXPECT_EQ(sentence.substr(token.begin, token.end - token.begin), token.text);
    }

    tarnel::Analyzer gbk(models);
    const std::vector<tarnel::Token> tokens = gbk.Segment(GbkOf("上海市"), tarnel::Granularity::Search);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].end, 4u);
    EXPECT_EQ(tokens[0].charEnd, 2u);
    EXPECT_TRUE(tokens[0].subWord);
    EXPECT_FALSE(tokens[1].subWord);
    EXPECT_TRUE(utf8.Segment("  ", tarnel::Granularity::Search).empty());

    // Texts of several lines, with offsets into the whole text.
    const std::vector<tarnel::TextLine> lines =
        utf8.AnalyzeText(tarnel::Task::SegPos, "北京市\n\n在上海市", tarnel::Granularity::Search);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Joined(lines[0].tokens), "北京/ns@0 北京市/ns@0 ");
    EXPECT_TRUE(lines[1].tokens.empty());
    EXPECT_EQ(Joined(lines[2].tokens), "在/p@5 上海/ns@6 上海市/ns@6 ");
    EXPECT_EQ(lines[2].tokens[1].begin, 14u);
    EXPECT_THROW(utf8.AnalyzeText(tarnel::Task::Tok, "abc", tarnel::Granularity::Search), std::invalid_argument);
    EXPECT_EQ(utf8.Line(tarnel::Task::SegPos, "北京市", tarnel::Granularity::Search), "北京/ns 北京市/ns ");
}

// A traditional line gets the sub-words of its simplified form, cut from
// its own characters; in GBK too, and after a byte-order mark.
TEST(SearchGranularity, TraditionalLinesInTheirOwnCharacters) {
    auto models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    tarnel::Analyzer utf8(models, Encoding::Utf8);
    utf8.SetRules(tarnel::Rules::Web);
    const std::string sentence = "\xEF\xBB\xBF我在臺北市，價格3.14元";
    const std::vector<tarnel::Token> tokens = utf8.SegmentAndTag(sentence, tarnel::Granularity::Search);
    EXPECT_EQ(Joined(tokens), "我/r@1 在/p@2 臺北/ns@3 臺北市/ns@3 ，/w@6 價格/n@7 3.14/m@9 元/q@13 ");
    for (const tarnel::Token& token : tokens) {
        EXPECT_EQ(sentence.substr(token.begin, token.end - token.begin), token.text);
    }
    EXPECT_EQ(utf8.Line(tarnel::Task::Seg, "臺北市", tarnel::Granularity::Search), "臺北 臺北市 ");

    tarnel::Analyzer gbk(models);
    gbk.SetScript(tarnel::Script::Hant);
    const std::vector<tarnel::Token> gbkTokens = gbk.Segment(GbkOf("在臺北市"), tarnel::Granularity::Search);
    ASSERT_EQ(gbkTokens.size(), 3u);
    EXPECT_EQ(gbkTokens[1].text, GbkOf("臺北"));
    EXPECT_EQ(gbkTokens[1].begin, 2u);
    EXPECT_EQ(gbkTokens[1].charEnd, 3u);
}

}  // namespace
