#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pipeline/SubWordLexicon.h"
#include "pipeline/SubWords.h"
#include "support/TempDir.h"
#include "tarnel/tarnel.h"
#include "util/GbkText.h"

namespace fs = std::filesystem;
using tarnel::Encoding;
using tarnel::detail::SubWordLexicon;
using tarnel::detail::SubWordSpan;

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// A small lexicon with overlapping and nested words, and one-character
// and Latin words.
void AddSample(SubWordLexicon& lexicon) {
    lexicon.Add("北京", "ns");
    for (const char* word : {"中华", "华人", "人民", "共和", "共和国", "人民共和国", "北京", "北京市", "天安门", "ab", "国"}) {
        lexicon.Add(word, "n");
    }
}

// "word[begin,end)[charBegin,charEnd)/tag " per span.
std::string Described(const std::string& word, const std::vector<SubWordSpan>& spans) {
    std::string text;
    for (const SubWordSpan& span : spans) {
        text += word.substr(span.begin, span.end - span.begin) + "[" + std::to_string(span.begin) + "," +
                std::to_string(span.end) + ")[" + std::to_string(span.charBegin) + "," + std::to_string(span.charEnd) +
                ")/" + *span.tag + " ";
    }
    return text;
}

TEST(SubWords, FindsTheLexiconsWordsInsideAWordByPosition) {
    SubWordLexicon lexicon(Encoding::Utf8);
    AddSample(lexicon);
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"中华人民共和国",
         "中华[0,6)[0,2)/n 华人[3,9)[1,3)/n 人民[6,12)[2,4)/n 人民共和国[6,21)[2,7)/n 共和[12,18)[4,6)/n "
         "共和国[12,21)[4,7)/n "},
        // A word is no sub-word of itself; one character never is one.
        {"北京", ""},
        {"国", ""},
        {"北京市", "北京[0,6)[0,2)/ns "},
        {"北京市民", "北京[0,6)[0,2)/ns 北京市[0,9)[0,3)/n "},
        {"abc", "ab[0,2)[0,2)/n "},
        // A byte that is not UTF-8 is one character of its own.
        {"\xFF北京市", "北京[1,7)[1,3)/ns 北京市[1,10)[1,4)/n "},
        {"天安门广场", "天安门[0,9)[0,3)/n "},
        {"", ""},
    };
    std::vector<size_t> starts;
    std::vector<SubWordSpan> spans;
    for (const auto& c : cases) {
        tarnel::detail::FindSubWords(lexicon, c.word, starts, spans);
        EXPECT_EQ(Described(c.word, spans), c.expected) << c.word;
    }
}

TEST(SubWords, GbkWordsAreSplitByTheirTwoByteCharacters) {
    SubWordLexicon utf8(Encoding::Utf8);
    AddSample(utf8);
    SubWordLexicon gbk(Encoding::Gbk);
    tarnel::detail::GbkText codec;
    std::string word;
    for (const char* text : {"中华", "华人", "共和国"}) {
        codec.ToGbk(text, word);
        gbk.Add(word, "n");
    }
    SubWordLexicon copy(Encoding::Utf8);
    gbk.CopyAsUtf8(copy);
    EXPECT_EQ(copy.Size(), 3u);
    EXPECT_NE(copy.Find("共和国"), nullptr);
    EXPECT_EQ(copy.MaxChars(), 3u);

    codec.ToGbk("中华人民共和国", word);
    std::vector<size_t> starts;
    std::vector<SubWordSpan> spans;
    tarnel::detail::FindSubWords(gbk, word, starts, spans);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[2].begin, 8u);
    EXPECT_EQ(spans[2].end, 14u);
    EXPECT_EQ(spans[2].charBegin, 4u);
    EXPECT_EQ(spans[2].charEnd, 7u);
}

