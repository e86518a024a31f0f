/*
 * Tests the English tasks from loading the data files to the finished output. Initialize loads a
 * ModelSet from a data directory that each test fills as it needs, and keeps the loader's
 * messages. RunOn then sends text through an input and an output file and keeps the progress
 * printed, while Sentence runs one line through a SentenceAnalyzer. Both need a successful
 * Initialize first. The tests cover missing and broken data, lost files, progress marks, thread
 * counts, the two model formats and extreme input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "english/EngTestData.h"
#include "model/MeModel.h"
#include "pipeline/ImplAccess.h"
#include "pipeline/SentenceAnalyzer.h"
#include "support/EngineLines.h"
#include "support/FileRuns.h"
#include "support/LoadFault.h"

using tarnel::Task;

namespace {

std::string Repeat(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

// Counts newline characters, so a last line without one does not count: "a\nb" gives 1.
size_t LineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class EnglishPipeline : public ::testing::Test {
protected:
    bool Initialize(bool loadPos) {
        // This local stream hides the member of the same name. What the loader writes ends up in
        // messages; the member progress holds only the standard output of the last RunOn.
        std::ostringstream progress;
        // The earlier set is let go first, so a load that throws leaves models null and a test
        // cannot go on with old data by mistake.
        models = nullptr;
        const bool loaded = !tarnel::detail::LoadFailureOf(
            [&] { models = tarnel::ModelSet::Load(dir.Data(), tarnel::ModelParts::English(loadPos), &progress); });
        messages = progress.str();
        return loaded;
    }

    // Runs task on input; returns the output file.
    std::string RunOn(Task task, const std::string& input, bool* result = nullptr, int threads = 1) {
        EngTest::WriteFile(dir.File("in.txt"), input);
        // Only the run itself is captured. Googletest allows one capture of a stream at a time, so
        // a caller must not have its own capture of standard output open here.
        testing::internal::CaptureStdout();
        const bool ok = tarnel::detail::RunFileOf(models, task, dir.File("in.txt"), dir.File("out.txt"), threads);
        progress = testing::internal::GetCapturedStdout();
        if (result != nullptr) *result = ok;
        return EngTest::ReadFile(dir.File("out.txt"));
    }

    std::string Sentence(Task task, const std::string& line) {
        tarnel::detail::SentenceAnalyzer analyzer(tarnel::detail::ImplAccess::Of(*models));
        std::string in = line;
        // The old content must be replaced by Run, even for a blank line: the expected result
        // there is an empty string, which "stale" would not match.
        std::string out = "stale";
        analyzer.Run(task, in, out);
        return out;
    }

    // Declared first and so destroyed last: the directory outlives the models loaded from it.
    EngTest::DataDir dir;
    std::shared_ptr<const tarnel::ModelSet> models;
    std::string messages;
    std::string progress;
};

TEST_F(EnglishPipeline, TokenizingNeedsOnlyAbbtitle) {
    dir.WriteData("abbtitle", EngTest::AbbtitleText());
    ASSERT_TRUE(Initialize(false));
    EXPECT_EQ("", messages);
    bool ok = false;
    // The last line has no newline, yet its output line ends in one. The blank line stays as an
    // empty output line and counts as a sentence, hence 3 in the total.
    EXPECT_EQ("I ca n't go .\n\nMr. Smith left .\n", RunOn(Task::Tok, "I can't go.\n  \nMr. Smith left.", &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ("Processing:\n\n3 sentences in total.\n", progress);

    // The Supports checks come before the next Initialize, which resets models, the set this
    // analyzer was made from.
    tarnel::detail::SentenceAnalyzer analyzer(tarnel::detail::ImplAccess::Of(*models));
    EXPECT_TRUE(analyzer.Supports(Task::Tok));
    EXPECT_FALSE(analyzer.Supports(Task::TokPos));
    EXPECT_FALSE(analyzer.Supports(Task::Seg));

    // The same directory now fails, since tagging also asks for the model file. Only its path is
    // looked for, so the rest of the message may change.
    EXPECT_FALSE(Initialize(true));
    EXPECT_NE(std::string::npos, messages.find(dir.Data() + "binaryEngPosModel")) << messages;
}

TEST_F(EnglishPipeline, MissingAbbtitleFailsBothTasks) {
    dir.WriteAllData();
    // All other data is in place, so the failure can come from this file alone. Comparing the
    // whole message also shows that nothing else is reported, with or without the tagging model.
    std::filesystem::remove(dir.Data() + "abbtitle");
    for (bool loadPos : {false, true}) {
        EXPECT_FALSE(Initialize(loadPos));
        EXPECT_EQ("Open " + dir.Data() + "abbtitle error!\nTokenizer Initialize Failed!\n", messages);
    }
}

TEST_F(EnglishPipeline, BrokenAbbtitleFailsInitialize) {
    // The file holds two lists, each a count line followed by that many entries. The rows break
    // the first count, the second count ("many"), the first list (2 announced, 1 given) and the
    // second list (3 announced, 1 given).
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"", "abbtitle: a count line holds no number\n"},
        {"1\n`\nmany\nMr\n", "abbtitle: a count line holds no number\n"},
        {"2\n`\n", "abbtitle: the file ends before its announced entries\n"},
        {"0\n3\nMr\n", "abbtitle: the file ends before its announced entries\n"},
    };
    for (const auto& c : cases) {
        dir.WriteData("abbtitle", c.content);
        EXPECT_FALSE(Initialize(false)) << c.content;
        EXPECT_EQ(dir.Data() + c.message + "Tokenizer Initialize Failed!\n", messages);
    }
}

TEST_F(EnglishPipeline, SentenceOperations) {
    dir.WriteAllData();
    ASSERT_TRUE(Initialize(true)) << messages;
    const struct {
        const char* input;
        const char* tokens;
        const char* tagged;
    } cases[] = {
        {"  She's here. \r", "She 's here .", "She/PRP 's/VB here/RB ./. "},
        {" \t ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tokens, Sentence(Task::Tok, c.input));
        EXPECT_EQ(c.tagged, Sentence(Task::TokPos, c.input));
    }
    tarnel::detail::SentenceAnalyzer analyzer(tarnel::detail::ImplAccess::Of(*models));
    // The double space inside the line adds no token: the result equals that of the first row
    // above.
    EXPECT_EQ("She/PRP 's/VB here/RB ./. ", EngineLines::TaggedTokens(analyzer, " She 's  here . "));
}

TEST_F(EnglishPipeline, FileOperationsReportLostFiles) {
    dir.WriteAllData();
    ASSERT_TRUE(Initialize(true)) << messages;
    const std::string in = dir.File("in.txt");
    EngTest::WriteFile(in, "a\n");
    for (Task task : {Task::Tok, Task::TokPos}) {
        const std::string missing = dir.File("missing.txt");
        const std::string out = dir.File("out.txt");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(tarnel::detail::RunFileOf(models, task, missing, out));
        // Neither the "Processing:" heading nor an output file may appear when the input cannot be
        // opened, so the input has to be opened before either is made.
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ("Open " + missing + " error!\n", testing::internal::GetCapturedStderr());
        EXPECT_FALSE(std::filesystem::exists(out));

        // Here the input exists and the output's directory does not, so the error must name the
        // output path.
        const std::string unwritable = dir.File("no/such/dir/out.txt");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(tarnel::detail::RunFileOf(models, task, in, unwritable));
        EXPECT_EQ("Cannot write " + unwritable + "\n", testing::internal::GetCapturedStderr());
    }
}

TEST_F(EnglishPipeline, ReportsProgress) {
    dir.WriteAllData();
    ASSERT_TRUE(Initialize(true)) << messages;
    // Tok prints a dot for each full 1000 lines and TokPos for each full 100, so 2999 and 250
    // lines both give two. The fiftieth dot closes a row with the running count, at 50000 and 5000
    // lines.
    const struct {
        Task task;
        size_t lines;
        std::string expected;
    } cases[] = {
        {Task::Tok, 1, "Processing:\n\n1 sentences in total.\n"},
        {Task::Tok, 2999, "Processing:\n..\n2999 sentences in total.\n"},
        {Task::Tok, 50000, "Processing:\n" + Repeat(".", 50) + "\t50000 sentence\n\n50000 sentences in total.\n"},
        {Task::TokPos, 250, "Processing:\n..\n250 sentences in total.\n"},
        {Task::TokPos, 5000, "Processing:\n" + Repeat(".", 50) + "\t5000 sentence\n\n5000 sentences in total.\n"},
    };
    for (const auto& c : cases) {
        const std::string output = RunOn(c.task, Repeat("a\n", c.lines));
        EXPECT_EQ(c.expected, progress) << c.lines << " lines";
        EXPECT_EQ(c.lines, LineCount(output));
    }
}

// tokpos leaves empty lines out; with threads as without.
TEST_F(EnglishPipeline, ThreadsGiveTheOutputAndProgressOfOne) {
    dir.WriteAllData();
    ASSERT_TRUE(Initialize(true)) << messages;
    std::string input;
    const std::string lines[] = {"She's here.", "", " \t ", "odd run, bad.", "Mr. Smith's dog ran."};
    // 5003 is not a multiple of 5, so the input ends inside the cycle, on a blank line.
    for (int i = 0; i < 5003; ++i) input += lines[i % 5] + "\n";
    for (Task task : {Task::Tok, Task::TokPos}) {
        const std::string one = RunOn(task, input);
        // Each RunOn overwrites progress, so the single-thread text is copied before the threaded
        // runs.
        const std::string oneProgress = progress;
        for (int threads : {2, 4}) {
            bool ok = false;
            EXPECT_EQ(one, RunOn(task, input, &ok, threads));
            EXPECT_TRUE(ok);
            EXPECT_EQ(oneProgress, progress);
        }
    }
}

TEST_F(EnglishPipeline, TextAndBinaryModelsTagAlike) {
    dir.WriteAllData();
    const std::string input = "She's here.\nodd run, bad.\nMr. Smith's dog ran.\n";
    ASSERT_TRUE(Initialize(true)) << messages;
    const std::string textOutput = RunOn(Task::TokPos, input);
    const std::string textPath = dir.Data() + "text-model";
    const std::string binaryPath = dir.Data() + "binaryEngPosModel";
    // The move frees the name that the loader reads, so the converter can read one file and write
    // another, and the second Initialize picks up the converted model.
    std::filesystem::rename(binaryPath, textPath);
    tarnel::detail::MeModel converter;
    converter.ConvertToBinaryModel(textPath, binaryPath);
    // Checks the 10-byte header first; without it, the comparison below could pass on a model that
    // was never converted.
    ASSERT_EQ("#bin,model", EngTest::ReadFile(binaryPath).substr(0, 10));
    ASSERT_TRUE(Initialize(true)) << messages;
    EXPECT_EQ(textOutput, RunOn(Task::TokPos, input));
    // Two empty outputs would also be equal, so the line count shows that tagging took place.
    EXPECT_EQ(3u, LineCount(textOutput));
}

TEST_F(EnglishPipeline, OddInputNeverBreaksTheLoops) {
    dir.WriteAllData();
    ASSERT_TRUE(Initialize(true)) << messages;
    const std::string hugeWord(1 << 20, 'x');
    // The explicit lengths keep the NUL bytes, at which a plain literal would end. The long rows
    // hold 1048576 parentheses, 262144 short words and one word of 1048576 bytes.
    const std::string lines[] = {
        std::string("a\0b c", 5),
        std::string("\0", 1),
        "\x80\xff\xfe ''",
        "\v\f",
        Repeat("(", 1 << 20),
        Repeat("ab ", 1 << 18),
        hugeWord,
        Repeat("'", 1000),
        "``` ```",
    };
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    bool ok = false;
    const std::string tokens = RunOn(Task::Tok, input, &ok);
    EXPECT_TRUE(ok);
    // One output line for each of the nine inputs, also for those without tokens. A row added to
    // the table changes this number.
    EXPECT_EQ(9u, LineCount(tokens));
    // Position 0 makes this a test of the start of the output. The NUL parts "a" from "b" as a
    // space would, and the rows holding only NUL or \v\f give empty lines.
    EXPECT_EQ(0u, tokens.find("a b c\n\n\x80\xff\xfe '  '\n\n( ( ("));

    std::string tagInput;
    for (size_t i = 0; i < 4; ++i) tagInput += lines[i] + "\n";
    tagInput += hugeWord + "\n" + Repeat("ab ", 2000) + "\n";
    const std::string tagged = RunOn(Task::TokPos, tagInput, &ok);
    EXPECT_TRUE(ok);
    // The NUL line and the line of vertical tab and form feed hold no token.
    EXPECT_EQ(4u, LineCount(tagged));
    EXPECT_EQ(0u, tagged.find("a/"));
}

}  // namespace
