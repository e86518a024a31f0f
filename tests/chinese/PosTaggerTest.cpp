#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "model/TagSearchOracle.h"
#include "support/EngineLines.h"
#include "util/TextSplit.h"

using namespace ChineseTest;
using tarnel::detail::PosTagger;

namespace {

// The default character lists, POS model and dictionary, written.
struct TaggerFiles {
    TaggerFiles() {
        WriteCharLists(dir.Path() + "/");
        charType.LoadTextLists(dir.Path() + "/", std::cerr);
        WritePosModel(modelPath);
        WriteDict(dictPath);
    }

    TempDir dir;
    tarnel::detail::CharType charType;
    const std::string modelPath = dir.File("pos.model");
    const std::string dictPath = dir.File("Dict");
};

// ... and loaded.
struct TaggerFixture : TaggerFiles {
    TaggerFixture() : model(modelPath, dictPath, charType, progress), score(model), tagger(score, 2) {}
    std::string Tag(const std::string& line) { return EngineLines::Pos(tagger, line); }

    std::ostringstream progress;
    tarnel::detail::PosModel model;
    tarnel::detail::PosScore score;
    PosTagger tagger;
};

TEST(PosTagger, TagsEveryWhitespaceSeparatedWord) {
    TaggerFixture f;
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + kGuo, kZhong + kGuo + "/n "},
        {"  a   b\t", "a/n b/v "},
        {"a/b", "a/b/n "},
        {kAi, kAi + "/v "},
        {kZhong + kGuo + " " + kAi + " " + kRen + kMin + " " + kComma,
         kZhong + kGuo + "/n " + kAi + "/v " + kRen + kMin + "/n " + kComma + "/w "},
        {"", ""},
        {" \t ", ""},
        {"\v\f", ""},
        {std::string("\0a\0", 3), "a/n "},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Tag(c.first), c.second) << c.first;
}

TEST(PosTagger, TagsTheSpansWhereTheyAre) {
    TaggerFixture f;
    const std::string input = "  a   b\t";
    std::vector<tarnel::detail::Span> words;
    tarnel::detail::SplitSpans(input, words);
    f.tagger.TagSpans(input, words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].begin, 2u);
    EXPECT_EQ(words[1].begin, 6u);
    EXPECT_EQ(words[1].end, 7u);
    for (const tarnel::detail::Span& word : words) EXPECT_NE(word.tag, tarnel::detail::Span::kNoTag);
}

// A listed word keeps to its dictionary tags; one without candidates is
// offered every tag, as the oracle offers them.
TEST(PosTagger, SearchKeepsToDictionaryTagsOrOffersAllTags) {
    TaggerFixture f;
    std::vector<std::string> words = {kAi, "zz", kZhong + kGuo};
    std::vector<int> candidates;
    ASSERT_TRUE(f.score.GetPossiblePos(kAi, candidates));
    EXPECT_EQ(candidates, std::vector<int>({1}));
    EXPECT_FALSE(f.score.GetPossiblePos("zz", candidates));
    ASSERT_TRUE(f.score.GetPossiblePos(kZhong + kGuo, candidates));
    EXPECT_EQ(candidates, std::vector<int>({0}));
    std::vector<int> tags;
    f.tagger.Viterbi(words, tags);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], 1);
    EXPECT_EQ(tags[2], 0);
    EXPECT_EQ(tags, TagSearchTest::TagSearchOracle<tarnel::detail::PosScore>(f.score, 2).Tags(words));
}

// segpos hands the segmenter's words over as spans of its line, with no
// blank between them: the tags are those of the same words on their own.
TEST(PosTagger, TagsSpansAsTheWordsTheyHold) {
    TaggerFixture f;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ab", "a b"}, {kAi + "ab", kAi + " a b"}, {"x", "x"}};
    for (const auto& c : cases) {
        std::vector<tarnel::detail::Span> words;
        tarnel::detail::SplitSpans(c.second, words);
        // The same words, packed together as in c.first.
        size_t at = 0;
        for (tarnel::detail::Span& word : words) {
            const size_t length = word.end - word.begin;
            word = tarnel::detail::Span{at, at + length, tarnel::detail::Span::kNoTag};
            at += length;
        }
        f.tagger.TagSpans(c.first, words);
        EXPECT_EQ(EngineLines::Tagged(f.tagger, c.first, words), f.Tag(c.second)) << c.first;
    }
    std::vector<tarnel::detail::Span> none;
    f.tagger.TagSpans("", none);
    EXPECT_TRUE(none.empty());
}

// More tags than the beam holds, with random weights on the previous tag
// and on the words, and a dictionary that limits two words to a few of them.
struct RandomTaggingFiles {
    RandomTaggingFiles() {
        WriteCharLists(dir.Path() + "/");
        charType.LoadTextLists(dir.Path() + "/", std::cerr);
        std::mt19937 random(21);
        std::vector<std::string> tags;
        for (int t = 0; t < 32; ++t) tags.push_back("t" + std::to_string(t));
        std::vector<MeFeature> features;
        std::vector<std::string> names = {"0/B_0"};
        for (const std::string& tag : tags) names.push_back("0/" + tag);
        for (const std::string& word : kWords) names.push_back("2/" + word);
        for (const std::string& name : names) {
            MeFeature feature{name, {}};
            for (int k = 0; k < 6; ++k) {
                const double weight = std::uniform_real_distribution<double>(-2.0, 2.0)(random);
                feature.weights.emplace_back(tags[random() % tags.size()], weight);
            }
            features.push_back(feature);
        }
        WriteMeModel(dir.File("pos.model"), tags, features);
        WriteFile(dir.File("Dict"), "1\n" + kAi + " 9 t3 t7\n1\n" + kZhong + kGuo + " 5 t1 t2 t5\n");
    }

    const std::vector<std::string> kWords = {kZhong + kGuo, kAi, kRen, kMin, kComma, "a", "zz"};
    TempDir dir;
    tarnel::detail::CharType charType;
};

struct RandomTagging : RandomTaggingFiles {
    RandomTagging() : model(dir.File("pos.model"), dir.File("Dict"), charType, progress), score(model) {}

    std::ostringstream progress;
    tarnel::detail::PosModel model;
    tarnel::detail::PosScore score;
};

// The tagger's search against the general one, with two and three tags in
// a context, where recombination and the beam both drop states.
TEST(PosTagger, TagsAsTheGeneralSearch) {
    RandomTagging f;
    std::mt19937 random(22);
    for (int order : {2, 3}) {
        SCOPED_TRACE(order);
        PosTagger tagger(f.score, order);
        TagSearchTest::TagSearchOracle<tarnel::detail::PosScore> oracle(f.score, order);
        for (int s = 0; s < 20; ++s) {
            std::vector<std::string> words;
            for (size_t length = 1 + random() % 8; length > 0; --length) {
                words.push_back(f.kWords[random() % f.kWords.size()]);
            }
            std::vector<int> tags;
            tagger.Viterbi(words, tags);
            EXPECT_EQ(tags, oracle.Tags(words)) << s;
        }
    }
}

}  // namespace
