#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "util/TextSplit.h"

using namespace ChineseTest;
using Tarnel::PosTagger;

namespace {

// The default POS model and dictionary, loaded.
struct TaggerFixture {
    TaggerFixture() : score(&charType), tagger(&score, 2) {
        WriteCharLists(dir.Path() + "/");
        charType.LoadTextLists(dir.Path() + "/");
        std::string model = dir.File("pos.model");
        std::string dict = dir.File("Dict");
        WritePosModel(model);
        WriteDict(dict);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(score.Initialize(model, dict));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(tagger.Initialize());
    }
    std::string Tag(const std::string& line) {
        std::string input = line;
        std::string out = "unset";
        tagger.TagSentence(input, out);
        return out;
    }

    TempDir dir;
    Tarnel::CharType charType;
    Tarnel::PosScore score;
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
        {std::string("\0a", 2), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Tag(c.first), c.second) << c.first;
}

TEST(PosTagger, TrimsTheInputInPlace) {
    TaggerFixture f;
    std::string input = "  a   b\t";
    std::string out;
    f.tagger.TagSentence(input, out);
    EXPECT_EQ(input, "a   b");
}

TEST(PosTagger, LatticeOffersDictionaryTagsOrAllTags) {
    TaggerFixture f;
    std::vector<std::string> words = {kAi, "zz", kZhong + kGuo};
    f.tagger.RenewLattice(words);
    const std::vector<Tarnel::PosNode>& lattice = f.tagger.Lattice();
    ASSERT_EQ(lattice.size(), 3u);
    ASSERT_EQ(lattice[0].alts.size(), 1u);
    EXPECT_EQ(lattice[0].alts[0].tag, 1);
    EXPECT_EQ(lattice[1].alts.size(), 3u);
    ASSERT_EQ(lattice[2].alts.size(), 1u);
    EXPECT_EQ(lattice[2].alts[0].tag, 0);
    std::vector<int> tags;
    f.tagger.Viterbi(tags);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], 1);
    EXPECT_EQ(tags[2], 0);
}

TEST(PosTagger, UninitializedTaggerGivesEmptyLines) {
    Tarnel::CharType charType;
    Tarnel::PosScore score(&charType);
    PosTagger tagger(&score, 2);
    std::string input = "a b";
    std::string out = "unset";
    tagger.TagSentence(input, out);
    EXPECT_EQ(out, "");
}

// segpos hands the segmenter's words over as they are.
TEST(PosTagger, TagWordsGivesWhatTagSentenceGives) {
    TaggerFixture f;
    for (const std::string& line : {std::string("a b"), kAi + " a  b", std::string("x")}) {
        std::string in = line;
        std::string fromLine;
        f.tagger.TagSentence(in, fromLine);
        std::vector<std::string> words;
        Tarnel::SplitWhiteSpace(line, words);
        std::string fromWords = "unset";
        f.tagger.TagWords(words, fromWords);
        EXPECT_EQ(fromWords, fromLine) << line;
    }
    std::vector<std::string> none;
    std::string out = "unset";
    f.tagger.TagWords(none, out);
    EXPECT_EQ(out, "");
}

}  // namespace
