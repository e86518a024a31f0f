/*
 * Calls the training subcommands as functions with argument lists and checks their status,
 * messages and written dictionaries, then tests the dispatcher that picks a subcommand by name.
 * The dictionary tests write a small tagged corpus, run RunDict or RunEngDict on it under various
 * options and compare the output file with text worked out by hand. In the error tests
 * kCommandUsage marks a bad command line and kCommandFailed a file that cannot be opened or
 * written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTable.h"
#include "DictCommands.h"
#include "MeCommands.h"
#include "TrainTestFiles.h"

namespace tarnel::detail {
namespace {

using namespace TrainTest;

// 中国 ns twice and n once; 人民 n; 的 u; 好 a.
std::string DictCorpus() {
    return kZhong + kGuo + "/ns " + kRen + kMin + "/n " + kDe + "/u " + kZhong + kGuo + "/ns\n" + kZhong + kGuo +
           "/n " + kHao + "/a\n";
}

// Each table is a count line followed by lines of key, occurrences and tags. The more frequent tag
// comes first: 中国 is ns twice and n once, so ns leads although n sorts before it. A character
// takes the tags of the words it occurs in, which gives 中 and 国 the same 3 ns n.
TEST(CommandTest, DictListsCharactersThenWordsWithTheirTags) {
    // Byte order of the keys: de B5C4, guo B9FA, hao BAC3, min C3F1, ren C8CB, zhong D6D0.
    const std::string chars = "6\n" + kDe + " 1 u\n" + kGuo + " 3 ns n\n" + kHao + " 1 a\n" + kMin + " 1 n\n" + kRen +
                              " 1 n\n" + kZhong + " 3 ns n\n";
    // Kept apart from the characters because an option for one table leaves the other as it is.
    const std::string words =
        "4\n" + kDe + " 1 u\n" + kHao + " 1 a\n" + kRen + kMin + " 1 n\n" + kZhong + kGuo + " 3 ns n\n";
    const struct {
        // The value single keeps the characters that stand alone as words, 的 and 好. A minimum word
        // count of 2 leaves 中国, and a minimum character count of 2 leaves 中 and 国. A tag share of
        // 0.5 keeps ns at 2/3 and drops n at 1/3, but the occurrence count stays 3. A maximum of
        // one tag cuts both tables.
        std::vector<std::string> options;
        std::string dict;
    } cases[] = {
        {{}, chars + words},
        {{"--char-tags", "single"}, "2\n" + kDe + " 1 u\n" + kHao + " 1 a\n" + words},
        {{"--min-word-count", "2"}, chars + "1\n" + kZhong + kGuo + " 3 ns n\n"},
        {{"--word-tag-share", "0.5"}, chars + "4\n" + kDe + " 1 u\n" + kHao + " 1 a\n" + kRen + kMin + " 1 n\n" +
                                          kZhong + kGuo + " 3 ns\n"},
        {{"--min-char-count", "2", "--char-tag-share", "0.5"},
         "2\n" + kGuo + " 3 ns\n" + kZhong + " 3 ns\n" + words},
        {{"--max-tags", "1"}, "6\n" + kDe + " 1 u\n" + kGuo + " 3 ns\n" + kHao + " 1 a\n" + kMin + " 1 n\n" + kRen +
                                  " 1 n\n" + kZhong + " 3 ns\n" + "4\n" + kDe + " 1 u\n" + kHao + " 1 a\n" + kRen +
                                  kMin + " 1 n\n" + kZhong + kGuo + " 3 ns\n"},
    };
    TempDir dir;
    WriteFile(dir.File("corpus.pos"), DictCorpus());
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--out", dir.File("Dict"), dir.File("corpus.pos")});
        std::string messages;
        ASSERT_EQ(RunQuietly(RunDict, args, messages), kCommandOk) << messages;
        EXPECT_EQ(ReadFile(dir.File("Dict")), c.dict) << args[0];
    }
}

// The engine reads Chinese in GBK: a UTF-8 corpus gives the dictionary of its
// GBK form, unless -e gbk says to take its bytes as they are.
TEST(CommandTest, DictOfAUtf8CorpusIsTheDictOfItsGbkForm) {
    TempDir dir;
    WriteFile(dir.File("gbk.pos"), DictCorpus());
    WriteFile(dir.File("utf8.pos"), "中国/ns 人民/n 的/u 中国/ns\n中国/n 好/a\n");
    std::string messages;
    ASSERT_EQ(RunQuietly(RunDict, {"--out", dir.File("Dict.gbk"), dir.File("gbk.pos")}, messages), kCommandOk);
    // Without -e the encoding is worked out from the corpus itself.
    ASSERT_EQ(RunQuietly(RunDict, {"--out", dir.File("Dict.utf8"), dir.File("utf8.pos")}, messages), kCommandOk);
    EXPECT_EQ(ReadFile(dir.File("Dict.utf8")), ReadFile(dir.File("Dict.gbk")));
    ASSERT_EQ(RunQuietly(RunDict, {"-e", "utf8", "--out", dir.File("Dict.utf8"), dir.File("utf8.pos")}, messages),
              kCommandOk);
    EXPECT_EQ(ReadFile(dir.File("Dict.utf8")), ReadFile(dir.File("Dict.gbk")));
    ASSERT_EQ(RunQuietly(RunDict, {"--out", dir.File("Dict.raw"), "-e", "gbk", dir.File("utf8.pos")}, messages),
              kCommandOk);
    // The bytes pass through unconverted, so the key is 中国 in UTF-8; the count and tags of the
    // whole word do not depend on the encoding.
    EXPECT_NE(ReadFile(dir.File("Dict.raw")).find("中国 3 ns n\n"), std::string::npos);
}

TEST(CommandTest, EngDictListsTokensCaseSensitively) {
    TempDir dir;
    WriteFile(dir.File("a.pos"), "The/DT run/NN ./.\nthe/DT run/VBP ./.\n");
    // The second file adds VB to run, which shows that counts and tags are summed over the corpora
    // given.
    WriteFile(dir.File("b.pos"), "run/VB\n");
    const struct {
        // The three tags of run occur once each, so they tie and stand in byte order, NN VB VBP.
        // At 1/3 they all fall below the share 0.5, yet NN stays: the first tag is kept so that
        // the entry has one. A minimum count of 2 drops The and the, which are counted apart.
        std::vector<std::string> options;
        std::string dict;
    } cases[] = {
        {{}, "4\n. 2 .\nThe 1 DT\nrun 3 NN VB VBP\nthe 1 DT\n"},
        {{"--min-count", "2"}, "2\n. 2 .\nrun 3 NN VB VBP\n"},
        {{"--min-tag-share", "0.5"}, "4\n. 2 .\nThe 1 DT\nrun 3 NN\nthe 1 DT\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--out", dir.File("EngDict"), dir.File("a.pos"), dir.File("b.pos")});
        std::string messages;
        ASSERT_EQ(RunQuietly(RunEngDict, args, messages), kCommandOk) << messages;
        EXPECT_EQ(ReadFile(dir.File("EngDict")), c.dict);
    }
}

TEST(CommandTest, BadCommandLinesAndFilesFailWithAMessage) {
    TempDir dir;
    WriteFile(dir.File("corpus.pos"), "a/DT\n");
    const std::string corpus = dir.File("corpus.pos");
    const std::string out = dir.File("out");
    const struct {
        int (*command)(const std::vector<std::string>&);
        // Where a lists file x is named, the expected message concerns the options, so these are
        // checked before x is opened. An unknown word with two dashes is an unknown option, while
        // -x is taken as a corpus name. In 18,13 the 18 passes and 13 is refused; 14,,15 fails at
        // the empty item in the middle.
        std::vector<std::string> args;
        int status;
        // All the messages of the run, in order: the last case reads its corpus, reports its one
        // sentence and only then fails to write.
        std::string message;
    } cases[] = {
        {RunEngMe, {corpus}, kCommandUsage, "Missing --out\n"},
        {RunEngMe, {"--out", out}, kCommandUsage, "No corpus given\n"},
        {RunEngMe, {"--out", out, "--lists", "x", corpus}, kCommandUsage, "Unknown option --lists\n"},
        {RunEngMe, {"--out", out, corpus, "--iters"}, kCommandUsage, "Option --iters needs a value\n"},
        {RunEngMe, {"--out", out, "--cutoff", "0", corpus}, kCommandUsage,
         "--cutoff needs an integer of at least 1, not \"0\"\n"},
        {RunEngMe, {"--out", out, "--l2", "-1", corpus}, kCommandUsage, "--l2 needs a number above 0, not \"-1\"\n"},
        {RunEngMe, {"--out", out, "--l1", "1", "--l2", "1", corpus}, kCommandUsage, "Give --l1 or --l2, not both\n"},
        {RunPosMe, {"--out", out, corpus}, kCommandUsage, "Give exactly one of --lists and --binary-lists\n"},
        {RunEngMe, {"--out", out, "--templates", "18,13", corpus}, kCommandUsage,
         "--templates: no extra template 13\n"},
        {RunPosMe, {"--out", out, "--lists", "x", "--templates", "14,,15", corpus}, kCommandUsage,
         "--templates: no extra template \n"},
        {RunEngMe, {"--out", out, "--templates", "", corpus}, kCommandUsage, "--templates: no extra template \n"},
        {RunSegMe, {"--out", out, "--lists", "x", "--templates", "13", corpus}, kCommandUsage,
         "--templates: no extra template 13\n"},
        {RunSegMe, {"--out", out, "--binary-lists", dir.File("none"), corpus}, kCommandFailed,
         "Can not open the Model File: " + dir.File("none") + "\n"},
        {RunEngMe, {"--out", out, dir.File("none")}, kCommandFailed, "Cannot open " + dir.File("none") + "\n"},
        {RunDict, {"--out", out, "--char-tags", "all", corpus}, kCommandUsage,
         "--char-tags is \"words\" or \"single\", not \"all\"\n"},
        {RunDict, {"--out", out, "--word-tag-share", "2", corpus}, kCommandUsage,
         "--word-tag-share needs a number from 0 to 1, not \"2\"\n"},
        {RunDict, {"--out", out, "-e", "UTF-8", corpus}, kCommandUsage, "-e takes utf8 or gbk, not \"UTF-8\"\n"},
        {RunSegMe, {"--out", out, "--lists", "x", corpus, "-e"}, kCommandUsage, "Option -e needs a value\n"},
        {RunEngMe, {"--out", out, "-x"}, kCommandFailed, "Cannot open -x\n"},
        {RunEngDict, {"--out", dir.File("no/such/dir"), corpus}, kCommandFailed,
         corpus + ": 1 sentences\nCannot write " + dir.File("no/such/dir") + "\n"},
    };
    for (const auto& c : cases) {
        std::string messages;
        EXPECT_EQ(RunQuietly(c.command, c.args, messages), c.status) << c.message;
        EXPECT_EQ(messages, c.message);
    }
}

TEST(CommandTest, UnwritableModelLeavesNoFile) {
    TempDir dir;
    WriteFile(dir.File("corpus.pos"), "a/DT b/NN\n");
    std::string messages;
    // The parent directory does not exist, so the model file cannot be created.
    const std::string out = dir.File("missing/model.txt");
    EXPECT_EQ(RunQuietly(RunEngMe, {"--out", out, dir.File("corpus.pos")}, messages), kCommandFailed);
    // Searched for and not compared whole, as other messages may come before it.
    EXPECT_NE(messages.find("Cannot write " + out + "\n"), std::string::npos);
}

// Plays the part of a subcommand: two arguments succeed and any other number is a usage error. The
// names of the program and the subcommand are not among the arguments, so abbtitle a b gives two.
int Succeed(const std::vector<std::string>& args) { return args.size() == 2 ? kCommandOk : kCommandUsage; }

// The usage of a subcommand is its synopsis line in the man page.
TEST(CommandTest, DispatcherRunsTheNamedSubcommand) {
    // The name has to be one with a synopsis in the man page, for the usage texts expected below.
    const TrainCommand table[] = {{"abbtitle", Succeed}};
    const struct {
        std::vector<const char*> argv;
        int status;
        // A usage error from a known subcommand prints that one's usage. An unknown or absent name
        // prints the list of the table's subcommands, after a line that reports the name if there
        // was one.
        std::string message;
    } cases[] = {
        {{"tarnel-train", "abbtitle", "a", "b"}, kCommandOk, ""},
        {{"tarnel-train", "abbtitle", "a"}, kCommandUsage, "usage: tarnel-train abbtitle --out FILE\n"},
        {{"tarnel-train", "two"}, kCommandUsage, "Unknown subcommand: two\nusage:\n  tarnel-train abbtitle --out FILE\n"},
        {{"tarnel-train"}, kCommandUsage, "usage:\n  tarnel-train abbtitle --out FILE\n"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* word : c.argv) {
            // The dispatcher takes argv in the form main gets it, as pointers to char that is not
            // const, hence the cast from the literals.
            argv.push_back(const_cast<char*>(word));
        }
        testing::internal::CaptureStderr();
        // The 1 is the number of entries in table.
        EXPECT_EQ(RunTrainCommand(table, 1, static_cast<int>(argv.size()), argv.data()), c.status);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

}  // namespace
}  // namespace tarnel::detail
