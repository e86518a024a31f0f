// The README's examples run as they are written: each console block marked
// "<!-- example -->" runs from a copy of the source tree's root whose
// build-release/ is the build under test, and each command prints what the
// block shows. (Its Python examples run in python/tests.)
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ConsoleExample.h"
#include "MarkdownPage.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tarnel::detail::ConsoleExample;
using tarnel::detail::MarkdownPage;
using tarnel::detail::ReadWhole;
using tarnel::detail::TempDir;
using tarnel::detail::WithoutTrailingBlanks;

const fs::path kRoot = TARNEL_SOURCE_DIR;
const fs::path kBuild = TARNEL_TOOLS_DIR;

std::vector<std::string> ReadmeExamples() { return MarkdownPage(ReadWhole(kRoot / "README.md")).Examples("console"); }

// A block of the README, shown by its first command rather than by its bytes.
struct Example {
    std::string block;
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.block.substr(0, example.block.find('\n')); }

std::vector<Example> ReadmeExampleBlocks() {
    std::vector<Example> examples;
    for (const std::string& block : ReadmeExamples()) examples.push_back({block});
    return examples;
}

// The first file under build-release/ that the block names and the build
// lacks (a part configured out), or empty.
std::string MissingBuildFile(const std::string& block) {
    static const std::regex named("build-release/([A-Za-z0-9_./-]+)");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), named); it != std::sregex_iterator(); ++it) {
        const fs::path file = kBuild / (*it)[1].str();
        if (!fs::exists(file) && !fs::exists(file.string() + ".so")) return file.string();
    }
    return "";
}

// The source tree's root as a user sees it after scripts/demo.sh: every entry
// linked but the build directories, and build-release/ the build under test.
void MirrorRoot(const fs::path& mirror) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot)) {
        if (entry.path().filename().string().rfind("build", 0) != 0)
            fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
    }
    fs::create_directory_symlink(kBuild, mirror / "build-release");
}

// A module built with AddressSanitizer loads only into a program that
// starts with its runtime, which sqlite3 does not.
#ifdef __SANITIZE_ADDRESS__
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif

bool LoadsAModule(const std::string& block) { return block.find(".load ") != std::string::npos; }

class ReadmeExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(ReadmeExampleTest, PrintsWhatTheBlockShows) {
    const std::string& block = GetParam().block;
    const std::string missing = MissingBuildFile(block);
    if (!missing.empty()) GTEST_SKIP() << "the build has no " << missing;
    if (kSanitized && LoadsAModule(block)) GTEST_SKIP() << "a sanitized module in an unsanitized sqlite3";
    TempDir temp("tarnel-readme");
    const fs::path mirror = fs::path(temp.Path()) / "root";
    const fs::path outputs = fs::path(temp.Path()) / "outputs";
    fs::create_directory(mirror);
    fs::create_directory(outputs);
    MirrorRoot(mirror);
    const ConsoleExample example(block);
    std::ofstream(fs::path(temp.Path()) / "example.sh") << example.Script(outputs.string());
    const std::string command = "cd '" + mirror.string() + "' && bash ../example.sh 2>../stderr";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << block << "standard error:\n" << ReadWhole(fs::path(temp.Path()) / "stderr");
    for (size_t i = 0; i < example.Steps().size(); ++i) {
        const ConsoleExample::Step& step = example.Steps()[i];
        if (ConsoleExample::Checked(step)) {
            EXPECT_EQ(WithoutTrailingBlanks(ReadWhole(outputs / std::to_string(i))), step.output) << step.command;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeExampleTest, ::testing::ValuesIn(ReadmeExampleBlocks()));

TEST(ReadmeExamplesTest, AreThere) { EXPECT_GE(ReadmeExamples().size(), 3u); }

TEST(ConsoleExampleTest, StepsScriptAndWhatIsChecked) {
    const ConsoleExample example(
        "$ cmake --build build-release\n$ server &\n$ echo a \\\nb\na b   \n$ printf '\\n'\n\n$ kill %1\n");
    ASSERT_EQ(example.Steps().size(), 5u);
    EXPECT_EQ(example.Steps()[2].command, "echo a \\\nb");
    EXPECT_EQ(example.Steps()[2].output, "a b");
    EXPECT_EQ(example.Steps()[3].output, "");
    const bool checked[] = {false, false, true, true, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ConsoleExample::Checked(example.Steps()[i]), checked[i]) << i;
    EXPECT_EQ(example.Script("/out"),
              "set -eo pipefail\ntrap 'kill $(jobs -p) 2>/dev/null || true; wait' EXIT\n"
              "{ server &\n} >'/out/1'\n{ echo a \\\nb\n} >'/out/2'\n{ printf '\\n'\n} >'/out/3'\n"
              "{ kill %1\n} >'/out/4'\n");
}

}  // namespace
