/*
 * Runs the two commands that write word and character lists and hands the results to the classes
 * that read them, CharType and EngToken. Other tests check the line layout of the files and the
 * status and messages for bad arguments. Every command goes through the fixture's Run, which keeps
 * the messages of the latest call for the checks that follow it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "ListsCommand.h"
#include "TrainTestFiles.h"
#include "chinese/CharType.h"
#include "english/EngToken.h"
#include "support/EngineLines.h"

namespace tarnel::detail {
namespace {

using TrainTest::ReadLines;
using TrainTest::TempDir;
using TrainTest::WriteFile;

// GB bytes.
const std::string kJian = "\xDD\xD1";  // a surname in none of the curated lists
const std::string kYi = "\xD2\xE5";
const std::string kWei = "\xCE\xB0";
const std::string kWang = "\xCD\xF5";  // a common surname
const std::string kLin = "\xC1\xD6";   // a common surname, here also a given name
const std::string kA = "\xB0\xA2";
const std::string kEr = "\xB6\xFB";
const std::string kDe = "\xB5\xC4";
const std::string kShuo = "\xCB\xB5";
const std::string kZhou = "\xD6\xDC";  // a surname and a date character

std::string NameCorpus() {
    std::string corpus;
    // Two names of each kind are enough for the expected classes: kJian is seen twice as a
    // surname, and kLin follows the surname kWang as a given name.
    for (int i = 0; i < 2; ++i) {
        corpus += kJian + "/nr " + kYi + kWei + "/nr " + kShuo + "/v\n";
        corpus += kWang + "/nr " + kLin + "/nr " + kShuo + "/v\n";
    }
    // kDe occurs 3 times inside a foreign name and 60 times as a particle below. That ratio is
    // what must keep it off the foreign name list, while kA and kEr, seen only in the name, go on
    // it.
    for (int i = 0; i < 3; ++i) {
        corpus += kA + kDe + kEr + "/nr " + kShuo + "/v\n";
    }
    for (int i = 0; i < 60; ++i) {
        corpus += kDe + "/u ";
    }
    return corpus + "\n";
}

class ListsCommandTest : public testing::Test {
protected:
    int Run(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args) {
        testing::internal::CaptureStderr();
        const int status = command(args);
        // Each call replaces the messages of the one before, so a test must check them before it
        // runs the next command.
        _stderr = testing::internal::GetCapturedStderr();
        return status;
    }

    TempDir _dir;
    std::string _stderr;
};

TEST_F(ListsCommandTest, CharListsLoadWithoutConflictsAndClassify) {
    const std::string corpus = _dir.File("names.pos");
    WriteFile(corpus, NameCorpus());
    ASSERT_EQ(Run(RunCharLists, {"--out", _dir.File(""), corpus}), kCommandOk) << _stderr;

    CharType types;
    testing::internal::CaptureStderr();
    types.LoadTextLists(_dir.File(""), std::cerr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no list missing, no entry twice

    struct ClassCase {
        std::string text;
        // The four answers are independent of each other: "." is punctuation and yet has charType
        // 0, and kZhou is both a date character and a surname. In cName, 0 is a surname of section
        // A, 1 one of section B, 2 a given name, 3 both surname and given name, and 5 none of
        // these.
        int punc, charType, cName, fName;
    } cases[] = {
        {"\xA3\xAC", 1, 5, 5, 0},  // full-width comma
        {"(", 1, 5, 5, 0},
        {"%", 0, 5, 5, 0},
        {"7", 0, 0, 5, 0},
        {"\xA3\xB1", 0, 0, 5, 0},  // full-width one
        {"\xA3\xAE", 0, 0, 5, 0},  // full-width decimal point
        {".", 1, 0, 5, 0},
        {"\xD2\xBB", 0, 1, 5, 0},  // the numeral one
        {"\xA1\xF0", 0, 1, 5, 0},  // the circle written for zero
        {"\xB5\xDA", 0, 2, 5, 0},  // the ordinal prefix
        {"q", 0, 3, 5, 0},
        {"\xA3\xC1", 0, 3, 5, 0},  // full-width A
        {"\xC4\xEA", 0, 4, 5, 0},  // year
        {kZhou, 0, 4, 0, 0},
        {kWang, 0, 5, 0, 0},
        {kJian, 0, 5, 1, 0},  // seen twice as a surname: section B
        {kYi, 0, 5, 2, 0},
        {kLin, 0, 5, 3, 0},
        {kA, 0, 5, 5, 1},
        {kEr, 0, 5, 5, 1},
        {kDe, 0, 5, 5, 0},  // in a foreign name, but far more often elsewhere
        {kShuo, 0, 5, 5, 0},
    };
    for (ClassCase& c : cases) {
        EXPECT_EQ(types.GetPuncType(c.text), c.punc) << c.text;
        EXPECT_EQ(types.GetCharType(c.text), c.charType) << c.text;
        EXPECT_EQ(types.GetCNameType(c.text), c.cName) << c.text;
        EXPECT_EQ(types.GetFNameType(c.text), c.fName) << c.text;
    }
}

TEST_F(ListsCommandTest, ListFilesHoldTitleCountAndEntries) {
    const std::string corpus = _dir.File("names.pos");
    WriteFile(corpus, NameCorpus());
    ASSERT_EQ(Run(RunCharLists, {"--out", _dir.File(""), corpus}), kCommandOk);
    const std::vector<std::string> date = ReadLines(_dir.File("Date"));
    // Title, count and ten entries make twelve lines.
    ASSERT_EQ(date.size(), 12u);
    EXPECT_EQ(date[0], "Date");
    EXPECT_EQ(date[1], "10");
    EXPECT_EQ(date[2], "\xC4\xEA");
    const std::vector<std::string> family = ReadLines(_dir.File("CFamilyName"));
    const size_t sectionA = std::stoul(family[1]);
    ASSERT_GT(family.size(), sectionA + 3);
    EXPECT_EQ(family[0], "CFamilyName A");
    EXPECT_EQ(family[2], kWang);
    EXPECT_EQ(family[sectionA + 2], "CFamilyName B");
    EXPECT_EQ(family.size(), sectionA + 4 + std::stoul(family[sectionA + 3]));
}

TEST_F(ListsCommandTest, CharListsReportBadArguments) {
    EXPECT_EQ(Run(RunCharLists, {"--out", _dir.File("")}), kCommandUsage);
    EXPECT_EQ(_stderr, "No corpus given\n");
    EXPECT_EQ(Run(RunCharLists, {_dir.File("names.pos")}), kCommandUsage);
    // A corpus that cannot be read is a failure of the run, unlike the missing arguments above,
    // which are usage errors.
    EXPECT_EQ(Run(RunCharLists, {"--out", _dir.File(""), _dir.File("missing.pos")}), kCommandFailed);

    const std::string corpus = _dir.File("names.pos");
    WriteFile(corpus, NameCorpus());
    const std::string absent = _dir.File("absent");
    // The output directory does not exist and the command does not create it, so writing a list
    // fails.
    EXPECT_EQ(Run(RunCharLists, {"--out", absent, corpus}), kCommandFailed);
    EXPECT_NE(_stderr.find("Cannot write " + absent + "/Punc\n"), std::string::npos) << _stderr;
}

// The tokenizer, run on the written lists, keeps abbreviations and the
// ellipsis whole and sets the separators apart.
TEST_F(ListsCommandTest, AbbtitleDrivesTheTokenizer) {
    // The command does not make missing directories, so this one has to exist first.
    std::filesystem::create_directory(_dir.File("data"));
    ASSERT_EQ(Run(RunAbbtitle, {"--out", _dir.File("data/abbtitle")}), kCommandOk);
    const std::vector<std::string> lines = ReadLines(_dir.File("data/abbtitle"));
    const size_t separators = std::stoul(lines[0]);
    ASSERT_GT(lines.size(), separators + 1);
    // The file is a count, that many separators, a second count and its entries. The two count
    // lines account for the 2.
    EXPECT_EQ(lines.size(), separators + 2 + std::stoul(lines[separators + 1]));
    for (size_t i = 1; i <= separators; ++i) {
        // A period can belong to an abbreviation such as "e.g.", so it must not be listed as a
        // plain separator. The comma is still split off in the sentence below without being
        // listed.
        EXPECT_TRUE(lines[i] != "." && lines[i] != "," && lines[i] != "'") << lines[i];
    }

    const EngToken tokenizer(_dir.File("data/abbtitle"));
    // "etc." stands before a capital letter and "Mr." before a name, so neither period may be
    // taken for the end of a sentence.
    std::string input = "Mr. Smith (the boss) said: \"Stop!\" e.g. now, etc. Wait ... really?";
    EXPECT_EQ(EngineLines::Tok(tokenizer, input), "Mr. Smith ( the boss ) said : \" Stop ! \" e.g. now , etc. Wait ... really ?");
}

TEST_F(ListsCommandTest, AbbtitleReportsAnUnwritableFile) {
    const std::string path = _dir.File("absent/abbtitle");
    EXPECT_EQ(Run(RunAbbtitle, {"--out", path}), kCommandFailed);
    EXPECT_EQ(_stderr, "Cannot write " + path + "\n");
    EXPECT_EQ(Run(RunAbbtitle, {}), kCommandUsage);
}

}  // namespace
}  // namespace tarnel::detail
