/*
 * Runs the segmenter over single lines and over whole files and compares the exact bytes that come
 * out. The SegSentence tests look at one line at a time, and the SegFile tests mostly go through
 * RunSegFile, which writes the input, captures both standard streams and reads the result back as
 * a FileRun. Both lean on the same rule: one output line for each input line, whatever bytes it
 * holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ChineseFixtures.h"
#include "chinese/Segmentor.h"

using namespace ChineseTest;

namespace {

TEST(SegSentence, WritesWordsEachFollowedByOneSpace) {
    LoadedSegmenter seg;
    // Blanks end a word and never reach the output, the ideographic space included. A run of them
    // gives a single space, and a line of nothing else gives an empty text.
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + kIdeoSpace + kGuo, kZhong + " " + kGuo + " "},
        {kIdeoSpace + kIdeoSpace, ""},
        {"  " + kZhong + kGuo + " \r\n", kZhong + kGuo + " "},
        {"a b", "a b "},
        {"a  \t b", "a b "},
        {kZhong + kGuo + "   " + kRen + kMin, kZhong + kGuo + " " + kRen + kMin + " "},
        {" \t\r ", ""},
        {"\v\f", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(seg.Segment(c.first), c.second) << c.first;
}

// The line is passed by reference and loses its outer blanks, so a caller that still needs the
// original has to copy it first.
TEST(SegSentence, TrimsTheLineInPlace) {
    LoadedSegmenter seg;
    std::string line = "  " + kZhong + kGuo + "\t";
    std::string out;
    seg.segmentor.SegSentence(line, out);
    EXPECT_EQ(line, kZhong + kGuo);
}

TEST(SegSentence, OddBytesGiveOneLineEach) {
    LoadedSegmenter seg;
    // In the last case \xFF\xFF forms one character, while \x80 stands alone because a space
    // follows it. The lengths given for the zero-byte case keep the text from ending at that byte.
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + "\xB0", kZhong + "\xB0 "},
        {"\xB0", "\xB0 "},
        {std::string("a\0b", 3), std::string("a \0 b ", 6)},
        {"\xFF\xFF\x80\x20", "\xFF\xFF \x80 "},
    };
    for (const auto& c : cases) {
        std::string out = seg.Segment(c.first);
        EXPECT_EQ(out.find('\n'), std::string::npos);
        EXPECT_EQ(out, c.second) << c.first;
    }
}

struct FileRun {
    bool ok;
    std::string out;
    std::string err;
    std::string written;
};

// Both file names are fixed, so a later run with the same segmenter overwrites the earlier files.
// The captures must be fetched before another run, as gtest allows only one capture per stream at
// a time.
FileRun RunSegFile(LoadedSegmenter& seg, const std::string& input) {
    WriteFile(seg.dir.File("in.txt"), input);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    FileRun run;
    run.ok = seg.segmentor.SegFile(seg.dir.File("in.txt"), seg.dir.File("out.txt"));
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    run.written = ReadFile(seg.dir.File("out.txt"));
    return run;
}

TEST(SegFile, WritesOneLinePerInputLine) {
    LoadedSegmenter seg;
    // The four lines are a word with \r, an empty one, one of blanks, and a last one without a
    // newline, which still counts and gets its newline in the output.
    FileRun run = RunSegFile(seg, kZhong + kGuo + "\r\n\n   \n" + kRen + kMin);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.written, kZhong + kGuo + " \n\n\n" + kRen + kMin + " \n");
    EXPECT_EQ(run.out, "Processing:\n\n4 sentences in total.\n");
    EXPECT_EQ(run.err, "");
}

TEST(SegFile, ReportsProgressOnStandardOutput) {
    LoadedSegmenter seg;
    // One dot stands for 100 lines, so 99 lines print none. After 50 dots the row is closed with
    // the running count.
    const std::pair<int, std::string> cases[] = {
        {99, "Processing:\n\n99 sentences in total.\n"},
        {100, "Processing:\n.\n100 sentences in total.\n"},
        {5000, "Processing:\n" + std::string(50, '.') + "\t5000 sentence\n\n5000 sentences in total.\n"},
    };
    for (const auto& c : cases) {
        std::string input;
        for (int i = 0; i < c.first; ++i) input += "1\n";
        FileRun run = RunSegFile(seg, input);
        EXPECT_EQ(run.out, c.second);
        EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), c.first);
    }
}

TEST(SegFile, MissingInputOrUnwritableOutputFails) {
    LoadedSegmenter seg;
    const std::string missing = seg.dir.File("missing.txt");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(seg.segmentor.SegFile(missing, seg.dir.File("never.txt")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*****\nCannot open " + missing + "\n*****\n");
    // No output may be created when the input can't be opened.
    EXPECT_FALSE(FileExists(seg.dir.File("never.txt")));

    WriteFile(seg.dir.File("in.txt"), "1\n");
    // The directory "no" does not exist, so opening the output fails.
    const std::string unwritable = seg.dir.File("no/out.txt");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(seg.segmentor.SegFile(seg.dir.File("in.txt"), unwritable));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write " + unwritable + "\n");
}

TEST(SegFile, LongAndOddLinesKeepTheLineCount) {
    LoadedSegmenter seg;
    std::string huge;
    const std::string pattern = kZhong + kGuo + "ab'c 123" + kComma + kIdeoSpace + kRen + "(" + kMin + ")";
    while (huge.size() < (1u << 20)) huge += pattern;
    // Five lines: the long one, one with a zero byte, one of odd bytes, one of a lone \v, and one
    // that ends in a cut character without a newline.
    const std::string input = huge + "\n" + std::string("x\0y", 3) + "\n\xB0\xA1\xFF\n\v\n" + kZhong + "\xC8";
    FileRun run = RunSegFile(seg, input);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(std::count(run.written.begin(), run.written.end(), '\n'), 5);
    EXPECT_EQ(run.written.substr(0, 15), kZhong + kGuo + " a b'c 123 ");
}

}  // namespace
