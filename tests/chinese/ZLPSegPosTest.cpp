/*
 * Runs ZLPSegPos as a whole: loading its models, then segmenting and tagging single sentences and
 * files. It finds the models under data/ relative to the working directory, so each test moves
 * into a temporary directory that holds them. Initialize has to succeed before the other calls,
 * and whether it was asked for the tagger decides which of them work. Messages and progress are
 * part of what is checked, so the standard streams are captured around the calls and compared as
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "app/ZLPSegPos.h"

using namespace ChineseTest;
using Tarnel::ZLPSegPos;

namespace {

// Parentheses matter here: braces would make a string of two characters, the one with code 36 and
// '#'.
const std::string kHashes(36, '#');
const std::string kNotInitialized = kHashes + "\nThe PosTagger has not been initialized." + kHashes + "\n";

// A data directory as working directory, and a pipeline over it.
class Pipeline : public ::testing::Test {
protected:
    // cwd is built from dir, which works because dir is declared before it. Destruction runs the
    // other way round, so cwd goes while the directory object still exists.
    Pipeline() : cwd(dir.Path()) { WriteChineseData(dir.Path()); }

    // Initializes and returns the messages written meanwhile.
    std::string Init(bool withPos, bool expected = true) {
        testing::internal::CaptureStderr();
        // An EXPECT and not an ASSERT, so that the capture is ended and the messages are returned
        // even when the result is wrong.
        EXPECT_EQ(zlp.Initialize(withPos), expected);
        return testing::internal::GetCapturedStderr();
    }

    struct Run {
        bool ok;
        std::string out;
        std::string err;
        std::string written;
    };
    enum Task { kSeg, kSegPos, kPos };

    Run RunTask(Task task, const std::string& input) {
        WriteFile("in.txt", input);
        std::string in = "in.txt";
        std::string out = "out.txt";
        // Drops the output of an earlier task in the same test, which would otherwise pass for the
        // output of a task that wrote nothing.
        std::filesystem::remove(out);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Run run;
        // Segmentation with and without tags is one method with a flag; tagging text that is
        // already split is a separate one.
        run.ok = task == kPos ? zlp.PosFile(in, out) : zlp.SegPosFile(in, out, task == kSegPos);
        run.out = testing::internal::GetCapturedStdout();
        run.err = testing::internal::GetCapturedStderr();
        run.written = FileExists(out) ? ReadFile(out) : "<none>";
        return run;
    }

    TempDir dir;
    WorkingDir cwd;
    ZLPSegPos zlp;
};

TEST_F(Pipeline, InitializeLoadsWhatTheTaskNeeds) {
    EXPECT_EQ(Init(true),
              "Initializing ......\nSegmentor Initializing ... done\nPostagger Initializing ... done\n"
              "Initialization is finished.\n");
    // A second pipeline over the same data, asked for segmentation only, must not mention the
    // tagger.
    ZLPSegPos segOnly;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(segOnly.Initialize(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Initializing ......\nSegmentor Initializing ... done\nInitialization is finished.\n");
}

TEST_F(Pipeline, InitializeFailsOnAMissingOrIncompleteModel) {
    struct Case {
        std::string file;
        std::string replacement;
        bool withPos;
        std::string message;
    };
    // An empty replacement means that the file is deleted. The last row keeps the file but lists
    // only the tags B, E and S, so loading has to notice that M is absent.
    const Case cases[] = {
        {"binarySource", "", false, "Can not open the Model File: data/binarySource\n"},
        {"binarySegModel", "", false, "data/binarySegModel"},
        {"binarySegLM", "", false, "data/binarySegLM"},
        {"binaryPosModel", "", true, "data/binaryPosModel"},
        {"Dict", "", true, "\nOpen data/Dict error.\n"},
        {"binarySegModel", "m\n0\n3\nB\nE\nS\n0\n", false, "The segmentation model has no tag named: M\n"},
    };
    for (const Case& c : cases) {
        // Restores the whole directory, so that each round has exactly one broken file.
        WriteChineseData(dir.Path());
        if (c.replacement.empty()) {
            std::filesystem::remove("data/" + c.file);
        } else {
            WriteFile("data/" + c.file, c.replacement);
        }
        ZLPSegPos broken;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(broken.Initialize(c.withPos)) << c.file;
        std::string err = testing::internal::GetCapturedStderr();
        // Searched for as a fragment, because the lines about progress come before it and some
        // rows give only the path.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("Initialization is finished."), std::string::npos) << err;
    }
}

TEST_F(Pipeline, SentenceOperations) {
    Init(true);
    const std::string line = kZhong + kGuo + kRen + kMin;
    // Blanks around the sentence must leave no trace in the output.
    std::string in = "  " + line + " ";
    std::string out;
    zlp.SegmentSentence(in, out);
    EXPECT_EQ(out, kZhong + kGuo + " " + kRen + kMin + " ");
    in = line;
    zlp.TagSentence(in, out);
    EXPECT_EQ(out, kZhong + kGuo + "/n " + kRen + kMin + "/n ");
    in = line;
    EXPECT_TRUE(zlp.SegPosSentence(in, out, true));
    EXPECT_EQ(out, kZhong + kGuo + "/n " + kRen + kMin + "/n ");
    in = line;
    EXPECT_TRUE(zlp.SegPosSentence(in, out, false));
    EXPECT_EQ(out, kZhong + kGuo + " " + kRen + kMin + " ");
    for (const std::string blank : {"", " \t ", "\v"}) {
        // Set before each call, so that an empty result proves the call cleared the string and did
        // not merely leave it alone.
        out = "unset";
        in = blank;
        EXPECT_TRUE(zlp.SegPosSentence(in, out, true));
        EXPECT_EQ(out, "");
        out = "unset";
        in = blank;
        zlp.SegmentSentence(in, out);
        EXPECT_EQ(out, "");
        out = "unset";
        in = blank;
        zlp.TagSentence(in, out);
        EXPECT_EQ(out, "");
    }
}

TEST_F(Pipeline, PosRequestedWithoutThePosTagger) {
    Init(false);
    std::string in = kZhong;
    std::string out = "unset";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(zlp.SegPosSentence(in, out, true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNotInitialized);
    // A refused request leaves the caller's string as it was. For a file task, likewise, no output
    // file appears.
    EXPECT_EQ(out, "unset");
    Run run = RunTask(kSegPos, kZhong + "\n");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.err, kNotInitialized);
    EXPECT_EQ(run.written, "<none>");
}

TEST_F(Pipeline, FileTasksWriteOneLinePerInputLine) {
    Init(true);
    // Covers a CRLF ending, an empty line, a line of blanks and a last line without a break. Each
    // gives one output line ending in a plain line feed, and the space between kZhong and kGuo
    // stays a word boundary although the model would join them.
    const std::string input = kZhong + kGuo + kRen + kMin + "\r\n\n  \n" + kZhong + " " + kGuo;
    Run seg = RunTask(kSeg, input);
    EXPECT_TRUE(seg.ok);
    EXPECT_EQ(seg.written, kZhong + kGuo + " " + kRen + kMin + " \n\n\n" + kZhong + " " + kGuo + " \n");
    Run segpos = RunTask(kSegPos, input);
    EXPECT_TRUE(segpos.ok);
    EXPECT_EQ(segpos.written, kZhong + kGuo + "/n " + kRen + kMin + "/n \n\n\n" + kZhong + "/n " + kGuo + "/v \n");
    // PosFile takes the words as the spaces divide them. The last line has none, so its four
    // characters are tagged as one word, where SegPosFile would make two.
    Run pos = RunTask(kPos, kZhong + kGuo + " " + kAi + "\n\n" + kZhong + kGuo + kRen + kMin + "\n");
    EXPECT_TRUE(pos.ok);
    EXPECT_EQ(pos.written, kZhong + kGuo + "/n " + kAi + "/v \n\n" + kZhong + kGuo + kRen + kMin + "/n \n");
}

TEST_F(Pipeline, ProgressGoesToTheStreamOfTheTask) {
    Init(true);
    std::string input;
    for (int i = 0; i < 5000; ++i) input += kZhong + "\n";
    const std::string dots = std::string(50, '.');
    const std::string total = "\n5000 sentences in total.\n";
    Run seg = RunTask(kSeg, input);
    // The wording differs by task: plain segmentation prints "sentence" after the dots, the
    // tagging tasks "sentences". The 50 dots for 5000 lines work out at one per hundred.
    EXPECT_EQ(seg.out, "Processing:\n" + dots + "\t5000 sentence\n" + total);
    EXPECT_EQ(seg.err, "");
    Run segpos = RunTask(kSegPos, input);
    EXPECT_EQ(segpos.out, "Processing:\n" + dots + "\t5000 sentences\n" + total);
    EXPECT_EQ(segpos.err, "");
    Run pos = RunTask(kPos, input);
    EXPECT_EQ(pos.out, "");
    // PosFile reports its progress on standard error, unlike the two tasks above.
    EXPECT_EQ(pos.err, "Processing:\n" + dots + "\t5000 sentences\n" + total);
}

TEST_F(Pipeline, MissingInputAndUnwritableOutput) {
    Init(true);
    std::string missing = "missing.txt";
    std::string out = "out.txt";
    const std::string block = kHashes + "\nOpen missing.txt error.\n" + kHashes + "\n";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(zlp.TagFile(missing, out));
    EXPECT_FALSE(zlp.PosFile(missing, out));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), block + block);
    // With the input missing, neither call may leave an empty output file behind.
    EXPECT_FALSE(FileExists(out));

    WriteFile("in.txt", kZhong + "\n");
    std::string in = "in.txt";
    // The directory "no" does not exist, so the file cannot be created.
    std::string unwritable = "no/out.txt";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(zlp.TagFile(in, unwritable));
    EXPECT_FALSE(zlp.PosFile(in, unwritable));
    EXPECT_FALSE(zlp.SegPosFile(in, unwritable, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot write no/out.txt\nCannot write no/out.txt\nCannot write no/out.txt\n");
}

TEST_F(Pipeline, OddInputKeepsTheLineCount) {
    Init(true);
    // The explicit length 4 keeps the zero byte and what follows it; without it the string would
    // end after "a". The input has four line breaks and an unterminated last line, hence five
    // lines of output.
    const std::string input = std::string("a\0b ", 4) + kZhong + "\n" + kZhong + "\xB0\n\xB0\xA1\xFF\xFF\x80\x7F\n\v\f\n" + kGuo;
    for (Task task : {kSeg, kSegPos, kPos}) {
        Run run = RunTask(task, input);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), 5) << task;
    }
}

// The segmentation loop meets a line of a megabyte in the SegFile tests.
TEST_F(Pipeline, MegabyteLineIsTaggedOnOneLine) {
    Init(true);
    std::string huge;
    const std::string pattern = kZhong + kGuo + " ab'c 12 " + kComma + kIdeoSpace + " (" + kRen + kMin + ") " + kAi + " ";
    while (huge.size() < (1u << 20)) huge += pattern;
    Run run = RunTask(kPos, huge + "\n" + kGuo + "\n");
    EXPECT_TRUE(run.ok);
    // One line for the huge input line and one for the short line after it, so the long one was
    // not broken up.
    EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), 2);
    // Seven bytes: two characters of two bytes each, then "/n" and a space.
    EXPECT_EQ(run.written.substr(0, 7), kZhong + kGuo + "/n ");
}

// Does without the Pipeline fixture, because each form of the models needs a directory of its own.
// Text models fill outputs[0] and binary ones outputs[1].
TEST(PipelineForms, TextAndBinaryModelsGiveTheSameOutput) {
    const std::string input = kZhong + kGuo + kRen + kMin + "\n" + kAi + kZhong + kGuo + "12ab" + kComma + "\n" +
                              kRen + kMin + kAi + kZhong + kGuo + "\n";
    std::vector<std::string> outputs;
    for (bool binary : {false, true}) {
        TempDir dir;
        WorkingDir cwd(dir.Path());
        if (binary) {
            WriteChineseBinaryData(dir.Path());
        } else {
            WriteChineseData(dir.Path());
        }
        WriteFile("in.txt", input);
        std::string in = "in.txt";
        std::string out = "out.txt";
        ZLPSegPos zlp;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(zlp.Initialize(true));
        EXPECT_TRUE(zlp.SegPosFile(in, out, true));
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        outputs.push_back(ReadFile(out));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // Equal outputs alone would also be satisfied by two empty files.
    EXPECT_EQ(std::count(outputs[0].begin(), outputs[0].end(), '\n'), 3);
}

}  // namespace
