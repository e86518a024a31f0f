#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GbkOf.h"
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

// Sub-words come only from words: numbers, times, dates, URLs, e-mail
// addresses, mentions and emoji have none, whichever rules cut the line;
// traditional text gets those of its simplified form, in its own characters.
TEST(GranularityCommand, SubWordsComeOnlyFromWordsInEitherScript) {
    const struct {
        const char* line;
        const char* seg;
        const char* segpos;
    } cases[] = {
        {"价格3.14元", "价格 3.14 元 ", "价格/n 3.14/m 元/q "},
        {"12:30开会", "12:30 开会 ", "12:30/t 开会/v "},
        {"2024年3月5日", "2024 2024年 3月 5日 ", "2024/m 2024年/t 3月/t 5日/t "},
        {"访问https://x.org/y", "访问 https://x.org/y ", "访问/v https://x.org/y/nx "},
        {"写信给a@b.com", "写信 给 a@b.com ", "写信/v 给/v a@b.com/nx "},
        {"@张三 你好", "@张三 你好 ", "@张三/nr 你好/l "},
        {"😀北京市", "😀 北京 北京市 ", "😀/w 北京/ns 北京市/ns "},
        {"臺北市", "臺北 臺北市 ", "臺北/ns 臺北市/ns "},
        {"台北市", "台北 台北市 ", "台北/ns 台北市/ns "},
        // The lexicon's IC is no piece of a Latin word in any case.
        {"ICU病房", "ICU 病房 ", "ICU/nx 病房/n "},
        {"ZÜRICH大学", "ZÜRICH 大学 ", "ZÜRICH/nx 大学/n "},
    };
    std::string input;
    std::string seg;
    std::string segpos;
    for (const auto& c : cases) {
        input += std::string(c.line) + "\n";
        seg += std::string(c.seg) + "\n";
        segpos += std::string(c.segpos) + "\n";
    }
    const ProcessResult web = RunShipped({"-e", "utf8", "-t", "seg", "-g", "search", "-i", "-", "-o", "-"}, input);
    EXPECT_EQ(web.status, 0) << web.err;
    EXPECT_EQ(web.out, seg);
    const ProcessResult tagged =
        RunShipped({"-e", "utf8", "-t", "segpos", "-g", "search", "-j", "3", "-i", "-", "-o", "-"}, input);
    EXPECT_EQ(tagged.out, segpos);
    // Without the rules the models cut 12:30 and the address, and still no
    // sub-word cuts into a number.
    const ProcessResult none =
        RunShipped({"-e", "utf8", "-r", "none", "-t", "seg", "-g", "search", "-i", "-", "-o", "-"}, "价格3.14元\n");
    EXPECT_EQ(none.out, "价格 3.14 元 \n");
    // GBK in and out, the line converted for the analysis.
    const ProcessResult gbk =
        RunShipped({"-s", "hant", "-t", "seg", "-g", "search", "-i", "-", "-o", "-"}, GbkOf("在臺北市\n"));
    EXPECT_EQ(gbk.out, GbkOf("在 臺北 臺北市 \n"));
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
