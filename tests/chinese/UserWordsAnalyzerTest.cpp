/*
 * Checks user words through the public Analyzer and UserDictionary classes, over models that the
 * fixture writes to a temporary directory and loads once per test. Words come either from AddWord
 * or from a dictionary that is loaded or built separately and then attached. The tests follow them
 * into the segmented and tagged output, and check when a bad word or tag is refused and that
 * analyzers do not affect each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ChineseFixtures.h"
#include "tarnel/tarnel.h"

using namespace ChineseTest;

namespace {

// The public interface over the fixture models (POS tags n, v, w).
class UserWordsAnalyzer : public ::testing::Test {
protected:
    UserWordsAnalyzer() {
        // The data has to be on disk before Load reads it. The analyzers of a test then share the
        // one loaded set.
        WriteChineseData(dir.Path());
        models = tarnel::ModelSet::Load(dir.Path() + "/data", tarnel::ModelParts::Chinese(true));
    }

    TempDir dir;
    std::shared_ptr<const tarnel::ModelSet> models;
};

TEST_F(UserWordsAnalyzer, TaggedWordsKeepTheirTagAndUntaggedOnesGetTheModels) {
    struct Case {
        const char* name;
        tarnel::Task task;
        std::string word;
        std::string tag;
        std::string line;
        std::string out;
    };
    const std::string zg = kZhong + kGuo;
    const std::string rm = kRen + kMin;
    // In the segmentation cases a user word also moves the boundaries, and the leftover characters
    // are tagged by the model. In the Pos cases the words are already separated by spaces, so only
    // the tag can change: zg turns from n to v.
    const std::vector<Case> cases = {
        {"segpos, no user word", tarnel::Task::SegPos, "", "", kAi + zg, kAi + "/v " + zg + "/n "},
        {"segpos, tagged", tarnel::Task::SegPos, kAi + kZhong, "w", kAi + zg, kAi + kZhong + "/w " + kGuo + "/n "},
        {"segpos, untagged", tarnel::Task::SegPos, kGuo + kRen, "", zg + rm,
         kZhong + "/n " + kGuo + kRen + "/v " + kMin + "/n "},
        {"pos, tagged", tarnel::Task::Pos, zg, "v", zg + " " + rm, zg + "/v " + rm + "/n "},
        {"pos, untagged", tarnel::Task::Pos, zg, "", zg + " " + rm, zg + "/n " + rm + "/n "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tarnel::Analyzer analyzer(models);
        // An empty word marks the case that runs without a user dictionary.
        if (!c.word.empty()) analyzer.AddWord(c.word, c.tag);
        EXPECT_EQ(analyzer.Line(c.task, c.line), c.out);
    }
}

TEST_F(UserWordsAnalyzer, DictionaryFilesAttachAndNameTheLineOfAnUnknownTag) {
    WriteFile(dir.File("good.txt"), "# words\n" + kGuo + kRen + " w\n");
    WriteFile(dir.File("bad.txt"), kAi + "\n\n" + kGuo + " xx\n");
    const tarnel::UserDictionary good = tarnel::UserDictionary::Load(dir.File("good.txt"));
    EXPECT_EQ(good.Size(), 1u);
    tarnel::Analyzer analyzer(models);
    analyzer.SetUserDictionary(good);
    const std::vector<tarnel::Token> tokens = analyzer.SegmentAndTag(kZhong + kGuo + kRen + kMin);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, kGuo + kRen);
    EXPECT_EQ(tokens[1].tag, "w");
    // Token positions count bytes: the one character before this token takes two.
    EXPECT_EQ(tokens[1].begin, 2u);

    // Loading accepts the unknown tag, since no model is involved yet. Attaching compares the tags
    // with the model's, and the failure still names the file and line the entry came from.
    const tarnel::UserDictionary bad = tarnel::UserDictionary::Load(dir.File("bad.txt"));
    try {
        analyzer.SetUserDictionary(bad);
        ADD_FAILURE() << "an unknown tag was accepted";
    } catch (const tarnel::LoadFailure& failure) {
        EXPECT_EQ(failure.Error().line, 3);
        EXPECT_EQ(std::string(failure.what()), dir.File("bad.txt") + ":3: the POS model has no tag xx");
    }
    // A set without a POS model has no tags to check.
    tarnel::Analyzer segmenter(tarnel::ModelSet::Load(dir.Path() + "/data", tarnel::ModelParts::Chinese(false)));
    segmenter.SetUserDictionary(bad);
    EXPECT_EQ(segmenter.Line(tarnel::Task::Seg, kAi + kZhong + kGuo), kAi + " " + kZhong + " " + kGuo + " ");

    EXPECT_THROW(tarnel::UserDictionary::Load(dir.File("missing.txt")), tarnel::LoadFailure);
    // A word added by a call has no file or line to name, so it is refused with invalid_argument
    // instead of LoadFailure.
    EXPECT_THROW(analyzer.AddWord(kAi, "xx"), std::invalid_argument);
    EXPECT_THROW(analyzer.AddWord("a b"), std::invalid_argument);
}

TEST_F(UserWordsAnalyzer, AddingToASharedDictionaryLeavesTheOtherAnalyzersAlone) {
    tarnel::UserDictionary words;
    words.Add(kAi);
    tarnel::Analyzer first(models);
    tarnel::Analyzer second(models);
    first.SetUserDictionary(words);
    second.SetUserDictionary(words);
    // Each analyzer behaves as if it had its own copy from the moment of attaching. This word
    // reaches neither first nor words, and kMin, added to words afterwards, reaches neither
    // analyzer.
    second.AddWord(kGuo + kRen);
    words.Add(kMin);
    const std::string line = kZhong + kGuo + kRen + kMin;
    // The only word first knows, kAi, is not in the line, so this is the model's own segmentation.
    EXPECT_EQ(first.Line(tarnel::Task::Seg, line), kZhong + kGuo + " " + kRen + kMin + " ");
    EXPECT_EQ(second.Line(tarnel::Task::Seg, line), kZhong + " " + kGuo + kRen + " " + kMin + " ");
    EXPECT_EQ(words.Size(), 2u);
    EXPECT_EQ(first.UserWords().Size(), 1u);
    EXPECT_EQ(second.UserWords().Size(), 2u);
}

TEST_F(UserWordsAnalyzer, Utf8AnalyzersTakeUtf8Words) {
    const std::string zhong = "\xE4\xB8\xAD";
    const std::string guo = "\xE5\x9B\xBD";
    tarnel::Analyzer analyzer(models, tarnel::Encoding::Utf8);
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, zhong + guo), zhong + guo + " ");
    analyzer.AddWord(guo);
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, zhong + guo), zhong + " " + guo + " ");
    EXPECT_THROW(analyzer.AddWord("\xF0\x9F\x98\x80"), std::invalid_argument);
}

}  // namespace
