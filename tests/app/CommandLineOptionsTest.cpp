/*
 * Runs the program as a separate process and checks its exit status, both output streams and the
 * files it leaves behind. The fixture gives each test a fresh directory with small models and a
 * GBK input, and the tests name files relative to it. They cover refused options, the choice of
 * models, pipes, threads and encodings. Several compare two runs, or the output with the input,
 * instead of writing the result out.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/Common.h"
#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace tarnel::detail {
namespace {

namespace fs = std::filesystem;

// The fixture words in UTF-8.
const std::string kWo = "我";
const std::string kZhongguo = "中国";
const std::string kRenmin = "人民";

const std::string kChinese = kGbWo + kGbZhongguo + kGbRenmin + "\n\n" + kGbZhongguo + "\n";
// A space follows each word, the last one on a line too, while the empty line stays empty.
const std::string kSegmented = kGbWo + " " + kGbZhongguo + " " + kGbRenmin + " \n\n" + kGbZhongguo + " \n";

// Line breaks are kept, so texts compared this way must still agree line by line.
std::string WithoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

class CommandLineOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no path is ever built from
        // an empty directory name.
        ASSERT_FALSE(_dir.empty());
        fs::create_directories(_dir + "/models");
        WriteChineseData(_dir + "/models");
        WriteEnglishData(_dir + "/models");
        // Runs without -d find their models through this link.
        fs::create_directory_symlink(_dir + "/models", _dir + "/data");
        WriteFile(_dir + "/zh.txt", kChinese);
    }

    // Relative names in the arguments, such as zh.txt, refer to files in _dir.
    ProcessResult Run(const std::vector<std::string>& args) { return RunTarnel(_dir, args); }
    std::string Output(const std::string& name) { return ReadWhole(_dir + "/" + name); }

    tarnel::detail::TempDir _temp{"tarnel-options"};
    // Members are initialised in the order they are declared, so _temp has to stay above this one.
    const std::string _dir = _temp.Path();
};

// Bad values stop the run before anything is read or written.
TEST_F(CommandLineOptions, BadValuesAreRefusedFirst) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-e", "latin1"}, "Unknown encoding: latin1 (use gbk or utf8)\n"},
        {{"-e", ""}, ""},
        {{"-j", "0"}, "Wrong number of threads: 0 (use 1 to 256)\n"},
        {{"-j", "two"}, "Wrong number of threads: two (use 1 to 256)\n"},
        {{"-j", "4x"}, "Wrong number of threads: 4x (use 1 to 256)\n"},
        {{"-j", "257"}, "Wrong number of threads: 257 (use 1 to 256)\n"},
        {{"-s", "big5"}, "Unknown script: big5 (use auto, hans or hant)\n"},
        {{"-b", "page"}, "Unknown input unit: page (use line, para or file)\n"},
        {{"-b", ""}, ""},
        {{"-t", "keywords", "-k", "-1"}, "Wrong number of keywords: -1 (use 0 for all, or more)\n"},
        {{"-t", "keywords", "-k", "many"}, "Wrong number of keywords: many (use 0 for all, or more)\n"},
        {{"-k", "3"}, "A keyword count (-k) serves only keywords.\n"},
    };
    for (const auto& c : cases) {
        // The input does not exist. A run that looked at it before checking the options would
        // report that instead of the bad value.
        std::vector<std::string> args = {"-i", "missing.txt", "-o", "out.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult result = Run(args);
        // The label reads two arguments, so every row needs at least two.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        if (c.message.empty()) {
            // An empty value is the default, as for the other options.
            EXPECT_NE(result.err.find("Cannot open missing.txt"), std::string::npos) << result.err;
            continue;
        }
        EXPECT_EQ(result.status, 255);
        // The whole stream is compared, so the refusal must be the only thing written there.
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(_dir + "/out.txt"));
    }
}

TEST_F(CommandLineOptions, ModelDirectory) {
    // This removes the link and not the directory it points to. With the usual place gone, the
    // next run can succeed only through -d, here given without a closing slash.
    fs::remove(_dir + "/data");
    const ProcessResult named = Run({"-i", "zh.txt", "-o", "out.txt", "-d", "models"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Output("out.txt"), kSegmented);

    const ProcessResult missing = Run({"-i", "zh.txt", "-o", "none.txt", "-d", "nowhere/"});
    EXPECT_EQ(missing.status, 255);
    // The message names the file that could not be found, and the output file is not created when
    // loading fails.
    EXPECT_NE(missing.err.find("nowhere/binarySource"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("Initialize error\nModel directory: nowhere/\n"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(_dir + "/none.txt"));
}

// With the output on standard output, everything else goes to standard error.
TEST_F(CommandLineOptions, PipeModeWritesOnlyOutputLinesOnStandardOutput) {
    for (const std::string threads : {"1", "3"}) {
        const ProcessResult piped = RunTarnelWithInput(_dir, {"-i", "-", "-o", "-", "-j", threads}, kChinese);
        EXPECT_EQ(piped.status, 0) << piped.err;
        // An exact match is needed, because a single progress line on standard output would
        // corrupt what the next program in a pipe reads.
        EXPECT_EQ(piped.out, kSegmented);
        EXPECT_NE(piped.err.find(kCopyrightText), std::string::npos);
        EXPECT_NE(piped.err.find("Processing:\n"), std::string::npos) << piped.err;
        EXPECT_NE(piped.err.find("It takes "), std::string::npos) << piped.err;
    }
    const ProcessResult toFile = RunTarnelWithInput(_dir, {"-i", "-", "-o", "out.txt"}, kChinese);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(Output("out.txt"), kSegmented);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the progress comes first. With the result in a file, it goes to standard output again.
    EXPECT_EQ(toFile.out.rfind("Processing:\n", 0), 0u) << toFile.out;
}

// Writing the output over the input would empty it before it is read.
TEST_F(CommandLineOptions, InputAndOutputThatAreOneFileAreRefused) {
    fs::create_directory(_dir + "/sub");
    // A hard link is a second name for the same file with nothing in its path to show it, so
    // comparing paths, even resolved ones, would not be enough.
    ASSERT_EQ(link((_dir + "/zh.txt").c_str(), (_dir + "/sub/hard.txt").c_str()), 0);
    for (const std::string output : {"zh.txt", "./zh.txt", "sub/../zh.txt", "sub/hard.txt"}) {
        // One Chinese and one English task are run, so the check has to cover both.
        for (const std::string task : {"seg", "tokpos"}) {
            SCOPED_TRACE(output + " " + task);
            const ProcessResult result = Run({"-i", "zh.txt", "-o", output, "-t", task});
            EXPECT_EQ(result.status, 255);
            EXPECT_EQ(result.err, "Input and output are the same file: " + output + "\n");
            // Opening the file for writing would already have emptied it, so its content shows
            // that the refusal came first.
            EXPECT_EQ(Output("zh.txt"), kChinese);
        }
    }
}

TEST_F(CommandLineOptions, ThreadsWriteWhatOneThreadWrites) {
    std::string input;
    // Every seventh line is empty, starting with the first, and the others mix Chinese with an
    // English abbreviation and a contraction. That gives every task something to do and shows
    // lines that get lost or change places.
    for (int i = 0; i < 3000; ++i) input += i % 7 == 0 ? "\n" : kGbWo + kGbZhongguo + " Mr. Smith can't go.\n";
    WriteFile(_dir + "/many.txt", input);
    for (const std::string task : {"seg", "segpos", "pos", "tok", "tokpos"}) {
        SCOPED_TRACE(task);
        const ProcessResult one = Run({"-i", "many.txt", "-o", "one.txt", "-t", task});
        const ProcessResult four = Run({"-i", "many.txt", "-o", "four.txt", "-t", task, "-j", "4"});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(four.status, 0);
        EXPECT_EQ(Output("one.txt"), Output("four.txt"));
        // The running time differs between runs, so the text is cut at its last "It takes". Where
        // that is absent, rfind gives npos and the whole text is kept, which lets the same helper
        // serve both streams.
        const auto withoutTime = [](const std::string& text) { return text.substr(0, text.rfind("It takes")); };
        EXPECT_EQ(withoutTime(one.out), withoutTime(four.out));
        EXPECT_EQ(withoutTime(one.err), withoutTime(four.err));
    }
}

// Characters GBK lacks and bytes that are not UTF-8 come out unchanged.
TEST_F(CommandLineOptions, Utf8RoundTrip) {
    // Only the sixth line holds bytes that are not UTF-8. It has several of them, but the warning
    // counts lines and so says 1.
    const std::string lines[] = {
        kWo + kZhongguo + kRenmin,
        kZhongguo + "😀" + kRenmin,
        "𠀀" + kWo + "𠀁",
        "Café " + kZhongguo + " naïve",
        "ＡＢＣ１２３，" + kRenmin,
        kWo + "\xFF\xFE" + kZhongguo + "\xC3",
        "€" + kRenmin,
    };
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    WriteFile(_dir + "/utf8.txt", input);
    for (const std::string task : {"seg", "segpos"}) {
        SCOPED_TRACE(task);
        const ProcessResult result = Run({"-i", "utf8.txt", "-o", "out.txt", "-t", task, "-e", "utf8"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("Warning: 1 line holds bytes that are not UTF-8; they were passed through unchanged.\n"),
                  std::string::npos)
            << result.err;
        const std::string output = Output("out.txt");
        if (task == "seg") {
            // Segmenting may only add spaces. Some input lines have spaces of their own, so they
            // are removed from both sides before comparing.
            EXPECT_EQ(WithoutBlanks(output), WithoutBlanks(input));
            EXPECT_EQ(output.substr(0, output.find('\n')), kWo + " " + kZhongguo + " " + kRenmin + " ");
        } else {
            // The tags add more than spaces, so for segpos the first line alone is compared.
            EXPECT_EQ(output.substr(0, output.find('\n')), kWo + "/r " + kZhongguo + "/ns " + kRenmin + "/n ");
        }
    }
}

// In GBK mode a UTF-8 text is analysed as GBK, with a hint: before the
// progress and the first output line when the input's first 64 KB show it,
// else after the run when the whole input does; once, and the exit status
// stays 0.
TEST_F(CommandLineOptions, Utf8TextReadAsGbkGetsAWarning) {
    const std::string hint =
        "Warning: the input looks like UTF-8, but it was read as GBK; use -e utf8 to analyse UTF-8 text.\n";
    const std::string ascii = std::string(100, 'a') + "\n";
    // One copy is 10 + 7 = 17 bytes, so 3855 copies make 65535. The first 64 KB of utf8Head
    // therefore end one byte into 我, and the warning is expected although that character is cut in
    // two.
    const std::string utf8 = kWo + kZhongguo + "\n" + kRenmin + "\n";
    std::string asciiHead;
    std::string utf8Head;
    while (asciiHead.size() < 64 * 1024) asciiHead += ascii;
    while (utf8Head.size() < 64 * 1024) utf8Head += utf8;
    // The second and third rows differ in where the GBK text starts. After a full 64 KB of UTF-8
    // it no longer matters, but inside the head it prevents the warning. Plain ASCII fits both
    // encodings and decides nothing, so the fourth row gets its warning only after the run.
    const struct {
        const char* name;
        std::string input;
        size_t warnings;
        bool early;
    } cases[] = {
        {"utf8", utf8, 1, true},
        {"utf8 head then gbk", utf8Head + kChinese, 1, true},
        {"utf8 and gbk in the head", utf8 + kChinese, 0, false},
        {"ascii head then utf8", asciiHead + utf8, 1, false},
        {"gbk", kChinese, 0, false},
        {"gbk then utf8", kChinese + utf8, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(_dir + "/in.txt", c.input);
        // With the result on standard output, the progress goes to standard error as well, so its
        // position can be compared with that of the hint.
        const ProcessResult result = Run({"-i", "in.txt", "-o", "-"});
        EXPECT_EQ(result.status, 0);
        size_t count = 0;
        for (size_t at = result.err.find(hint); at != std::string::npos; at = result.err.find(hint, at + 1)) ++count;
        EXPECT_EQ(count, c.warnings) << result.err;
        // Without a hint there is no position to compare, so these rows end here.
        if (c.warnings == 0) continue;
        EXPECT_EQ(result.err.find(hint) < result.err.find("Processing:"), c.early) << result.err;
    }
    const ProcessResult english = Run({"-i", "in.txt", "-o", "out.txt", "-t", "tok"});
    EXPECT_EQ(english.err.find("Warning"), std::string::npos) << english.err;
}

}  // namespace
}  // namespace tarnel::detail
