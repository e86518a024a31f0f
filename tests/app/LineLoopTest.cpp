/*
 * Calls RunLineLoop directly on temporary files, with a simple task that puts brackets round a
 * line, so the output shows which lines reached a task and in what order. RunLoop prepares the
 * files and tasks and gathers the result, error text and progress; tests that need a missing or
 * unreadable input call the loop themselves. Most checks run with several thread counts and expect
 * the same result from each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "app/LineLoop.h"

namespace {

using tarnel::detail::TempDir;

// Binary mode keeps carriage returns as they are. A missing file reads as an empty string, so a
// test that cares has to check that it exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file when the
// function returns.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Brackets a line; a line "drop" gives an empty result, "throw" fails.
class Bracket : public tarnel::app::LineTask {
public:
    void Run(std::string& line, std::string& out) override {
        if (line == "throw") throw std::runtime_error("task failed");
        // For "drop" the result is left untouched, which relies on the loop passing in an empty
        // string.
        if (line != "drop") out = "[" + line + "]";
    }
};

// After an exception, thrown holds its message and ok stays false. An empty written can also mean
// that there was no regular output file.
struct Loop {
    bool ok = false;
    std::string thrown;
    std::string written;
    std::string progress;
    std::string err;
};

// Always replaces the input path, but keeps an output path that the caller has set. The default
// output lies in a directory that goes away on return, so its text is read into the result first.
Loop RunLoop(const std::string& input, tarnel::app::LineLoopSettings settings, int threads) {
    TempDir dir;
    settings.inPath = dir.File("in");
    if (settings.outPath.empty()) settings.outPath = dir.File("out");
    Write(settings.inPath, input);
    std::ostringstream progress;
    settings.progress = &progress;
    // The vector owns the tasks, one for each thread, and the loop gets plain pointers to them, so
    // they have to outlive the call.
    std::vector<std::unique_ptr<Bracket>> tasks(threads);
    std::vector<tarnel::app::LineTask*> pointers;
    for (std::unique_ptr<Bracket>& task : tasks) {
        task.reset(new Bracket);
        pointers.push_back(task.get());
    }
    testing::internal::CaptureStderr();
    Loop loop;
    // Catching here makes sure that the capture of standard error is ended on a failing run too.
    try {
        loop.ok = tarnel::app::RunLineLoop(settings, pointers);
    } catch (const std::exception& error) {
        loop.thrown = error.what();
    }
    loop.err = testing::internal::GetCapturedStderr();
    // Reading /dev/full gives zero bytes without end, so a device must not be read back.
    if (std::filesystem::is_regular_file(settings.outPath)) loop.written = Read(settings.outPath);
    loop.progress = progress.str();
    return loop;
}

// Limits this low spread even short inputs over several batches: seven lines already need three.
tarnel::app::LineLoopSettings Small() {
    tarnel::app::LineLoopSettings settings;
    settings.batchLines = 3;
    settings.batchBytes = 64;
    return settings;
}

TEST(LineLoop, TrimsLinesAndKeepsOrLeavesOutEmptyResults) {
    // Covers a carriage return, an empty line, blanks on both sides, an empty result, a vertical
    // tab, which is not trimmed, and a last line without a newline. The empty line comes out empty
    // and not as "[]", so it never reaches the task.
    const std::string input = "a\r\n\n  b c \t\ndrop\n\v\r\nlast";
    for (int threads : {1, 3}) {
        tarnel::app::LineLoopSettings settings = Small();
        EXPECT_EQ(RunLoop(input, settings, threads).written, "[a]\n\n[b c]\n\n[\v]\n[last]\n") << threads;
        settings.keepEmptyLines = false;
        const Loop dropped = RunLoop(input, settings, threads);
        EXPECT_TRUE(dropped.ok);
        EXPECT_EQ(dropped.written, "[a]\n[b c]\n[\v]\n[last]\n") << threads;
        // All six lines are counted, although only four are written.
        EXPECT_EQ(dropped.progress, "Processing:\n\n6 sentences in total.\n");
    }
}

TEST(LineLoop, ProgressStylesAndCounts) {
    struct Case {
        int lines;
        tarnel::app::ProgressStyle style;
        std::string progress;
    };
    // The first number of a style is the lines for each dot, the second the lines for each printed
    // count: 99 lines give no dot, 100 give one, and 5000 give fifty dots and a count. The label
    // is printed as given, while the closing total has its own wording.
    const Case cases[] = {
        {99, {100, 5000, " sentence", false}, "Processing:\n\n99 sentences in total.\n"},
        {100, {100, 5000, " sentence", false}, "Processing:\n.\n100 sentences in total.\n"},
        {5000, {100, 5000, " sentences", false},
         "Processing:\n" + std::string(50, '.') + "\t5000 sentences\n\n5000 sentences in total.\n"},
        {2000, {1000, 2000, " sentence", true}, "Processing:\n..\t2000 sentence\n\n2000 sentences in total.\n"},
    };
    for (const Case& c : cases) {
        std::string input;
        for (int i = 0; i < c.lines; ++i) input += "x\n";
        for (int threads : {1, 4}) {
            tarnel::app::LineLoopSettings settings = Small();
            settings.style = c.style;
            const Loop loop = RunLoop(input, settings, threads);
            EXPECT_EQ(loop.progress, c.progress) << c.lines << " " << threads;
            EXPECT_EQ(std::count(loop.written.begin(), loop.written.end(), '\n'), c.lines);
        }
    }
}

// Batches of a few lines or bytes, and lines longer than a batch, come out in input order.
TEST(LineLoop, ThreadsWriteInInputOrder) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string line = std::to_string(i) + std::string(static_cast<size_t>(i % 7 == 0 ? 200 : i % 5), 'y');
        // Every eleventh line is empty and has to keep its place among the others.
        input += (i % 11 == 0 ? "" : line) + "\n";
        expected += (i % 11 == 0 ? "" : "[" + line + "]") + "\n";
    }
    for (int threads : {1, 2, 8}) {
        const Loop loop = RunLoop(input, Small(), threads);
        EXPECT_TRUE(loop.ok);
        EXPECT_EQ(loop.written, expected) << threads;
    }
}

TEST(LineLoop, MissingInputAndUnwritableOutput) {
    for (int threads : {1, 2}) {
        TempDir dir;
        tarnel::app::LineLoopSettings settings = Small();
        settings.inPath = dir.File("missing");
        settings.outPath = dir.File("out");
        settings.openFailure = "cannot open it";
        Bracket task;
        testing::internal::CaptureStderr();
        // Called directly, because RunLoop would create the input that has to be missing here.
        EXPECT_FALSE(tarnel::app::RunLineLoop(settings, {&task}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open it\n");
        EXPECT_FALSE(std::filesystem::exists(settings.outPath));

        settings = Small();
        // The directory "no" does not exist, so the output cannot be created.
        settings.outPath = dir.File("no/out");
        const Loop loop = RunLoop("a\nb\n", settings, threads);
        EXPECT_FALSE(loop.ok);
        EXPECT_EQ(loop.err, "Cannot write " + settings.outPath + "\n");
        // Not even the "Processing:" heading may appear when the output cannot be opened.
        EXPECT_EQ(loop.progress, "");
    }
}

// A full device fails the first flushed line: the progress stops there too.
TEST(LineLoop, FailingOutputStopsWhereOneThreadStops) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string input;
    for (int i = 0; i < 500; ++i) input += "line\n";
    std::vector<Loop> runs;
    for (int threads : {1, 4}) {
        tarnel::app::LineLoopSettings settings = Small();
        settings.outPath = "/dev/full";
        runs.push_back(RunLoop(input, settings, threads));
        EXPECT_FALSE(runs.back().ok);
        EXPECT_EQ(runs.back().err, "Cannot write /dev/full\n");
    }
    // With four threads, later batches may already be done when the write fails, and the progress
    // must not count them.
    EXPECT_EQ(runs[0].progress, runs[1].progress);
}

TEST(LineLoop, AFailingTaskEndsTheRunWithItsError) {
    for (int threads : {1, 3}) {
        const Loop loop = RunLoop("a\nthrow\nb\n", Small(), threads);
        EXPECT_FALSE(loop.ok);
        // The exception has to reach the caller of the loop unchanged, also when several threads
        // are at work.
        EXPECT_EQ(loop.thrown, "task failed") << threads;
    }
}

// Counts the direct entries, directories and links included.
size_t FilesIn(const std::string& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// A read error is not an empty input. An existing output is replaced only by
// a finished run: a read error or a failing task leaves it whole, with no
// temporary file beside it.
TEST(LineLoop, ReadErrorFailsAndKeepsAnExistingOutput) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("adir"));
    Write(dir.File("out"), "precious\n");
    tarnel::app::LineLoopSettings settings = Small();
    settings.inPath = dir.File("adir");
    settings.outPath = dir.File("out");
    Bracket task;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tarnel::app::RunLineLoop(settings, {&task}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot read " + settings.inPath + "\n");
    for (int threads : {1, 2}) {
        settings = Small();
        settings.outPath = dir.File("out");
        // The line before the failing one gives a result, but it must not show in the existing
        // output.
        EXPECT_EQ(RunLoop("a\nthrow\n", settings, threads).thrown, "task failed");
    }
    EXPECT_EQ(Read(dir.File("out")), "precious\n");
    // Only adir and out may remain. RunLoop keeps its input in a directory of its own, so a third
    // entry would be a leftover temporary file.
    EXPECT_EQ(FilesIn(dir.File("")), 2u);
}

// A finished run replaces the file a link names, in that file's mode, and keeps the link.
TEST(LineLoop, FinishedRunReplacesTheOutputInItsMode) {
    namespace fs = std::filesystem;
    TempDir dir;
    Write(dir.File("target"), "old output, longer than the new one\n");
    // Group read without read for others differs from the usual mode of a new file, so a
    // replacement that lost the old mode would show.
    fs::permissions(dir.File("target"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The relative target is resolved from the directory of the link.
    fs::create_symlink("target", dir.File("link"));
    tarnel::app::LineLoopSettings settings = Small();
    settings.outPath = dir.File("link");
    const Loop loop = RunLoop("a\nb\n", settings, 1);
    EXPECT_TRUE(loop.ok) << loop.err;
    // Renaming a new file onto the link's own path would have replaced the link and left the
    // target with its old text.
    EXPECT_TRUE(fs::is_symlink(dir.File("link")));
    EXPECT_EQ(Read(dir.File("target")), "[a]\n[b]\n");
    EXPECT_EQ(fs::status(dir.File("target")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(dir.File("")), 2u);
}

}  // namespace
