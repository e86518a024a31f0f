/*
 * Runs the tarnel program as a child process in a temporary directory and compares its exit
 * status, standard error, standard output and output file with fixed text. The fixture fills that
 * directory with small model files and three inputs, so the relative paths in the argument lists
 * resolve there. The tests go through tables of cases that cover argument errors, the output of
 * the tasks, failing input, output or models, and which models a task needs. Within one test the
 * cases share the directory, so a case that changes it has to put it back for the next one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/Common.h"
#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace tarnel::detail {
namespace {

namespace fs = std::filesystem;

// The argument tests compare this with the whole of standard error, so a change to the printed
// help, down to a tab, has to be made here as well.
const std::string kUsage =
    "\t\n\tUsage : tarnel -i inputfile -o outputfile -t [option]\n\toption\t\tmeaning\n"
    "\t-i\t\tinputfile\n\t-o\t\toutputfile\n\t-t\t\ttask: seg/segpos/tok/tokpos\n"
    "\t\t\t    seg(default)        : Chinese word segmentation\n"
    "\t\t\t    segpos              : Chinese word segmentation and pos tagging\n"
    "\t\t\t    pos                 : Chinese pos tagging\n"
    "\t\t\t    tok                 : English tokenize\n"
    "\t\t\t    tokpos              : English tokenize and pos tagging\n"
    "\t-v\t\tshow the version and exit\n\t-h\t\tprint this message and exit\n\t\n"
    // The options after -h, one line each, as the man page gives them.
    "\t-e\t\tencoding of input and output: gbk (default) or utf8\n"
    "\t-d\t\tmodel directory (default: data/ if present, else the installed models)\n"
    "\t-j\t\tworker threads (default 1)\n"
    "\t-i - and -o -\tread standard input, write standard output\n"
    "\t-u\t\tuser dictionary for seg/segpos/pos: a word per line, optionally with a tag\n"
    "\t-l\t\tuser lexicon for seg/segpos/pos: likely words, optionally with a tag\n"
    "\t-g\t\tgranularity of seg/segpos: word (default) or search\n"
    "\t-r\t\trules for web text in seg/segpos: web (default with utf8) or none (default with gbk); ud for UD's tokens "
    "in tok/tokpos\n"
    "\t-s\t\tscript of the Chinese lines: auto (default with utf8), hans (default with gbk) or hant\n"
    "\t-b\t\tinput unit: line (default), para or file\n"
    "\t-k\t\tkeywords of each line or document for keywords (default 20, 0 for all)\n";
const std::string kHashes = "####################################\n";

// Four lines that cover words without spaces, an empty line, a number, and a word with blanks on
// both sides. The expected outputs below keep the empty line and drop the outer blanks.
const std::string kChineseText = kGbWo + kGbZhongguo + kGbRenmin + "\n\n123\n  " + kGbZhongguo + "\t\n";
// The pos task reads text that is already cut into words. The double space before the last word
// checks that a run of blanks separates words once and gives no empty token.
const std::string kSegmentedText = kGbWo + " " + kGbZhongguo + "  " + kGbRenmin + "\n\n123\n";
const std::string kEnglishText = "Mr. Smith can't go.\n\nSmith go.\n";

// A blank follows each token, the last one of a line included, so a line that has tokens ends in a
// blank before its newline.
const std::string kSegOutput = kGbWo + " " + kGbZhongguo + " " + kGbRenmin + " \n\n123 \n" + kGbZhongguo + " \n";
const std::string kSegPosOutput =
    kGbWo + "/r " + kGbZhongguo + "/ns " + kGbRenmin + "/n \n\n123/m \n" + kGbZhongguo + "/ns \n";
const std::string kPosOutput = kGbWo + "/r " + kGbZhongguo + "/ns " + kGbRenmin + "/n \n\n123/m \n";
const std::string kTokOutput = "Mr. Smith ca n't go .\n\nSmith go .\n";
// The English tagger writes nothing for an empty line.
const std::string kTokPosOutput = "Mr./NNP Smith/NNP ca/MD n't/RB go/VB ./. \nSmith/NNP go/VB ./. \n";

// The seconds differ from run to run, so only their form is matched, exponents such as 1e-05
// included. The group in front makes the message start a line of its own.
bool EndsWithTimeLine(const std::string& out) {
    static const std::regex timeLine("(^|\n)It takes [0-9.e+-]+ secs\\.\n$");
    return std::regex_search(out, timeLine);
}

// compare() cuts the range to the length of the text, so a text shorter than the prefix compares
// unequal and needs no size check.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The size test has to come first: for a shorter text the unsigned subtraction would wrap round,
// and compare() would throw for a position past the end.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class DriverTest : public ::testing::Test {
protected:
    // The inputs and models are written anew for each test, so a test may remove or overwrite them
    // freely.
    void SetUp() override {
        // A fatal failure here leaves SetUp and skips the test body. With an empty path, the lines
        // below would work on /data at the root of the file system.
        ASSERT_FALSE(_dir.empty());
        fs::create_directory(_dir + "/data");
        WriteChineseData(_dir + "/data");
        WriteEnglishData(_dir + "/data");
        WriteFile(_dir + "/zh.txt", kChineseText);
        WriteFile(_dir + "/zh-seg.txt", kSegmentedText);
        WriteFile(_dir + "/en.txt", kEnglishText);
    }

    ProcessResult Run(const std::vector<std::string>& args) { return RunTarnel(_dir, args); }
    std::string Output(const std::string& name) { return ReadWhole(_dir + "/" + name); }
    bool Exists(const std::string& name) { return fs::exists(_dir + "/" + name); }

    tarnel::detail::TempDir _temp{"tarnel-driver"};
    // Initialized from _temp, so it has to be declared after it: members are built in the order of
    // their declaration.
    const std::string _dir = _temp.Path();
};

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    std::string expectedErr;
};

TEST_F(DriverTest, ArgumentsThatRunNothing) {
    const std::string version = "\n" + kVersionText + "\n";
    // An option takes the next argument as its value whatever it looks like: in "-i -v" the -v is
    // the input path, the output path is then missing, and the usage appears instead of the
    // version. A -v in option position wins even when both paths are given, and nothing is
    // processed.
    const std::vector<ArgumentCase> cases = {
        {"no arguments", {}, kUsage},
        {"only an input path", {"-i", "zh.txt"}, kUsage},
        {"help", {"-h"}, kUsage},
        {"unknown option", {"-x"}, kUsage},
        {"unknown option after valid pairs", {"-i", "zh.txt", "-o", "out.txt", "-x", "seg"}, kUsage},
        {"option name without value", {"-o", "out.txt", "-i"}, kUsage},
        {"-v taken as the input path", {"-i", "-v"}, kUsage},
        {"version alone", {"-v"}, version},
        {"version after the paths", {"-i", "zh.txt", "-o", "out.txt", "-v"}, version},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = Run(c.args);
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(result.err, c.expectedErr);
        // Not even the line with the elapsed time appears, since no task has started.
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(Exists("out.txt"));
    }
}

struct TaskCase {
    std::vector<std::string> taskArgs;
    std::string input;
    std::string expectedOutput;
    // False for pos, whose standard output must not begin with the "Processing:" heading.
    bool progressOnStdout;
};

TEST_F(DriverTest, EveryTaskWritesItsOutputFile) {
    // The first three rows expect the same output: seg is the default task, and task names are
    // matched without regard to case.
    const std::vector<TaskCase> cases = {
        {{}, "zh.txt", kSegOutput, true},
        {{"-t", "seg"}, "zh.txt", kSegOutput, true},
        {{"-t", "SEG"}, "zh.txt", kSegOutput, true},
        {{"-t", "segpos"}, "zh.txt", kSegPosOutput, true},
        {{"-t", "pos"}, "zh-seg.txt", kPosOutput, false},
        {{"-t", "tok"}, "en.txt", kTokOutput, true},
        {{"-t", "tokpos"}, "en.txt", kTokPosOutput, true},
    };
    for (const TaskCase& c : cases) {
        // The default case has no task arguments, so the name at index 1 may be read only after
        // the empty check.
        SCOPED_TRACE(c.taskArgs.empty() ? "default task" : c.taskArgs[1]);
        std::vector<std::string> args = {"-i", c.input, "-o", "out.txt"};
        args.insert(args.end(), c.taskArgs.begin(), c.taskArgs.end());
        const ProcessResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Output("out.txt"), c.expectedOutput);
        EXPECT_TRUE(StartsWith(result.err, kCopyrightText + kVersionText + "\n")) << result.err;
        EXPECT_TRUE(EndsWithTimeLine(result.out)) << result.out;
        // Comparing the two booleans checks both directions: the heading has to be there for the
        // tasks marked true and absent for pos.
        EXPECT_EQ(StartsWith(result.out, "Processing:\n"), c.progressOnStdout) << result.out;
    }
}

TEST_F(DriverTest, LaterOptionReplacesEarlierOne) {
    // Each earlier value would show if it won: missing.txt would fail the run, ignored.txt would
    // be created, and tok would not give the segmented text.
    const ProcessResult result =
        Run({"-i", "missing.txt", "-o", "ignored.txt", "-t", "tok", "-i", "zh.txt", "-o", "out.txt", "-t", "seg"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Output("out.txt"), kSegOutput);
    EXPECT_FALSE(Exists("ignored.txt"));
}

struct FailureCase {
    std::string task;
    std::string expectedMessage;
};

TEST_F(DriverTest, MissingInputStillReportsTimeAndFails) {
    const std::string chineseBlock = kHashes + "Open missing.txt error.\n" + kHashes;
    // The wording depends on the task: seg has its own starred block, segpos and pos share the
    // block framed by hashes, and the two English tasks print a single line that ends in an
    // exclamation mark.
    const std::vector<FailureCase> cases = {
        {"seg", "*****\nCannot open missing.txt\n*****\n"},
        {"segpos", chineseBlock},
        {"pos", chineseBlock},
        {"tok", "Open missing.txt error!\n"},
        {"tokpos", "Open missing.txt error!\n"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.task);
        const ProcessResult result = Run({"-i", "missing.txt", "-o", "out.txt", "-t", c.task});
        EXPECT_EQ(result.status, 255);
        EXPECT_NE(result.err.find(c.expectedMessage), std::string::npos) << result.err;
        // A missing input is found after the models have loaded, so the time is still reported,
        // unlike in a failed initialization.
        EXPECT_TRUE(EndsWithTimeLine(result.out)) << result.out;
        EXPECT_FALSE(Exists("out.txt"));
    }
}

// An input that cannot be read (a directory opens like a file, but reading
// it fails: that must not pass for an empty input) or an output that cannot
// be written fails every task.
struct FileCase {
    std::string input;
    std::string output;
    std::string expectedMessage;
};

TEST_F(DriverTest, UnreadableInputOrUnwritableOutputFails) {
    fs::create_directory(_dir + "/folder");
    // The second row fails because no-such-dir is never created, while its input is readable.
    const std::vector<FileCase> cases = {
        {"folder", "out.txt", "Cannot read folder\n"},
        {"zh.txt", "no-such-dir/out.txt", "Cannot write no-such-dir/out.txt\n"},
    };
    for (const FileCase& c : cases) {
        for (const std::string task : {"seg", "segpos", "pos", "tok", "tokpos"}) {
            SCOPED_TRACE(task + " " + c.input + " -> " + c.output);
            const ProcessResult result = Run({"-i", c.input, "-o", c.output, "-t", task});
            EXPECT_EQ(result.status, 255);
            EXPECT_NE(result.err.find(c.expectedMessage), std::string::npos) << result.err;
            EXPECT_TRUE(EndsWithTimeLine(result.out)) << result.out;
        }
    }
}

// A failed run leaves an existing output as it was; a finished one replaces it.
TEST_F(DriverTest, OnlyAFinishedRunReplacesAnExistingOutput) {
    fs::create_directory(_dir + "/folder");
    for (const std::string task : {"seg", "segpos", "pos", "tok", "tokpos"}) {
        SCOPED_TRACE(task);
        // Written anew for every task, so each one has its own existing output to preserve.
        WriteFile(_dir + "/out.txt", "precious\n");
        const ProcessResult failed = Run({"-e", "utf8", "-i", "folder", "-o", "out.txt", "-t", task});
        EXPECT_EQ(failed.status, 255);
        EXPECT_TRUE(EndsWith(failed.err, "Cannot read folder\n")) << failed.err;
        EXPECT_EQ(Output("out.txt"), "precious\n");
    }
    const ProcessResult done = Run({"-i", "zh.txt", "-o", "out.txt"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(Output("out.txt"), kSegOutput);
    // The six entries are data, folder, the three input files and out.txt. One more would mean
    // that a run, failed or finished, had left a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir), {}), 6);
}

struct ModelCase {
    std::string task;
    std::string model;
};

TEST_F(DriverTest, MissingModelFailsInitialization) {
    // Each row removes one file that its task cannot start without. The input is zh.txt even for
    // the English tasks, because loading fails before its content matters.
    const std::vector<ModelCase> cases = {
        {"seg", "binarySource"},      {"seg", "binarySegLM"},   {"seg", "binarySegModel"},
        {"segpos", "binaryPosModel"}, {"pos", "Dict"},          {"tok", "abbtitle"},
        {"tokpos", "binaryEngPosModel"}, {"tokpos", "EngDict"},
    };
    for (const ModelCase& c : cases) {
        const std::string model = "data/" + c.model;
        SCOPED_TRACE(c.task + " without " + model);
        const std::string kept = ReadWhole(_dir + "/" + model);
        fs::remove(_dir + "/" + model);
        const ProcessResult result = Run({"-i", "zh.txt", "-o", "out.txt", "-t", c.task});
        // Put back before the checks, so the next case again lacks just its own model.
        WriteFile(_dir + "/" + model, kept);
        EXPECT_EQ(result.status, 255);
        EXPECT_NE(result.err.find(model), std::string::npos) << result.err;
        // The load's messages, then a hint that names -d and the installed models.
        const std::string hint = "Initialize error\nHint: the models were looked for in data/ of the working directory;"
                                 " name their directory with -d, such as -d ";
        EXPECT_NE(result.err.find(hint), std::string::npos) << result.err;
        // The hint is checked from both sides of the installation prefix, which may differ between
        // machines: the fixed text up to "-d " above, and the end of the path here.
        EXPECT_TRUE(EndsWith(result.err, "/share/tarnel/data/ for the installed models.\n")) << result.err;
        EXPECT_EQ(result.out.find("It takes"), std::string::npos) << result.out;
        EXPECT_FALSE(Exists("out.txt"));
    }
}

TEST_F(DriverTest, TasksWithoutTaggingNeedNoTaggingModels) {
    // With the tagging models of both languages gone, seg and tok still have to give the same
    // output as with the full set, so they must not try to load them.
    for (const char* model : {"binaryPosModel", "Dict", "binaryEngPosModel", "EngDict"})
        fs::remove(_dir + "/data/" + model);
    const ProcessResult seg = Run({"-i", "zh.txt", "-o", "seg.txt", "-t", "seg"});
    EXPECT_EQ(seg.status, 0) << seg.err;
    EXPECT_EQ(Output("seg.txt"), kSegOutput);
    const ProcessResult tok = Run({"-i", "en.txt", "-o", "tok.txt", "-t", "tok"});
    EXPECT_EQ(tok.status, 0) << tok.err;
    EXPECT_EQ(Output("tok.txt"), kTokOutput);
}

}  // namespace
}  // namespace tarnel::detail
