#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"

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

TEST(PosTagger, TagFileKeepsEmptyLines) {
    TaggerFixture f;
    std::string in = f.dir.File("in.txt");
    std::string out = f.dir.File("out.txt");
    WriteFile(in, "a b\n\n  \n" + kAi);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(f.tagger.TagFile(in, out));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(out), "a/n b/v \n\n\n" + kAi + "/v \n");
    EXPECT_EQ(printed.rfind("It takes ", 0), 0u);
    EXPECT_EQ(printed.substr(printed.size() - 7), " secs.\n");
}

TEST(PosTagger, TagFileFailures) {
    TaggerFixture f;
    std::string missing = f.dir.File("missing.txt");
    std::string out = f.dir.File("out.txt");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.tagger.TagFile(missing, out));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Open " + missing + " error!\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(FileExists(out));

    std::string in = f.dir.File("in.txt");
    WriteFile(in, "a\n");
    std::string unwritable = f.dir.File("no/out.txt");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.tagger.TagFile(in, unwritable));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write " + unwritable + "\n");
}

}  // namespace
