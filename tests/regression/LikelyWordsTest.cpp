// The program on the shipped models with a user lexicon (-l): a likely word
// pulls towards coming out whole as strongly as its frequency says, and its
// tag reaches the tagger.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data";

// The lexicon is the whole text of the file, a line giving a word, its frequency and, if wanted,
// its tag. The output is the first line expected, with its trailing space.
struct LikelyCase {
    const char* name;
    std::string lexicon;
    std::string task;
    std::string input;
    std::string output;
};

TEST(LikelyWords, ProgramOutputs) {
    const std::string shop = "鸡鸭店 100000 ns\n";
    const std::vector<LikelyCase> cases = {
        {"a frequent word at the end", shop, "segpos", "我家楼下有一个鸡鸭店", "我家/n 楼下/s 有/v 一个/m 鸡鸭店/ns "},
        {"a frequent word at the start", shop, "segpos", "鸡鸭店的老板很好", "鸡鸭店/ns 的/u 老板/n 很/d 好/a "},
        {"a frequent word inside", shop, "segpos", "他在鸡鸭店买了一只鸡",
         "他/r 在/p 鸡鸭店/ns 买/v 了/u 一/m 只/q 鸡/n "},
        {"the tags of words Dict lacks", "雷军 5 nr\n创新办 3 nt\n", "segpos", "雷军是创新办主任",
         "雷军/nr 是/v 创新办/nt 主任/n "},
        {"a pos word's tag", shop, "pos", "他 去 鸡鸭店 买 东西", "他/r 去/v 鸡鸭店/ns 买/v 东西/n "},
        {"a wrong word of frequency 1 gives way", "店的 1\n", "seg", "鸡鸭店的老板很好", "鸡 鸭 店 的 老板 很 好 "},
        {"the same word, frequent, holds", "店的 1000\n", "seg", "鸡鸭店的老板很好", "鸡 鸭 店的 老板 很 好 "},
    };
    tarnel::detail::TempDir temp{"tarnel-likely"};
    for (const LikelyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so each case replaces the lexicon of the one before. The
        // unnamed stream closes at the end of its statement, which puts the text on disk before
        // the program starts.
        const std::string lexicon = temp.File("likely.txt");
        std::ofstream(lexicon) << c.lexicon;
        const tarnel::detail::ProcessResult run = tarnel::detail::RunTarnelWithInput(
            ".", {"-d", kData, "-e", "utf8", "-t", c.task, "-l", lexicon, "-i", "-", "-o", "-"}, c.input + "\n");
        // A failed run ends the whole test here, so the cases after it are not tried.
        ASSERT_EQ(run.status, 0) << run.err;
        // Compares up to the first newline; without one, find gives npos and substr the whole
        // output.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.output);
    }
}

}  // namespace
