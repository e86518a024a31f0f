#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TarnelProcess.h"

namespace tarnel::detail {
namespace {

// The shipped models below the source directory.
ProcessResult RunShipped(const std::vector<std::string>& args, const std::string& input) {
    return RunTarnelWithInput(TARNEL_SOURCE_DIR, args, input);
}

TEST(GranularityCommand, SearchAddsTheSubWordsBeforeEachWord) {
    const std::string input = "中华人民共和国成立了。\n\n北京市\n";
    const struct {
        const char* task;
        const char* granularity;
        const char* expected;
    } cases[] = {
        {"seg", "word", "中华人民共和国 成立 了 。 \n\n北京市 \n"},
        {"seg", "search", "中华 华人 人民 共和 共和国 中华人民共和国 成立 了 。 \n\n北京 北京市 \n"},
        {"segpos", "search",
         "中华/nz 华人/n 人民/n 共和/ns 共和国/n 中华人民共和国/ns 成立/v 了/y 。/w \n\n北京/ns 北京市/ns \n"},
    };
    for (const auto& c : cases) {
        for (const char* threads : {"1", "3"}) {
            const ProcessResult result =
                RunShipped({"-e", "utf8", "-t", c.task, "-g", c.granularity, "-j", threads, "-i", "-", "-o", "-"}, input);
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.out, c.expected) << c.task << " " << c.granularity;
        }
    }
    const ProcessResult plain = RunShipped({"-e", "utf8", "-t", "seg", "-i", "-", "-o", "-"}, input);
    EXPECT_EQ(plain.out, cases[0].expected);
    // GBK in, GBK out.
    const ProcessResult gbk = RunShipped({"-t", "seg", "-g", "search", "-i", "-", "-o", "-"}, "\xB1\xB1\xBE\xA9\xCA\xD0\n");
    EXPECT_EQ(gbk.out, "\xB1\xB1\xBE\xA9 \xB1\xB1\xBE\xA9\xCA\xD0 \n");
}

TEST(GranularityCommand, WrongUsesFailWithAMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-t", "tok", "-g", "search"}, "The search granularity (-g search) serves only seg and segpos.\n"},
        {{"-t", "pos", "-g", "search"}, "The search granularity (-g search) serves only seg and segpos.\n"},
        {{"-t", "seg", "-g", "sentence"}, "Unknown granularity: sentence (use word or search)\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-i", "-", "-o", "-"});
        const ProcessResult result = RunShipped(args, "x\n");
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
    const ProcessResult tok = RunShipped({"-t", "tok", "-g", "word", "-i", "-", "-o", "-"}, "Hi there.\n");
    EXPECT_EQ(tok.status, 0);
}

}  // namespace
}  // namespace tarnel::detail
