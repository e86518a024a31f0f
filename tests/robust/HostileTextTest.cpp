// The real program on text nobody cleaned: every task must finish, exit 0 and
// keep one output line per input line (the English tagger: per line with tokens).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "robust/TextOracle.h"
#include "robust/TinyModels.h"
#include "support/TarnelProcess.h"
#include "support/TempDir.h"
#include "support/WholeFile.h"

namespace tarnel::detail {
namespace {

// Peak memory allowed per byte of the longest line: the segmentation lattice
// and its search stages take about 160 bytes per input byte, and
// AddressSanitizer's shadow memory and redzones about triple that.
#if defined(__SANITIZE_ADDRESS__)
const long kMemoryPerLineByte = 1200;
#else
// Used as kilobytes of growth per kilobyte of line. For the 64 KB segmenter line the limit is 400
// * 64 = 25600 KB, two and a half times the estimate of 160 bytes per input byte.
const long kMemoryPerLineByte = 400;
#endif

// Takes the array by reference so that its length is known at compile time. Building a string from
// a plain char pointer would stop at the first zero byte and lose the rest of the input.
template <size_t N>
std::string Literal(const char (&bytes)[N]) {
    // N counts the terminating zero that the compiler adds, which is not part of the input.
    return std::string(bytes, N - 1);
}

struct HostileInput {
    const char* name;
    std::string bytes;
};

// The standard fixes the output of mt19937 for a given seed, so the same bytes come back on every
// run and a failure can be repeated.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

const std::vector<HostileInput>& HostileInputs() {
    static const std::vector<HostileInput> inputs = {
        {"zero bytes", Literal("\xD6\xD0\xB9\xFA\0\xC8\xCB\xC3\xF1\n\0\nab\0c d\n\0")},
        {"lone lead bytes at line ends", "\xD6\xD0\xB9\xFA\xD6\n\xB9\nMr. Smith\xFF\n123\x80"},
        {"carriage returns alone", "\xD6\xD0\r\xB9\xFA\r go. \r\xCE\xD2\r"},
        {"only separators", " \t \t\n``((!!??;;\n\v\f\n,,, ...\n\xA1\xA1\xA1\xA1\n\n"},
        {"random bytes", RandomBytes(8 * 1024, 7)},
    };
    return inputs;
}

// Lines as a line reader sees them: a last line without its line feed counts.
std::vector<std::string> Lines(const std::string& text) {
    // "a\nb" and "a\nb\n" both give two lines, "\n\n" gives two empty ones, and an empty text
    // gives none.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class HostileTextTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so a test may overwrite the models in data/
    // without affecting the others.
    HostileTextTest() : _dir("tarnel-robust") { TinyModels::WriteAll(_dir.File("data"), TinyModels::Form::Binary); }

    // Runs one task over input and returns its output lines; the run must succeed.
    // rules: the value of -r, "" for none given.
    std::vector<std::string> Run(const std::string& task, const std::string& input, const std::string& rules = "") {
        TinyModels::WriteFile(_dir.File("in.txt"), input);
        std::vector<std::string> args = {"-i", "in.txt", "-o", "out.txt", "-t", task};
        if (!rules.empty()) args.insert(args.end(), {"-r", rules});
        const ProcessResult run = RunTarnel(_dir.Path(), args);
        // These checks have to be EXPECT: the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(0, run.status) << task << ":\n" << run.err;
        EXPECT_NE(std::string::npos, run.out.find("It takes ")) << task;
        const std::string output = ReadWhole(_dir.File("out.txt"));
        // Lines would count an unfinished last line as a whole one, so the final line feed is
        // checked separately here.
        EXPECT_TRUE(output.empty() || output.back() == '\n') << task << ": the last line has no line feed";
        return Lines(output);
    }

    TempDir _dir;
};

// The checks form a chain: seg is compared with the input, segpos with the words that seg
// produced, and pos with the words already present in the input.
TEST_F(HostileTextTest, ChineseTasksKeepEveryLineAndItsText) {
    for (const HostileInput& input : HostileInputs()) {
        SCOPED_TRACE(input.name);
        const std::vector<std::string> lines = Lines(input.bytes);
        const std::vector<std::string> seg = Run("seg", input.bytes);
        const std::vector<std::string> segpos = Run("segpos", input.bytes);
        const std::vector<std::string> pos = Run("pos", input.bytes);
        // The sizes are asserted, not merely expected, because the loop below indexes all three
        // outputs by input line.
        ASSERT_EQ(lines.size(), seg.size());
        ASSERT_EQ(lines.size(), segpos.size());
        ASSERT_EQ(lines.size(), pos.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ("", TextOracle::CheckSegmented(lines[i], seg[i])) << "line " << i;
            EXPECT_EQ("", TextOracle::CheckTagged(TextOracle::Words(seg[i]), segpos[i], TinyModels::ChineseTags()))
                << "line " << i;
            // pos takes its input as already divided into words, so the expected words come from
            // the line itself. Full-width spaces are ordinary bytes to Words and remain part of a
            // word here.
            EXPECT_EQ("", TextOracle::CheckTagged(TextOracle::Words(TextOracle::Trimmed(lines[i])), pos[i],
                                                  TinyModels::ChineseTags()))
                << "line " << i;
        }
    }
}

// Each rule set gets the full round of inputs; the empty one makes Run leave out the -r option.
TEST_F(HostileTextTest, EnglishTasksKeepEveryLineAndItsText) {
    for (const char* rules : {"", "web", "ud"}) {
        for (const HostileInput& input : HostileInputs()) {
            SCOPED_TRACE(std::string(input.name) + ", rules " + rules);
            const std::vector<std::string> lines = Lines(input.bytes);
            const std::vector<std::string> tok = Run("tok", input.bytes, rules);
            const std::vector<std::string> tokpos = Run("tokpos", input.bytes, rules);
            ASSERT_EQ(lines.size(), tok.size());
            // Index of the next unread tokpos line. It falls behind i whenever a line yields no
            // tokens, since the tagger prints nothing for such a line.
            size_t tagged = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ("", TextOracle::CheckTokenized(lines[i], tok[i])) << "line " << i;
                if (tok[i].empty()) continue;
                ASSERT_LT(tagged, tokpos.size()) << "the tagger lost line " << i;
                EXPECT_EQ("", TextOracle::CheckTagged(TextOracle::Words(tok[i]), tokpos[tagged++],
                                                      TinyModels::EnglishTags()))
                    << "line " << i;
            }
            // Catches surplus tagger lines, which the loop would never look at.
            EXPECT_EQ(tagged, tokpos.size());
        }
    }
}

TEST_F(HostileTextTest, CarriageReturnsAloneMakeOneLine) {
    // There is no line feed at all, so the three carriage returns must not be taken for line ends.
    const std::string input = "\xD6\xD0\xB9\xFA\r\xC8\xCB\xC3\xF1\rgo.\r";
    for (const char* task : {"seg", "segpos", "pos", "tok", "tokpos"}) {
        EXPECT_EQ(1u, Run(task, input).size()) << task;
    }
}

TEST_F(HostileTextTest, TextFormModelsSegmentLikeBinaryOnes) {
    // The first hostile input ends in a zero byte without a line feed, so the added text continues
    // its fourth line instead of starting a fifth.
    const std::string input = HostileInputs()[0].bytes + "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA 123abc\n";
    const std::vector<std::string> binary = Run("segpos", input);
    // The text form goes into the same file names, so the program can tell the two forms apart
    // only by content.
    TinyModels::WriteAll(_dir.File("data"), TinyModels::Form::Text);
    EXPECT_EQ(binary, Run("segpos", input));
}

// One long line of mixed scripts (2 MB for the tokenizer; the segmenter's
// search is slower, so it gets 64 KB): one output line with all its text, and
// peak memory that grows with the line, not faster.
TEST_F(HostileTextTest, LongSingleLineStaysOneLineInBoundedMemory) {
    const std::string unit = "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA 12345 abc'd (x) Mr. go, \xA3\xAC\xA1\xA1";
    TinyModels::WriteFile(_dir.File("short.txt"), unit + "\n");
    const struct {
        const char* task;
        size_t bytes;
    } runs[] = {{"seg", 64 * 1024}, {"tok", 2 * 1024 * 1024}};
    for (const auto& longRun : runs) {
        SCOPED_TRACE(longRun.task);
        std::string line;
        while (line.size() < longRun.bytes) line += unit;
        TinyModels::WriteFile(_dir.File("in.txt"), line + "\n");
        // The short run measures the fixed cost of the program and its models. Subtracting its
        // peak leaves what the long line itself added.
        const ProcessResult shortRun =
            RunTarnel(_dir.Path(), {"-i", "short.txt", "-o", "short.out", "-t", longRun.task});
        const ProcessResult run = RunTarnel(_dir.Path(), {"-i", "in.txt", "-o", "out.txt", "-t", longRun.task});
        ASSERT_EQ(0, run.status) << run.err;
        const std::vector<std::string> out = Lines(ReadWhole(_dir.File("out.txt")));
        ASSERT_EQ(1u, out.size());
        const bool segmenting = std::string(longRun.task) == "seg";
        EXPECT_EQ("", segmenting ? TextOracle::CheckSegmented(line, out[0])
                                 : TextOracle::CheckTokenized(line, out[0]));
        const long growthKb = run.peakKb - shortRun.peakKb;
        // Dividing the line size by 1024 puts both sides in kilobytes. The 2 MB tokenizer line
        // gives 2048 as its factor.
        EXPECT_LT(growthKb, kMemoryPerLineByte * static_cast<long>(line.size() / 1024))
            << "peak " << run.peakKb << " KB against " << shortRun.peakKb << " KB for a short line";
    }
}

}  // namespace
}  // namespace tarnel::detail
