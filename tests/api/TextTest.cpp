/*
 * Checks the task table, the UTF-8 and line helpers, and the ways of running an analysis over more
 * than one line. The expected results of AnalyzeText and OrderedPool are mostly not written out:
 * the tests analyse the same text in a simpler way and compare. AnalyzeText is held against
 * Analyze on each line, and the pool against a single Analyzer with the same user dictionary. The
 * analyzers and the pool share one model set, loaded on first use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData);
    return models;
}

// A space follows every token, the last one too, so expected strings end in a space and an empty
// list gives an empty string.
std::string Words(const std::vector<tarnel::Token>& tokens) {
    std::string words;
    for (const tarnel::Token& token : tokens) words += token.text + " ";
    return words;
}

TEST(Task, NamesTagsAndParts) {
    const struct {
        const char* name;
        tarnel::Task task;
        bool tagged;
        bool chinese;
        bool entities;
    } cases[] = {
        {"seg", tarnel::Task::Seg, false, true, false},       {"segpos", tarnel::Task::SegPos, true, true, false},
        {"pos", tarnel::Task::Pos, true, true, false},        {"tok", tarnel::Task::Tok, false, false, false},
        {"tokpos", tarnel::Task::TokPos, true, false, false}, {"ner", tarnel::Task::Ner, true, true, true},
        {"tokner", tarnel::Task::TokNer, true, false, true},
        {"keywords", tarnel::Task::Keywords, true, true, false},
    };
    // The loop below indexes kTasks by the row number, so the sizes must agree first. A task added
    // to kTasks needs a row here, in the same position.
    ASSERT_EQ(std::size(cases), std::size(tarnel::kTasks));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(tarnel::kTasks[i], c.task);
        EXPECT_STREQ(tarnel::TaskName(c.task), c.name);
        tarnel::Task found = tarnel::Task::Tok;
        EXPECT_TRUE(tarnel::TaskByName(c.name, found));
        EXPECT_EQ(found, c.task);
        EXPECT_EQ(tarnel::IsTagged(c.task), c.tagged) << c.name;
        EXPECT_EQ(tarnel::IsChinese(c.task), c.chinese) << c.name;
        const tarnel::ModelParts parts = tarnel::ModelParts::For(c.task);
        // The parts follow from two flags. For ner, Chinese and tagged, that means segmentation
        // and chinesePos; for tokner, tagged but not Chinese, tokenizer and englishPos. Both also
        // need entities.
        EXPECT_EQ(parts.segmentation, c.chinese) << c.name;
        EXPECT_EQ(parts.chinesePos, c.chinese && c.tagged) << c.name;
        EXPECT_EQ(parts.tokenizer, !c.chinese) << c.name;
        EXPECT_EQ(parts.englishPos, !c.chinese && c.tagged) << c.name;
        EXPECT_EQ(tarnel::FindsEntities(c.task), c.entities) << c.name;
        EXPECT_EQ(parts.entities, c.entities) << c.name;
    }
    // An unknown name must leave the output argument alone, so a caller can keep a default in it.
    // Names match exactly: upper case or a trailing space is enough to fail.
    tarnel::Task untouched = tarnel::Task::Pos;
    for (const char* name : {"", "SEG", "seg ", "tagging"}) {
        EXPECT_FALSE(tarnel::TaskByName(name, untouched)) << name;
        EXPECT_EQ(untouched, tarnel::Task::Pos);
    }
}

TEST(Text, Utf8Validity) {
    // The last two values sit on the edges of the valid range: U+D7FF, just before the surrogates,
    // and U+10FFFF, the highest code point.
    for (const char* valid : {"", "abc", "中国", "\xF0\x9F\x98\x80", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(tarnel::IsUtf8(valid)) << valid;
    }
    // Stray continuation, overlong forms, surrogates, past U+10FFFF, cut short.
    for (const char* invalid : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8",
                                "a\xFF"}) {
        EXPECT_FALSE(tarnel::IsUtf8(invalid)) << invalid;
    }
}

// A line feed ends a line rather than separating two, so "a\n" is one line and "\n" is one empty
// line, while an empty text has none. A carriage return is dropped only right before a line feed;
// in "a\rb\r" both stay part of the line.
TEST(Text, SplitLines) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\rb\r", {"a\rb\r"}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const tarnel::LineSpan& span : tarnel::SplitLines(c.text)) {
            lines.push_back(c.text.substr(span.begin, span.end - span.begin));
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// Each line as Analyze gives it, its offsets and its tokens' moved to the whole text.
TEST(Analyzer, AnalyzeTextGivesEachLineWithOffsetsIntoTheText) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    const std::string text = "我爱北京。\r\n\n  今天很好\n";
    const std::vector<tarnel::TextLine> lines = analyzer.AnalyzeText(tarnel::Task::Seg, text);
    ASSERT_EQ(lines.size(), 3u);
    // The first line is five characters of three bytes, so it ends at byte 15. The two bytes of
    // \r\n put the empty line at 17, and its own \n puts the third line at 18. In characters the
    // same steps give 7 and 8, and the third line ends at 8 + 2 spaces + 4 = 14.
    const size_t byteStarts[] = {0, 17, 18};
    const size_t charStarts[] = {0, 7, 8};
    const size_t charEnds[] = {5, 7, 14};
    for (size_t i = 0; i < lines.size(); ++i) {
        const tarnel::TextLine& line = lines[i];
        EXPECT_EQ(line.begin, byteStarts[i]);
        EXPECT_EQ(line.charBegin, charStarts[i]);
        EXPECT_EQ(line.charEnd, charEnds[i]);
        const std::string own = text.substr(line.begin, line.end - line.begin);
        const std::vector<tarnel::Token> alone = analyzer.Analyze(tarnel::Task::Seg, own);
        ASSERT_EQ(line.tokens.size(), alone.size());
        for (size_t k = 0; k < alone.size(); ++k) {
            EXPECT_EQ(line.tokens[k].text, alone[k].text);
            // Analyze counts from the start of the line it is given. The first token of the third
            // line starts at byte 2 there, after the two spaces, and so at 18 + 2 = 20 in the
            // text.
            EXPECT_EQ(line.tokens[k].begin, alone[k].begin + line.begin);
            EXPECT_EQ(line.tokens[k].charBegin, alone[k].charBegin + line.charBegin);
            EXPECT_EQ(text.substr(line.tokens[k].begin, line.tokens[k].end - line.tokens[k].begin), alone[k].text);
        }
    }
    EXPECT_EQ(Words(lines[2].tokens), Words(analyzer.Segment("今天很好")));
    EXPECT_TRUE(analyzer.AnalyzeText(tarnel::Task::Seg, "").empty());
}

TEST(Analyzer, TagTokenizedKeepsTheTokens) {
    tarnel::Analyzer analyzer(Shipped());
    const std::vector<tarnel::Token> tokens = analyzer.TagTokenized("  She ca n't go .");
    ASSERT_EQ(Words(tokens), "She ca n't go . ");
    for (const tarnel::Token& token : tokens) EXPECT_FALSE(token.tag.empty()) << token.text;
    // Two spaces, "She" and one more space come before "ca", so offsets count the white space that
    // was passed in.
    EXPECT_EQ(tokens[1].begin, 6u);
    // "cannot" is one token here; tokpos would split it.
    EXPECT_EQ(Words(analyzer.TagTokenized("I cannot")), "I cannot ");
    EXPECT_TRUE(analyzer.TagTokenized(" \t").empty());
}

// The results come back in the order the batches went in, as one Analyzer gives them.
TEST(OrderedPool, GivesBatchesBackInOrder) {
    const std::vector<std::string> texts = {"我爱北京天安门。", "今天天气很好。\n明天下雨。", "", "北京大学的学生"};
    tarnel::Analyzer alone(Shipped(), tarnel::Encoding::Utf8);
    tarnel::UserDictionary words;
    words.Add("天安门", "", tarnel::Encoding::Utf8);
    // The pool is given the same words, so both sides cut 天安门 under the same dictionary.
    alone.SetUserDictionary(words);
    tarnel::OrderedPool pool(Shipped(), tarnel::Encoding::Utf8, words, 3);
    // Taking from a pool with nothing submitted is an error, not a wait.
    EXPECT_THROW(pool.Take(), std::logic_error);
    const size_t kBatches = 12;
    for (size_t b = 0; b < kBatches; ++b) {
        tarnel::OrderedPool::Batch batch;
        batch.task = b % 2 == 0 ? tarnel::Task::Seg : tarnel::Task::SegPos;
        // Batch b holds the first b % 4 + 1 texts, so batch 5 is a SegPos batch of two.
        // Neighbouring batches differ in size, which makes a swap of the two visible when they are
        // taken.
        for (size_t t = 0; t <= b % texts.size(); ++t) batch.texts.push_back(texts[t]);
        pool.Submit(std::move(batch));
    }
    // Pending counts batches submitted and not yet taken, whether or not their analysis is done,
    // so the number is exact here.
    EXPECT_EQ(pool.Pending(), kBatches);
    for (size_t b = 0; b < kBatches; ++b) {
        const tarnel::OrderedPool::Batch batch = pool.Take();
        ASSERT_EQ(batch.texts.size(), b % texts.size() + 1) << b;
        ASSERT_EQ(batch.results.size(), batch.texts.size());
        for (size_t t = 0; t < batch.texts.size(); ++t) {
            const std::vector<tarnel::TextLine> expected = alone.AnalyzeText(batch.task, batch.texts[t]);
            // The empty text gives no lines and the second text gives two, so the line counts are
            // compared before any line is indexed.
            ASSERT_EQ(batch.results[t].size(), expected.size());
            for (size_t l = 0; l < expected.size(); ++l) {
                EXPECT_EQ(Words(batch.results[t][l].tokens), Words(expected[l].tokens)) << b << " " << t;
            }
        }
    }
    EXPECT_EQ(pool.Pending(), 0u);
}

}  // namespace
