// The program on the shipped models at the edges of Chinese text: a
// half-width full stop after a Latin word is a word of its own unless the
// English abbreviation list knows the word, under either rules and in either
// encoding, and pos splits UTF-8 words at the ideographic space as seg does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TarnelProcess.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data";

struct EdgeCase {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string output;
};

// GBK bytes of the UTF-8 text the cases are written in.
const std::string kGbkLaizi = "\xCB\xFB\xC0\xB4\xD7\xD4";       // 他来自
const std::string kGbkRanhou = "\xC8\xBB\xBA\xF3";               // 然后
const std::string kGbkZhongguo = "\xD6\xD0\xB9\xFA";             // 中国
const std::string kGbkRenmin = "\xC8\xCB\xC3\xF1";               // 人民

// Each case's input line through the program with encoding and its options.
void ExpectOutputs(const std::vector<EdgeCase>& cases, const std::vector<std::string>& encoding) {
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"-d", kData, "-i", "-", "-o", "-"};
        args.insert(args.end(), encoding.begin(), encoding.end());
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tarnel::detail::ProcessResult run = tarnel::detail::RunTarnelWithInput(".", args, c.input + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.output);
    }
}

TEST(TextEdges, Utf8ProgramOutputs) {
    const std::vector<EdgeCase> cases = {
        {"a full stop ends the line after a Latin word", {"-t", "segpos"}, "我用的是iPhone.", "我/r 用/v 的/u 是/v iPhone/nx ./w "},
        {"a full stop between a Latin word and Chinese", {"-t", "segpos"}, "他来自USA.然后", "他/r 来自/v USA/nx ./w 然后/c "},
        {"the same without the rules", {"-t", "segpos", "-r", "none"}, "他来自USA.然后", "他/r 来自/v USA/nx ./w 然后/c "},
        {"before a space", {"-t", "seg"}, "我用的是iPhone. 然后", "我 用 的 是 iPhone . 然后 "},
        {"after a Latin word with digits", {"-t", "seg"}, "版本v2.然后", "版本 v2 . 然后 "},
        {"known abbreviations keep theirs", {"-t", "segpos"}, "他来自U.S.然后", "他/r 来自/v U.S./nx 然后/c "},
        {"a title keeps its stop", {"-t", "seg", "-r", "none"}, "他说Mr.王", "他 说 Mr. 王 "},
        {"a number is no Latin word", {"-t", "seg"}, "2024.", "2024. "},
        {"stops inside a word stay", {"-t", "seg"}, "用node.js写", "用 node.js 写 "},
        {"pos splits at the ideographic space", {"-t", "pos"}, "中国　人民 银行", "中国/ns 人民/n 银行/n "},
        {"seg does as well", {"-t", "seg"}, "中国　人民", "中国 人民 "},
    };
    ExpectOutputs(cases, {"-e", "utf8"});
}

// GBK keeps its own rules: a full stop after a Latin word splits off there
// too, and pos splits at white space alone, as the format of its lines says.
TEST(TextEdges, GbkProgramOutputs) {
    const std::vector<EdgeCase> cases = {
        {"a full stop after a Latin word", {"-t", "seg"}, kGbkLaizi + "USA." + kGbkRanhou,
         "\xCB\xFB \xC0\xB4\xD7\xD4 USA . " + kGbkRanhou + " "},
        {"pos keeps the ideographic space in its word", {"-t", "pos"}, kGbkZhongguo + "\xA1\xA1" + kGbkRenmin,
         kGbkZhongguo + "\xA1\xA1" + kGbkRenmin + "/nr "},
    };
    ExpectOutputs(cases, {});
}

}  // namespace
