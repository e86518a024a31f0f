// Runs the real program with the shipped models on fixed inputs and compares
// every output byte with the committed expectation, so that speed work can
// never change what tarnel writes. The small models of early-models/ know
// only the first feature templates; their outputs must never change, since a
// model is scored only with the features it knows. models/fast/ segments
// with its linear-chain model.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace {

const std::string kSourceDir = TARNEL_SOURCE_DIR;
const std::string kCaseDir = kSourceDir + "/tests/regression/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RegressionCase {
    const char* models;
    const char* task;
    const char* input;
    const char* expected;
};

class ShippedModels : public testing::TestWithParam<RegressionCase> {
protected:
    void SetUp() override {
        const std::string models = kSourceDir + "/" + GetParam().models;
        if (std::ifstream((models + "/binarySource").c_str()).fail()) {
            GTEST_SKIP() << "no models in " << GetParam().models;
        }
        ASSERT_FALSE(_dir.empty());
        ASSERT_EQ(symlink(models.c_str(), (_dir + "/data").c_str()), 0);
    }

    tarnel::detail::TempDir _temp{"tarnel-regression"};
    const std::string _dir = _temp.Path();
};

TEST_P(ShippedModels, OutputIsUnchanged) {
    const RegressionCase& c = GetParam();
    const std::string output = _dir + "/out";
    const tarnel::detail::ProcessResult run =
        tarnel::detail::RunTarnel(_dir, {"-i", kCaseDir + c.input, "-o", output, "-t", c.task});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadFile(output) == ReadFile(kCaseDir + c.expected)) << c.task << " output differs from " << c.expected;
}

// The input three times over with empty and blank lines among its lines,
// so that four threads share many batches and the progress passes hundreds.
std::string ManyBatches(const std::string& text) {
    std::istringstream in(text);
    std::string copy;
    std::string line;
    for (int round = 0; round < 3; ++round) {
        in.clear();
        in.seekg(0);
        for (int n = 0; std::getline(in, line); ++n) {
            copy += line + "\n";
            if (n % 7 == 0) copy += "\n";
            if (n % 11 == 0) copy += " \t\n";
        }
    }
    return copy;
}

// Standard output and error of a run, without the processor time line.
std::string MessagesOf(const tarnel::detail::ProcessResult& run) {
    std::istringstream in(run.out + run.err);
    std::string kept;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("It takes ", 0) != 0) kept += line + "\n";
    }
    return kept;
}

TEST_P(ShippedModels, FourThreadsWriteWhatOneWrites) {
    const RegressionCase& c = GetParam();
    {
        std::ofstream input((_dir + "/in").c_str(), std::ios::binary);
        input << ManyBatches(ReadFile(kCaseDir + c.input));
    }
    // The output file, then an output that fails at its first line (and
    // whose content, endless zero bytes, is not read).
    std::string lastMessages;
    for (const std::string& output : {_dir + "/out", std::string("/dev/full")}) {
        const bool readable = output != "/dev/full";
        std::string result[2];
        std::string messages[2];
        int status[2];
        for (int run = 0; run < 2; ++run) {
            const tarnel::detail::ProcessResult ran =
                tarnel::detail::RunTarnel(_dir, {"-i", "in", "-o", output, "-t", c.task, "-j", run == 0 ? "1" : "4"});
            status[run] = ran.status;
            if (readable) result[run] = ReadFile(output);
            messages[run] = MessagesOf(ran);
        }
        EXPECT_EQ(status[1], status[0]) << c.task << " " << output;
        EXPECT_TRUE(result[1] == result[0]) << c.task << ": -j 4 output differs from -j 1";
        EXPECT_EQ(messages[1], messages[0]) << c.task << " " << output;
        lastMessages = messages[1];
    }
    EXPECT_NE(lastMessages.find("Cannot write /dev/full"), std::string::npos);
}

const char* const kShipped = "data";
const char* const kEarly = "tests/regression/early-models";
const char* const kFast = "models/fast";

// The "pos" input is the expected segmentation of the same models, so the
// tagger is checked on its own.
INSTANTIATE_TEST_SUITE_P(
    Tasks, ShippedModels,
    testing::Values(RegressionCase{kShipped, "seg", "zh-input.gbk", "zh-seg.expected"},
                    RegressionCase{kShipped, "segpos", "zh-input.gbk", "zh-segpos.expected"},
                    RegressionCase{kShipped, "pos", "zh-seg.expected", "zh-pos.expected"},
                    RegressionCase{kShipped, "tok", "en-input.txt", "en-tok.expected"},
                    RegressionCase{kShipped, "tokpos", "en-input.txt", "en-tokpos.expected"},
                    RegressionCase{kEarly, "seg", "zh-input.gbk", "early-zh-seg.expected"},
                    RegressionCase{kEarly, "segpos", "zh-input.gbk", "early-zh-segpos.expected"},
                    RegressionCase{kEarly, "pos", "early-zh-seg.expected", "early-zh-pos.expected"},
                    RegressionCase{kEarly, "tok", "en-input.txt", "early-en-tok.expected"},
                    RegressionCase{kEarly, "tokpos", "en-input.txt", "early-en-tokpos.expected"},
                    RegressionCase{kFast, "seg", "zh-input.gbk", "fast-zh-seg.expected"},
                    RegressionCase{kFast, "segpos", "zh-input.gbk", "fast-zh-segpos.expected"}),
    [](const testing::TestParamInfo<RegressionCase>& info) {
        const char* models = info.param.models;
        return std::string(models == kShipped ? "Shipped_" : models == kEarly ? "Early_" : "Fast_") + info.param.task;
    });

}  // namespace
