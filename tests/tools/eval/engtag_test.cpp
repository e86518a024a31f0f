/*
 * Runs the built tarnel-engtag program through the shell on a tiny model and checks its exit
 * status, output file and messages. The fixture gives each test its own directory with an empty
 * data/ in it. A test writes model files when it wants the tagger to start, then the input, then
 * runs the program from that directory and reads back what it wrote.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "EvalTestText.h"
#include "support/TempDir.h"

namespace tarnel::detail {
namespace {

namespace fs = std::filesystem;

// Runs tarnel-engtag in dir with the given arguments; returns its exit status.
int RunEngtag(const fs::path& dir, const std::string& args) {
    // The shell splits args into words because it is not quoted, and the cd comes first, so both
    // redirected files land in dir.
    const std::string command = "cd '" + dir.string() + "' && '" TARNEL_TOOLS_DIR "/tarnel-engtag' " + args +
                                " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EngtagTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed mkdtemp leaves the path empty; the fatal assertion then keeps the test body
        // from writing relative to the current directory.
        ASSERT_FALSE(_dir.empty());
        fs::create_directories(_dir / "data");
    }
    // A two-tag model: "the" is DT and "dog" NN by their current-word features.
    void WriteModels(const std::string& models) {
        WriteTestFile(_dir / models / "binaryEngPosModel", "tiny\n2\n2/the\n2/dog\n2\nDT\nNN\n1 0\n1 1\n2\n5\n5\n");
        WriteTestFile(_dir / models / "EngDict", "0\n");
        WriteTestFile(_dir / models / "abbtitle", "0\n0\n");
    }

    // _dir is initialised from _temp, so _temp has to be declared first.
    tarnel::detail::TempDir _temp{"tarnel-engtag"};
    const fs::path _dir = _temp.Path();
};

// The models in data/ and, for -d, in en/.
TEST_F(EngtagTest, TagsTokenizedText) {
    for (const char* models : {"data", "en"}) {
        WriteModels(models);
    }
    WriteTestFile(_dir / "in.txt", "the dog\n\ndog the\n");
    for (const char* args : {"in.txt out.txt", "-d en in.txt out.txt"}) {
        ASSERT_EQ(RunEngtag(_dir, args), 0) << args << ": " << ReadTestFile(_dir / "stderr.txt");
        EXPECT_EQ(ReadTestFile(_dir / "out.txt"), "the/DT dog/NN \ndog/NN the/DT \n") << args;
        // Otherwise the second run could pass on the first run's output.
        fs::remove(_dir / "out.txt");
    }
}

// U+3000 in UTF-8 and A1 A1 in GBK part tokens as white space does.
TEST_F(EngtagTest, SplitsAtTheIdeographicSpaceOfTheEncoding) {
    WriteModels("data");
    const struct {
        const char* args;
        // The literals below break off before dog because a hex escape would take its d as another
        // digit.
        std::string input;
    } cases[] = {
        {"in.txt out.txt", "the\xE3\x80\x80" "dog\n"},
        {"in.txt out.txt", "the\xA1\xA1" "dog\n"},
        {"-e utf8 in.txt out.txt", "the\xE3\x80\x80\xE3\x80\x80" "dog\n"},
        {"-e gbk -d data in.txt out.txt", "\xA1\xA1the \xA1\xA1\tdog\n"},
    };
    for (const auto& c : cases) {
        WriteTestFile(_dir / "in.txt", c.input);
        ASSERT_EQ(RunEngtag(_dir, c.args), 0) << c.args << ": " << ReadTestFile(_dir / "stderr.txt");
        EXPECT_EQ(ReadTestFile(_dir / "out.txt"), "the/DT dog/NN \n") << c.args;
    }
}

TEST_F(EngtagTest, FailsWithoutModelsOrArguments) {
    WriteTestFile(_dir / "in.txt", "the dog\n");
    EXPECT_EQ(RunEngtag(_dir, "in.txt out.txt"), 1);
    EXPECT_NE(ReadTestFile(_dir / "stderr.txt").find("Initialize error\n"), std::string::npos);
    EXPECT_EQ(RunEngtag(_dir, "-d nowhere in.txt out.txt"), 1);
    EXPECT_NE(ReadTestFile(_dir / "stderr.txt").find("Initialize error\n"), std::string::npos);
    // No models are written in this test, yet the status is 2 and not 1: the arguments are checked
    // before a model is loaded.
    for (const char* args : {"in.txt", "-d data in.txt", "-x data in.txt out.txt", "-e UTF-8 in.txt out.txt"}) {
        EXPECT_EQ(RunEngtag(_dir, args), 2) << args;
        EXPECT_EQ(ReadTestFile(_dir / "stderr.txt"), "usage: tarnel-engtag [-d DIR] [-e utf8|gbk] IN OUT\n") << args;
    }
}

}  // namespace
}  // namespace tarnel::detail
