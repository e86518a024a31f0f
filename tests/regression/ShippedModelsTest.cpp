// Runs the real program with the shipped models on fixed inputs and compares
// every output byte with the committed expectation, so that speed work can
// never change what tarnel writes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

const std::string kSourceDir = TARNEL_SOURCE_DIR;
const std::string kCaseDir = kSourceDir + "/tests/regression/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RegressionCase {
    const char* task;
    const char* input;
    const char* expected;
};

class ShippedModels : public testing::TestWithParam<RegressionCase> {
protected:
    void SetUp() override {
        if (std::ifstream((kSourceDir + "/data/binarySegModel").c_str()).fail()) {
            GTEST_SKIP() << "no shipped models in data/";
        }
        char pattern[] = "/tmp/tarnel-regression-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        ASSERT_EQ(symlink((kSourceDir + "/data").c_str(), (_dir + "/data").c_str()), 0);
    }

    void TearDown() override {
        if (!_dir.empty()) {
            std::string command = "rm -rf '" + _dir + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }

    std::string _dir;
};

TEST_P(ShippedModels, OutputIsUnchanged) {
    const RegressionCase& c = GetParam();
    const std::string output = _dir + "/out";
    std::ostringstream command;
    command << "cd '" << _dir << "' && '" << TARNEL_BIN << "' -i '" << kCaseDir << c.input << "' -o '" << output
            << "' -t " << c.task << " >/dev/null 2>'" << _dir << "/err'";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << ReadFile(_dir + "/err");
    EXPECT_TRUE(ReadFile(output) == ReadFile(kCaseDir + c.expected)) << c.task << " output differs from " << c.expected;
}

// The "pos" input is the expected segmentation, so the tagger is checked on
// its own.
INSTANTIATE_TEST_SUITE_P(Tasks, ShippedModels,
                         testing::Values(RegressionCase{"seg", "zh-input.gbk", "zh-seg.expected"},
                                         RegressionCase{"segpos", "zh-input.gbk", "zh-segpos.expected"},
                                         RegressionCase{"pos", "zh-seg.expected", "zh-pos.expected"},
                                         RegressionCase{"tok", "en-input.txt", "en-tok.expected"},
                                         RegressionCase{"tokpos", "en-input.txt", "en-tokpos.expected"}),
                         [](const testing::TestParamInfo<RegressionCase>& info) { return std::string(info.param.task); });

}  // namespace
