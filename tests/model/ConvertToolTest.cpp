/*
 * Runs the tarnel-convert executable through the shell and checks its exit status, its messages
 * and the files it leaves behind. The fixture sends both output streams to files in a temporary
 * directory, and the next run overwrites them, so a test has to read the messages before it runs
 * the tool again. Status 2 goes with a usage error, 1 with a failed conversion and 0 with success
 * or a request for help. Good output is also loaded back through the model classes.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "model/Common.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "support/VocabIndices.h"
#include "support/WholeFile.h"

namespace tarnel::detail {
namespace {

class ConvertToolTest : public ::testing::Test {
protected:
    // Runs tarnel-convert with the given arguments; returns its exit status.
    int Run(const std::string& arguments) {
        // The shell splits the arguments, so a path passed in must hold no blanks. Standard input
        // is /dev/null, so a tool that reads it meets the end of file instead of blocking the
        // test.
        const std::string command = std::string(TARNEL_TOOLS_DIR) + "/tarnel-convert " + arguments + " >" +
                                    dir.File("out") + " 2>" + dir.File("err") + " </dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, from which the exit code must be unpacked. A shell
        // that did not exit normally gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Err() { return ReadWhole(dir.File("err")); }

    Testing::TempDir dir;
};

TEST_F(ConvertToolTest, UsageErrors) {
    EXPECT_EQ(Run(""), 2);
    EXPECT_NE(Err().find("usage: tarnel-convert"), std::string::npos);
    EXPECT_EQ(Run("nonsense a b"), 2);
    EXPECT_NE(Err().find("unknown command nonsense"), std::string::npos);
    EXPECT_EQ(Run("me only-one"), 2);
    EXPECT_NE(Err().find("me TEXT_MODEL BINARY_MODEL"), std::string::npos);
    // Help that was asked for goes to standard output with status 0, while the usage errors above
    // go to standard error.
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(ReadWhole(dir.File("out")).find("lm ARPA BINARY_LM"), std::string::npos);
}

TEST_F(ConvertToolTest, ConvertsBothModelKinds) {
    const std::string text = dir.File("me.txt");
    const std::string arpa = dir.File("lm.arpa");
    // One feature f and two tags; the list "1 1" holds one tag id, 1 for B, which takes the single
    // weight 0.5.
    Testing::WriteFile(text, "t\n1\nf\n2\nA\nB\n1 1\n1\n0.5\n");
    Testing::WriteFile(arpa,
                       "\\data\\\nngram 1=2\nngram 2=1\n\\1-grams:\n-1 a -0.5\n-2 b\n\\2-grams:\n-0.25 a b\n\\end\\\n");
    ASSERT_EQ(Run("me " + text + " " + dir.File("me.bin")), 0) << Err();
    ASSERT_EQ(Run("lm " + arpa + " " + dir.File("lm.bin")), 0) << Err();

    MeModel me;
    std::string meBinary = dir.File("me.bin");
    bool opened = false;
    // Without this check a plain copy of the text model would pass too, as it also loads with two
    // tags.
    ASSERT_TRUE(IsBinaryModelFile(meBinary, opened));
    me.LoadModel(meBinary);
    EXPECT_EQ(me.GetTagSize(), 2);
    Vocab vocab;
    Ngram lm(&vocab, 2);
    lm.LoadFile(dir.File("lm.bin").c_str(), std::cerr);
    // -0.25 is the probability listed for the pair a b. Had the pair been lost, backing off would
    // give -0.5 + -2 = -2.5.
    EXPECT_EQ(lm.WordProb(IndicesOf(vocab, {"a", "b"})), -0.25);
}

TEST_F(ConvertToolTest, FailuresExitOne) {
    EXPECT_EQ(Run("me " + dir.File("missing.txt") + " " + dir.File("me.bin")), 1);
    EXPECT_NE(Err().find("Can not open the Model File: "), std::string::npos);
    EXPECT_EQ(Run("lm " + dir.File("missing.arpa") + " " + dir.File("lm.bin")), 1);
    EXPECT_FALSE(Testing::FileExists(dir.File("me.bin")));
    EXPECT_FALSE(Testing::FileExists(dir.File("lm.bin")));

    const std::string text = dir.File("me.txt");
    // A valid model with no features, one tag and no weights, so the contents give the run below
    // no reason to fail.
    const std::string model = "t\n0\n1\nA\n0\n";
    Testing::WriteFile(text, model);
    // The output names the input file by a detour through ".", which a plain comparison of the two
    // path strings would miss.
    EXPECT_EQ(Run("me " + text + " " + dir.File(".") + "/me.txt"), 1);
    EXPECT_NE(Err().find("is the input"), std::string::npos);
    EXPECT_EQ(ReadWhole(text), model);
}

// tarnel-convert prints a conversion's warnings as they come and then its fault.
TEST_F(ConvertToolTest, PrintsTheWarningsAndThenTheFault) {
    const std::string arpa = dir.File("lm.arpa");
    // The last line has five fields, -0.25 and four words, under a header for pairs.
    Testing::WriteFile(arpa, "\\data\\\nngram 1=2\nngram 2=1\n\\1-grams:\n-1 a -0.5\n-2 b\n\\2-grams:\n-0.25 a b c d\n");
    const std::string lists = dir.File("lists");
    std::filesystem::create_directory(lists);
    // ANum exists but is refused for its contents, while the other lists are absent, so the two
    // kinds of warning both occur.
    Testing::WriteFile(lists + "/ANum", "ANum\n2\n0\n0\n");
    // The warnings are compared as one text, so their order here must be the order in which the
    // tool reads the lists.
    std::string listWarnings = "Open " + lists + "/Punc error!\n" + lists + "/ANum is error!\n";
    for (const char* name : {"CNum1", "CNum2", "EChar", "Date", "CFamilyName", "ForeignName"}) {
        listWarnings += "Open " + lists + "/" + name + " error!\n";
    }
    const std::string missing = dir.File("missing.txt");
    // The directory no/dir is not created, so the output cannot be opened.
    const std::string unwritable = dir.File("no/dir/classes.bin");
    const struct {
        std::string arguments;
        int status;
        std::string err;
    } cases[] = {
        {"lm " + arpa + " " + dir.File("lm.bin"), 1,
         "ngram line has 5 fields (4 expected)\nError!\n" + arpa + ": 2-grams: 1 lines with a wrong number of words\n"},
        {"me " + missing + " " + dir.File("me.bin"), 1, "Can not open the Model File: " + missing + "\n"},
        {"charclass " + lists + " " + unwritable, 1, listWarnings + "Cannot write " + unwritable + "\n"},
        {"charclass " + lists + " " + dir.File("classes.bin"), 0, listWarnings},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.arguments;
        // The whole error text is compared, which also catches an extra line or a fault printed
        // before the warnings. The two charclass cases print the same warnings but end with 1 and
        // 0, so warnings alone do not fail a run.
        EXPECT_EQ(Err(), c.err) << c.arguments;
    }
    EXPECT_FALSE(Testing::FileExists(dir.File("lm.bin")));
    EXPECT_TRUE(Testing::FileExists(dir.File("classes.bin")));
}

}  // namespace
}  // namespace tarnel::detail
