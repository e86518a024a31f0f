#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TarnelProcess.h"

namespace tarnel::detail {
namespace {

const std::string kSource = TARNEL_SOURCE_DIR;

// -s decides which lines are converted: auto those with a character only
// traditional text uses (the first line, not the second), hant all, hans
// none; -e utf8 means auto and GBK means hans unless -s says otherwise.
TEST(ScriptOption, ChoosesTheLinesThatAreConverted) {
    const std::string utf8 = "臺灣大學\n他看著我\n";
    const std::string gbk = "\xC5\x5F\x9E\xB3\xB4\xF3\x8C\x57\n";  // 臺灣大學
    const struct {
        std::vector<std::string> options;
        std::string input;
        std::string expected;
    } cases[] = {
        {{"-e", "utf8"}, utf8, "臺灣/ns 大學/n \n他/r 看著/v 我/r \n"},
        {{"-e", "utf8", "-s", "auto"}, utf8, "臺灣/ns 大學/n \n他/r 看著/v 我/r \n"},
        {{"-e", "utf8", "-s", "hant"}, utf8, "臺灣/ns 大學/n \n他/r 看/v 著/u 我/r \n"},
        {{"-e", "utf8", "-s", "hans"}, utf8, "臺灣/v 大學/n \n他/r 看著/v 我/r \n"},
        {{}, gbk, "\xC5\x5F\x9E\xB3/v \xB4\xF3\x8C\x57/n \n"},
        {{"-s", "auto"}, gbk, "\xC5\x5F\x9E\xB3/ns \xB4\xF3\x8C\x57/n \n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-d", kSource + "/data", "-t", "segpos", "-i", "-", "-o", "-"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProcessResult result = RunTarnelWithInput(kSource, args, c.input);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << c.options.size();
    }
}

}  // namespace
}  // namespace tarnel::detail
