/*
 * Drives the Chinese segmenter and tagger from data files to exact output text, both for single
 * lines and for whole files. The fixture writes a small data directory, Init loads models from it,
 * and Sentence or RunTask then work on those models, so Init has to succeed before either is
 * called. RunTask also captures both console streams, because progress and error text are part of
 * what is compared. The load failure test and the text/binary comparison call the loader directly,
 * since they need the error value or a data directory of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "pipeline/ImplAccess.h"
#include "pipeline/ModelLoading.h"
#include "pipeline/SentenceAnalyzer.h"
#include "support/FileRuns.h"

using namespace ChineseTest;
using tarnel::Task;
using tarnel::detail::RunFileOf;

namespace {

// Frames the "Open ... error." block that tagging tasks print for a missing input file.
const std::string kHashes(36, '#');

// Loads the Chinese models of dir + "/data", showing the load on progress (nullptr: nowhere).
std::shared_ptr<const tarnel::ModelSet> LoadChinese(const std::string& dir, bool withPos, tarnel::LoadError& error,
                                                    std::ostream* progress = nullptr) {
    // A failed load gives a null pointer and describes the failure in error; withPos decides
    // whether the tagger's files are needed at all.
    return tarnel::detail::LoadModelSet(dir + "/data", tarnel::ModelParts::Chinese(withPos), progress, error);
}

// A data directory and the pipeline over it.
class Pipeline : public ::testing::Test {
protected:
    // Writes the files only; models stays null until Init, so a test can choose whether the tagger
    // is loaded.
    Pipeline() { WriteChineseData(dir.Path()); }

    // Loads and returns the messages written meanwhile.
    std::string Init(bool withPos, bool expected = true) {
        std::ostringstream progress;
        tarnel::LoadError error;
        // Replaces the set of an earlier Init, so one test can load twice with different parts.
        models = LoadChinese(dir.Path(), withPos, error, &progress);
        EXPECT_EQ(models != nullptr, expected);
        return progress.str();
    }

    // Runs one line through an analyzer built for this call alone, so no analyzer state passes
    // from one call to the next.
    std::string Sentence(Task task, const std::string& line) {
        tarnel::detail::SentenceAnalyzer analyzer(tarnel::detail::ImplAccess::Of(*models));
        // Run gets a copy, so the caller's line stays as it was whatever happens to the argument.
        std::string in = line;
        // A start value no task produces: if Run left out untouched for a blank line, the
        // comparison with an empty string would fail.
        std::string out = "unset";
        analyzer.Run(task, in, out);
        return out;
    }

    struct Run {
        bool ok;
        std::string out;
        std::string err;
        std::string written;
    };

    Run RunTask(Task task, const std::string& input, int threads = 1) {
        const std::string in = dir.File("in.txt");
        const std::string out = dir.File("out.txt");
        WriteFile(in, input);
        // Without this, a task that writes nothing would seem to have produced the output of the
        // run before it.
        std::filesystem::remove(out);
        // GoogleTest allows one active capture per stream, so both must be fetched below before
        // the next RunTask starts.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Run run;
        run.ok = RunFileOf(models, task, in, out, threads);
        run.out = testing::internal::GetCapturedStdout();
        run.err = testing::internal::GetCapturedStderr();
        run.written = FileExists(out) ? ReadFile(out) : "<none>";
        return run;
    }

    TempDir dir;
    std::shared_ptr<const tarnel::ModelSet> models;
};

TEST_F(Pipeline, InitializeLoadsWhatTheTaskNeeds) {
    EXPECT_EQ(Init(true),
              "Initializing ......\nSegmentor Initializing ... done\nPostagger Initializing ... done\n"
              "Initialization is finished.\n");
    EXPECT_EQ(Init(false), "Initializing ......\nSegmentor Initializing ... done\nInitialization is finished.\n");
}

// Each case damages one file and expects the same failure in two places: the progress text and the
// LoadError value.
TEST_F(Pipeline, InitializeFailsOnAMissingOrIncompleteModel) {
    struct Case {
        std::string file;
        std::string replacement;
        bool withPos;
        std::string message;
        long long offset;
    };
    // An empty replacement means the file is deleted. Offset -1 goes with failures that have no
    // byte position, while the one-byte binarySource fails at offset 0. The last model lists three
    // tags, B, E and S, so the lookup of M fails although the file itself can be read.
    const Case cases[] = {
        {"binarySource", "", false, "Can not open the Model File: ", -1},
        {"binarySource", "\x01", false, "binarySource: offset 0: file ends early in entry count", 0},
        {"binarySegModel", "", false, "data/binarySegModel", -1},
        {"binarySegLM", "", false, "data/binarySegLM", -1},
        {"binaryPosModel", "", true, "data/binaryPosModel", -1},
        {"Dict", "", true, "Open " + dir.File("data/Dict") + " error.\n", -1},
        {"binarySegModel", "m\n0\n3\nB\nE\nS\n0\n", false, "The segmentation model has no tag named: M\n", -1},
    };
    for (const Case& c : cases) {
        // Rewrites the whole directory, which undoes the damage of the previous case.
        WriteChineseData(dir.Path());
        const std::string path = dir.File("data/" + c.file);
        if (c.replacement.empty()) {
            std::filesystem::remove(path);
        } else {
            WriteFile(path, c.replacement);
        }
        tarnel::LoadError error;
        std::ostringstream progress;
        EXPECT_EQ(LoadChinese(dir.Path(), c.withPos, error, &progress), nullptr) << c.file;
        const std::string err = progress.str();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("Initialization is finished."), std::string::npos) << err;
        // The same failure as a value: the file, where, and the messages.
        EXPECT_EQ(error.file, path) << err;
        EXPECT_EQ(error.offset, c.offset) << err;
        EXPECT_NE(err.find(error.reason), std::string::npos) << error.reason;
        // The reason holds the failure messages alone, without the progress lines that share the
        // stream with them.
        EXPECT_EQ(error.reason.find("Initializing"), std::string::npos) << error.reason;
        EXPECT_NE(error.reason.find(c.message), std::string::npos) << error.reason;
        EXPECT_NE(error.Describe().find(path), std::string::npos) << error.Describe();
    }
}

TEST_F(Pipeline, SentenceOperations) {
    Init(true);
    const std::string line = kZhong + kGuo + kRen + kMin;
    // Outer blanks vanish, and a blank follows every word of the output, the last one included.
    EXPECT_EQ(Sentence(Task::Seg, "  " + line + " "), kZhong + kGuo + " " + kRen + kMin + " ");
    EXPECT_EQ(Sentence(Task::SegPos, line), kZhong + kGuo + "/n " + kRen + kMin + "/n ");
    EXPECT_EQ(Sentence(Task::Pos, kZhong + kGuo + " " + kAi), kZhong + kGuo + "/n " + kAi + "/v ");
    // A vertical tab counts as blank too, and blank input gives an empty result rather than a lone
    // separator.
    for (const std::string blank : {"", " \t ", "\v"}) {
        for (Task task : {Task::Seg, Task::SegPos, Task::Pos}) EXPECT_EQ(Sentence(task, blank), "");
    }
}

// The tagger reads the segmented words up to the first zero byte.
TEST_F(Pipeline, SegposTagsTheWordsBeforeAZeroByte) {
    Init(true);
    const std::string zero(1, '\0');
    // The zero byte sits inside "a\0b", so the words before it and the "a" are tagged while "b"
    // and the verb after it are dropped. Tagging the shortened line directly must give the same
    // text.
    EXPECT_EQ(Sentence(Task::SegPos, kZhong + kGuo + " " + kRen + kMin + " a" + zero + "b " + kAi),
              Sentence(Task::Pos, kZhong + kGuo + " " + kRen + kMin + " a"));
    EXPECT_EQ(Sentence(Task::SegPos, zero + kZhong), "");
}

TEST_F(Pipeline, FileTasksWriteOneLinePerInputLine) {
    Init(true);
    // Four lines: one ending in CR LF, an empty one, one of blanks, and a last one without a
    // newline. The output has four newlines: the CR is gone, blank lines come out empty, and the
    // last line gains its ending.
    const std::string input = kZhong + kGuo + kRen + kMin + "\r\n\n  \n" + kZhong + " " + kGuo;
    Run seg = RunTask(Task::Seg, input);
    EXPECT_TRUE(seg.ok);
    EXPECT_EQ(seg.written, kZhong + kGuo + " " + kRen + kMin + " \n\n\n" + kZhong + " " + kGuo + " \n");
    Run segpos = RunTask(Task::SegPos, input);
    EXPECT_TRUE(segpos.ok);
    EXPECT_EQ(segpos.written, kZhong + kGuo + "/n " + kRen + kMin + "/n \n\n\n" + kZhong + "/n " + kGuo + "/v \n");
    // The tagger does not segment: the four characters without a blank between them stay one word
    // with a single tag.
    Run pos = RunTask(Task::Pos, kZhong + kGuo + " " + kAi + "\n\n" + kZhong + kGuo + kRen + kMin + "\n");
    EXPECT_TRUE(pos.ok);
    EXPECT_EQ(pos.written, kZhong + kGuo + "/n " + kAi + "/v \n\n" + kZhong + kGuo + kRen + kMin + "/n \n");
}

TEST_F(Pipeline, ProgressGoesToTheStreamOfTheTask) {
    Init(true);
    std::string input;
    // 5000 lines fill exactly one row of 50 dots, so both the row with its count and the closing
    // total appear.
    for (int i = 0; i < 5000; ++i) input += kZhong + "\n";
    const std::string dots = std::string(50, '.');
    const std::string total = "\n5000 sentences in total.\n";
    Run seg = RunTask(Task::Seg, input);
    EXPECT_EQ(seg.out, "Processing:\n" + dots + "\t5000 sentence\n" + total);
    EXPECT_EQ(seg.err, "");
    Run segpos = RunTask(Task::SegPos, input);
    EXPECT_EQ(segpos.out, "Processing:\n" + dots + "\t5000 sentences\n" + total);
    EXPECT_EQ(segpos.err, "");
    // Plain tagging reports on stderr, while the two segmenting tasks report on stdout.
    Run pos = RunTask(Task::Pos, input);
    EXPECT_EQ(pos.out, "");
    EXPECT_EQ(pos.err, "Processing:\n" + dots + "\t5000 sentences\n" + total);
}

TEST_F(Pipeline, MissingInputAndUnwritableOutput) {
    Init(true);
    const std::string missing = dir.File("missing.txt");
    const std::string out = dir.File("out.txt");
    const std::string block = kHashes + "\nOpen " + missing + " error.\n" + kHashes + "\n";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The order of these three calls matters, as the expected text joins their messages: two hash
    // blocks from the tagging tasks, then the star block of Seg.
    EXPECT_FALSE(RunFileOf(models, Task::SegPos, missing, out));
    EXPECT_FALSE(RunFileOf(models, Task::Pos, missing, out));
    EXPECT_FALSE(RunFileOf(models, Task::Seg, missing, out));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), block + block + "*****\nCannot open " + missing + "\n*****\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A missing input must be noticed before the output file is created.
    EXPECT_FALSE(FileExists(out));

    const std::string in = dir.File("in.txt");
    WriteFile(in, kZhong + "\n");
    // The directory "no" does not exist, so the file cannot be opened for writing.
    const std::string unwritable = dir.File("no/out.txt");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string expected;
    for (Task task : {Task::SegPos, Task::Pos, Task::Seg}) {
        // The message has to appear once per run whatever the thread count, which makes six lines
        // for three tasks with two counts each.
        for (int threads : {1, 4}) {
            EXPECT_FALSE(RunFileOf(models, task, in, unwritable, threads));
            expected += "Cannot write " + unwritable + "\n";
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    // Ends the stdout capture; its text is not compared here.
    testing::internal::GetCapturedStdout();
}

// Several threads write the same file and the same progress as one, empty lines included.
TEST_F(Pipeline, ThreadsGiveTheOutputAndProgressOfOne) {
    Init(true);
    std::string input;
    const std::string lines[] = {kZhong + kGuo + kRen + kMin, "", "  ", kAi + kZhong + " " + kGuo, kRen + kMin + kAi};
    // 6001 lines run past the progress row that ends at 5000 and leave a partial one, so both have
    // to match across thread counts.
    for (int i = 0; i < 6001; ++i) input += lines[i % 5] + "\n";
    for (Task task : {Task::Seg, Task::SegPos, Task::Pos}) {
        // The run with one thread is the reference for the runs with more.
        const Run one = RunTask(task, input, 1);
        EXPECT_TRUE(one.ok);
        for (int threads : {2, 4}) {
            const Run many = RunTask(task, input, threads);
            EXPECT_TRUE(many.ok);
            EXPECT_EQ(many.written, one.written);
            EXPECT_EQ(many.out, one.out);
            EXPECT_EQ(many.err, one.err);
        }
    }
}

TEST_F(Pipeline, OddInputKeepsTheLineCount) {
    Init(true);
    // The length 4 keeps the zero byte, at which the string constructor would otherwise stop. The
    // second line ends in a lone lead byte that must not swallow the newline after it. With the
    // unterminated last line that makes five lines, hence five newlines in the output.
    const std::string input =
        std::string("a\0b ", 4) + kZhong + "\n" + kZhong + "\xB0\n\xB0\xA1\xFF\xFF\x80\x7F\n\v\f\n" + kGuo;
    for (Task task : {Task::Seg, Task::SegPos, Task::Pos}) {
        Run run = RunTask(task, input);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), 5) << static_cast<int>(task);
    }
}

TEST_F(Pipeline, MegabyteLineIsTaggedOnOneLine) {
    Init(true);
    // Grows to at least 1 MiB without a newline, mixing words, Latin text, digits, punctuation and
    // full-width blanks.
    std::string huge;
    const std::string pattern =
        kZhong + kGuo + " ab'c 12 " + kComma + kIdeoSpace + " (" + kRen + kMin + ") " + kAi + " ";
    while (huge.size() < (1u << 20)) huge += pattern;
    for (Task task : {Task::Seg, Task::Pos}) {
        Run run = RunTask(task, huge + "\n" + kGuo + "\n");
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), 2);
        // Two characters take four bytes, so the fifth byte shows what follows the first word: a
        // slash before its tag, or the blank after a segmented word.
        EXPECT_EQ(run.written.substr(0, 5), kZhong + kGuo + (task == Task::Pos ? "/" : " "));
    }
}

// Runs the same input over both storage forms, each in its own directory so that no file of one
// form can be picked up by the other.
TEST(PipelineForms, TextAndBinaryModelsGiveTheSameOutput) {
    const std::string input = kZhong + kGuo + kRen + kMin + "\n" + kAi + kZhong + kGuo + "12ab" + kComma + "\n" +
                              kRen + kMin + kAi + kZhong + kGuo + "\n";
    std::vector<std::string> outputs;
    for (bool binary : {false, true}) {
        TempDir dir;
        if (binary) {
            WriteChineseBinaryData(dir.Path());
        } else {
            WriteChineseData(dir.Path());
        }
        const std::string in = dir.File("in.txt");
        const std::string out = dir.File("out.txt");
        WriteFile(in, input);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        tarnel::LoadError error;
        std::shared_ptr<const tarnel::ModelSet> models = LoadChinese(dir.Path(), true, error);
        ASSERT_NE(models, nullptr);
        EXPECT_TRUE(RunFileOf(models, Task::SegPos, in, out));
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        outputs.push_back(ReadFile(out));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // Makes sure the two outputs are not equal merely because both are empty or cut short.
    EXPECT_EQ(std::count(outputs[0].begin(), outputs[0].end(), '\n'), 3);
}

}  // namespace
