/*
 * Tests the user lexicon from reading its file to its effect on segmentation. The first tests
 * cover loading, error texts and adding words by hand. The later ones write a data directory, load
 * a ModelSet from it, attach a lexicon to an Analyzer and compare the output lines.
 * WriteLexiconData supplies a segmentation model that reacts to lexicon matches; with the plain
 * fixture model the same words must change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "model/Lexicon.h"
#include "support/LoadFault.h"
#include "tarnel/tarnel.h"

using namespace ChineseTest;
using tarnel::detail::LoadFailureOf;

namespace {

TEST(UserLexicon, ReadsEntriesAndNamesTheFileAndLineOfABadOne) {
    struct Case {
        const char* name;
        bool utf8;
        std::string text;
        size_t words;
        std::string error;  // "" when the file is read
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::vector<Case> cases = {
        {"empty file", false, "", 0, ""},
        {"word, frequency, tag in every form", false,
         "# likely words\n\n" + kAi + kMin + "\n" + kZhong + kGuo + " 30\n" + kRen + kMin + " n\n" + kAi + kGuo +
             " 7 v\r\n",
         4, ""},
        {"a word given twice counts once", false, kAi + kMin + " 3\n" + kAi + kMin + " 9 v\n", 1, ""},
        {"UTF-8 with a byte-order mark", true, "\xEF\xBB\xBF\xE4\xB8\xAD\xE5\x9B\xBD 5 ns\n", 1, ""},
        {"four fields", false, kAi + kMin + "\n" + kZhong + kGuo + " 3 n x\n", 0,
         "lexicon.txt:2: more than three fields (a word, an optional frequency and an optional POS tag)"},
        {"frequency not digits", false, kAi + kMin + " 3x\n", 0, "lexicon.txt:1: a bad frequency 3x (digits, at most 18)"},
        {"tag before the frequency", false, "\n" + kAi + kMin + " v 3\n", 0,
         "lexicon.txt:2: a bad frequency v (digits, at most 18)"},
        {"frequency too large", false, kAi + kMin + " 1234567890123456789\n", 0,
         "lexicon.txt:1: a bad frequency 1234567890123456789 (digits, at most 18)"},
        {"not GBK", false, kAi + "\n\x80\x41\n", 0, "lexicon.txt:2: not GBK text"},
        {"not UTF-8", true, "\xC3\x28 4\n", 0, "lexicon.txt:1: not UTF-8 text"},
        {"a character GBK lacks", true, "# x\n" + emoji + "\n", 0, "lexicon.txt:2: a character that GBK lacks in " + emoji},
    };
    TempDir dir;
    const std::string path = dir.File("lexicon.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.text);
        tarnel::UserLexicon lexicon;
        const tarnel::Encoding encoding = c.utf8 ? tarnel::Encoding::Utf8 : tarnel::Encoding::Gbk;
        const std::optional<tarnel::LoadError> error =
            LoadFailureOf([&] { lexicon = tarnel::UserLexicon::Load(path, encoding); });
        // This holds both ways: a good file must give no error and a bad one must give one. The
        // branch below tests error itself, so a wrong outcome fails the test without reading an
        // empty optional.
        EXPECT_EQ(!error, c.error.empty());
        if (!error) {
            EXPECT_EQ(lexicon.Size(), c.words);
            EXPECT_EQ(lexicon.Source(), path);
        } else {
            EXPECT_EQ(error->Describe(), dir.Path() + "/" + c.error);
        }
    }
    EXPECT_THROW(tarnel::UserLexicon::Load(dir.File("missing.txt")), tarnel::LoadFailure);
}

TEST(UserLexicon, AddRefusesBadWordsAndCopiesSharedWordsFirst) {
    tarnel::UserLexicon lexicon;
    EXPECT_THROW(lexicon.Add("a b"), std::invalid_argument);
    EXPECT_THROW(lexicon.Add(kAi + kMin, -1), std::invalid_argument);
    // These two bytes are the start of a three-byte UTF-8 character. The sizes checked below also
    // show that none of the three refused calls left a word behind.
    EXPECT_THROW(lexicon.Add("\xE4\xB8", 1, "", tarnel::Encoding::Utf8), std::invalid_argument);
    lexicon.Add(kAi + kMin, 4, "v");
    // The copy is taken between two additions, so it must stay at one word while the original
    // grows to two.
    const tarnel::UserLexicon copy = lexicon;
    lexicon.Add(kZhong + kGuo);
    EXPECT_EQ(lexicon.Size(), 2u);
    EXPECT_EQ(copy.Size(), 1u);
    EXPECT_EQ(lexicon.Source(), "");
}

// The fixture's data with its segmentation model and lexicon features: a
// character that begins a two-character lexicon word leans to B, one that
// ends it to E, so a likely word of two characters the model would split is
// joined.
void WriteLexiconData(const std::string& dir) {
    // The fixture's set is written first, because the model and lexicon below go into the same
    // data directory and must be the ones that remain there.
    WriteChineseData(dir);
    const std::string data = dir + "/data/";
    // kAi has no feature of its own here, so the lexicon features decide its ME score. When kAi +
    // kAi is a likely word, B gets 6.0 on the first character and E gets 6.0 on the second, which
    // outweighs the S weights of 0.5 and 3.0.
    WriteMeModel(data + "binarySegModel", {"B", "E", "M", "S"},
                 {{"2/" + kZhong, {{"B", 2.0}}},
                  {"2/" + kGuo, {{"E", 2.0}}},
                  {"2/" + kRen, {{"B", 2.0}}},
                  {"2/" + kMin, {{"E", 2.0}}},
                  {"7/0", {{"S", 0.5}}},
                  {"7/1", {{"S", 3.0}}},
                  {"13/2", {{"B", 6.0}}},
                  {"14/2", {{"E", 6.0}}}});
    tarnel::detail::Lexicon lexicon;
    lexicon.Build({{kZhong + kGuo, "n", 5}});
    lexicon.Write(data + "Lexicon");
}

TEST(UserLexicon, JoinsLikelyWordsWithALexiconModelAndChangesNothingWithoutOne) {
    struct Case {
        const char* name;
        bool lexiconModel;
        tarnel::Task task;
        std::vector<std::string> words;
        std::string out;
    };
    // Without user words the first two characters stay apart while kZhong + kGuo is already one
    // word, so a change in the output can only come from the first pair.
    const std::string line = kAi + kAi + kZhong + kGuo;
    const std::string split = kAi + " " + kAi + " " + kZhong + kGuo + " ";
    const std::vector<Case> cases = {
        {"lexicon model, no words", true, tarnel::Task::Seg, {}, split},
        {"lexicon model, a likely word", true, tarnel::Task::Seg, {kAi + kAi}, kAi + kAi + " " + kZhong + kGuo + " "},
        {"lexicon model, segpos", true, tarnel::Task::SegPos, {kAi + kAi}, kAi + kAi + "/v " + kZhong + kGuo + "/n "},
        {"lexicon model, one character marks nothing", true, tarnel::Task::Seg, {kAi}, split},
        {"plain model, no words", false, tarnel::Task::Seg, {}, split},
        {"plain model, a likely word", false, tarnel::Task::Seg, {kAi + kAi}, split},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.lexiconModel) {
            WriteLexiconData(dir.Path());
        } else {
            WriteChineseData(dir.Path());
        }
        // One case asks for SegPos, so this test loads Chinese(true); the tests below only segment
        // and pass false.
        auto models = tarnel::ModelSet::Load(dir.Path() + "/data", tarnel::ModelParts::Chinese(true));
        tarnel::UserLexicon lexicon;
        for (const std::string& word : c.words) lexicon.Add(word);
        tarnel::Analyzer analyzer(models);
        analyzer.SetUserLexicon(lexicon);
        EXPECT_EQ(analyzer.Line(c.task, line), c.out);
        // The pool takes its words one at a time, before the first Borrow, and must give the same
        // line as the analyzer that was handed a whole lexicon.
        tarnel::AnalyzerPool pool(models, tarnel::Encoding::Gbk);
        for (const std::string& word : c.words) pool.AddLexiconWord(word);
        EXPECT_EQ(pool.Borrow()->Line(c.task, line), c.out);
    }
}

TEST(UserLexicon, AnAttachedLexiconKeepsItsWordsUntilAttachedAgain) {
    TempDir dir;
    WriteLexiconData(dir.Path());
    auto models = tarnel::ModelSet::Load(dir.Path() + "/data", tarnel::ModelParts::Chinese(false));
    const std::string line = kAi + kAi;
    tarnel::UserLexicon lexicon;
    tarnel::Analyzer analyzer(models);
    analyzer.SetUserLexicon(lexicon);
    // The word is added after the lexicon was attached, so the next line must still be split. Only
    // the second SetUserLexicon call makes the analyzer see it.
    lexicon.Add(line);
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, line), kAi + " " + kAi + " ");
    analyzer.SetUserLexicon(lexicon);
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, line), kAi + kAi + " ");
    EXPECT_EQ(analyzer.UserLexicon().Size(), 1u);
}

// A converted line meets the simplified forms of traditional likely words.
TEST(UserLexicon, TraditionalWordsMarkTheLinesTheScriptConverts) {
    const std::string ai = "\x90\xDB";  // the traditional form of kAi
    TempDir dir;
    WriteLexiconData(dir.Path());
    // The source tree's own Hant file joins the test data before the models are loaded from that
    // directory.
    std::filesystem::copy_file(TARNEL_SOURCE_DIR "/data/Hant", dir.Path() + "/data/Hant");
    auto models = tarnel::ModelSet::Load(dir.Path() + "/data", tarnel::ModelParts::Chinese(false));
    tarnel::UserLexicon lexicon;
    lexicon.Add(ai + ai);
    tarnel::Analyzer analyzer(models);
    analyzer.SetUserLexicon(lexicon);
    // No script is set yet, so the traditional entry does not match the simplified line and the
    // two characters stay apart.
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, kAi + kAi), kAi + " " + kAi + " ");
    // The lexicon is not attached again: setting the script is enough for the entry to match. Both
    // spellings are then joined, and each line comes out in the characters it was given in.
    analyzer.SetScript(tarnel::Script::Hant);
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, ai + ai), ai + ai + " ");
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, kAi + kAi), kAi + kAi + " ");
}

}  // namespace