TEST(SubWords, TokensGetTheirSubWordsFirst) {
    SubWordLexicon lexicon(Encoding::Utf8);
    AddSample(lexicon);
    // "我爱北京市" as three words with offsets into it.
    std::vector<tarnel::Token> words(3);
    words[0] = {"我", "r", 0, 3, 0, 1};
    words[1] = {"爱", "v", 3, 6, 1, 2};
    words[2] = {"北京市", "ns", 6, 15, 2, 5};
    std::vector<tarnel::Token> tokens;
    tarnel::detail::AddSubWords(lexicon, words, true, tokens);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2].text, "北京");
    EXPECT_EQ(tokens[2].tag, "ns");
    EXPECT_EQ(tokens[2].begin, 6u);
    EXPECT_EQ(tokens[2].end, 12u);
    EXPECT_EQ(tokens[2].charBegin, 2u);
    EXPECT_EQ(tokens[2].charEnd, 4u);
    EXPECT_TRUE(tokens[2].subWord);
    EXPECT_EQ(tokens[3].text, "北京市");
    EXPECT_FALSE(tokens[3].subWord);
    tarnel::detail::AddSubWords(lexicon, words, false, tokens);
    EXPECT_EQ(tokens[2].tag, "");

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

    tarnel::detail::TempDir _temp{"tarnel-subwords"};
    const std::string _dir = _temp.Path();
};

// The word section's words of two or more characters, with their first tag.
TEST_F(DictionaryFile, LexiconIsTheWordSection) {
    SubWordLexicon lexicon(Encoding::Gbk);
    std::string reason;
    // 中国 and 人 in GBK; the character section's 中国 is no word.
    ASSERT_TRUE(lexicon.Load(Write("1\n\xD6\xD0\xB9\xFA 3 x\n3\n\xD6\xD0\xB9\xFA 5 ns n\n\xC8\xCB 2 n\nab 1\n"), reason))
        << reason;
    EXPECT_EQ(lexicon.Size(), 1u);
    ASSERT_NE(lexicon.Find("\xD6\xD0\xB9\xFA"), nullptr);
    EXPECT_EQ(*lexicon.Find("\xD6\xD0\xB9\xFA"), "ns");
    EXPECT_EQ(lexicon.Find("ab"), nullptr);

    SubWordLexicon shortOne(Encoding::Gbk);
    EXPECT_FALSE(shortOne.Load(Write("1\nx 1 n\n5\nab 1 n\n"), reason));
    EXPECT_EQ(reason, "Malformed dictionary " + _dir + "/Dict: a section holds 1 of its 5 lines.");
    EXPECT_FALSE(shortOne.Load(_dir + "/none", reason));
    EXPECT_EQ(reason, "Open " + _dir + "/none error.");
}

TEST_F(DictionaryFile, AnalyzerSplitsWordsForSearch) {
    for (const char* name : {"binarySource", "binarySegModel", "binarySegLM", "Lexicon"}) {
        fs::create_symlink(kData + name, _dir + "/" + name);
    }
    auto models = tarnel::ModelSet::Load(_dir, tarnel::ModelParts::Chinese(false));
    tarnel::Analyzer analyzer(models, Encoding::Utf8);
    try {
        analyzer.Segment("北京市", tarnel::Granularity::Search);
        ADD_FAILURE() << "no LoadFailure";
    } catch (const tarnel::LoadFailure& failure) {
        EXPECT_EQ(failure.Error().file, _dir + "/Dict");
    }
    // The word granularity needs no dictionary.
    EXPECT_EQ(analyzer.Segment("北京市", tarnel::Granularity::Word).size(), 1u);
    fs::create_symlink(kData + "Dict", _dir + "/Dict");
    // A failure is kept for the set: a new set reads the dictionary.
    tarnel::Analyzer fresh(tarnel::ModelSet::Load(_dir, tarnel::ModelParts::Chinese(false)), Encoding::Utf8);
    EXPECT_EQ(fresh.Segment("北京市", tarnel::Granularity::Search).size(), 2u);
    // A set loaded for the word granularity alone has no sub-words to give.
    tarnel::Analyzer wordsOnly(tarnel::ModelSet::Load(_dir, tarnel::ModelParts::For(tarnel::Task::Seg)),
                               Encoding::Utf8);
    EXPECT_EQ(wordsOnly.Segment("北京市", tarnel::Granularity::Word).size(), 1u);
    try {
        wordsOnly.Segment("北京市", tarnel::Granularity::Search);
        ADD_FAILURE() << "no LoadFailure";
    } catch (const tarnel::LoadFailure& failure) {
        EXPECT_NE(failure.Error().reason.find("without its search lexicon"), std::string::npos);
    }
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
    tarnel::detail::GbkText codec;
    std::string line;
    codec.ToGbk("上海市", line);
    const std::vector<tarnel::Token> tokens = gbk.Segment(line, tarnel::Granularity::Search);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].end, 4u);
    EXPECT_EQ(tokens[0].charEnd, 2u);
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
}

}  // namespace
