/*
 * Runs the keywords and seg tasks with the shipped models on text from standard input, and checks
 * how the input unit chosen with -b shapes the output rows. The keyword cases also vary the limit
 * set with -k and the number of workers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TarnelProcess.h"

namespace tarnel::detail {
namespace {

ProcessResult RunShipped(const std::vector<std::string>& args, const std::string& input) {
    return RunTarnelWithInput(TARNEL_SOURCE_DIR, args, input);
}

// Two lines, an empty line and one more line. By line this gives four rows, one of them empty; by
// paragraph two, since the first two lines join; as a file one.
const std::string kTraffic = "城市交通拥堵。城市交通很重要！\n智能交通系统。智能交通系统好。\n\n北京欢迎你。\n";

TEST(KeywordsCommand, PrintsTheBestOfEachLineOrDocument) {
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"-k", "1"}, "城市交通 \n交通系统 \n\n欢迎 \n"},
        {{"-k", "1", "-b", "line"}, "城市交通 \n交通系统 \n\n欢迎 \n"},
        {{"-k", "1", "-b", "para"}, "交通系统 \n欢迎 \n"},
        {{"-k", "2", "-b", "file"}, "交通系统 城市交通 \n"},
        {{"-k", "0", "-b", "para"}, ""},
    };
    for (const auto& c : cases) {
        for (const char* threads : {"1", "2"}) {
            std::vector<std::string> args = {"-e", "utf8", "-t", "keywords", "-j", threads, "-i", "-", "-o", "-"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const ProcessResult result = RunShipped(args, kTraffic);
            EXPECT_EQ(result.status, 0) << result.err;
            // An empty expectation marks the case without a limit: only the best keyword, which
            // has to come first, is checked, not the whole list.
            if (std::string(c.expected).empty()) {
                EXPECT_EQ(result.out.find("交通系统 "), 0u) << result.out;
            } else {
                EXPECT_EQ(result.out, c.expected) << args[5] << " " << c.args[1];
            }
        }
    }
    // GBK in, GBK out: 北京欢迎你 gives 欢迎.
    const ProcessResult gbk =
        RunShipped({"-t", "keywords", "-k", "1", "-i", "-", "-o", "-"}, "\xB1\xB1\xBE\xA9\xBB\xB6\xD3\xAD\xC4\xE3\n");
    EXPECT_EQ(gbk.out, "\xBB\xB6\xD3\xAD \n");
}

TEST(KeywordsCommand, DocumentsGiveALineForEachSentence) {
    const std::string input = "他说：“下雨了。明天晴。”然后走了。Dr. Li came.\n第二行\n\n第三段\n";
    // By line, each input line gives one row and the empty one stays. In the other units the first
    // line splits into three sentences: the full stops inside the quotation and the one after "Dr"
    // end none, and the empty line gives no row.
    const struct {
        const char* unit;
        const char* expected;
    } cases[] = {
        {"line", "他 说 ： “ 下雨 了 。 明天 晴 。 ” 然后 走 了 。 Dr. Li came . \n第二 行 \n\n第三 段 \n"},
        {"para", "他 说 ： “ 下雨 了 。 明天 晴 。 ” \n然后 走 了 。 \nDr. Li came . \n第二 行 \n第三 段 \n"},
        {"file", "他 说 ： “ 下雨 了 。 明天 晴 。 ” \n然后 走 了 。 \nDr. Li came . \n第二 行 \n第三 段 \n"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = RunShipped({"-e", "utf8", "-t", "seg", "-b", c.unit, "-i", "-", "-o", "-"}, input);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << c.unit;
    }
}

}  // namespace
}  // namespace tarnel::detail
