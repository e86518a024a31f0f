// The package check of scripts/demo.sh and scripts/test.sh, run for real with
// fake dpkg-query, id and apt-get first on PATH: dpkg-query reports the
// chosen packages missing, id gives the chosen user, apt-get records its calls.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRoot = 0;
constexpr int kUser = 1000;

struct CheckCase {
    const char* name;
    const char* command;  // run in the source tree, with the fakes first on PATH
    int uid;
    std::vector<std::string> missing;
    std::string output;  // standard output and standard error together
    int status;
    std::string aptCalls;  // one line per apt-get call
    // "PACKAGE STATUS": dpkg knows PACKAGE in that state, as in "hi" (held)
    // or "rc" (removed, its configuration left).
    std::vector<std::string> known = {};
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CheckCase& check, std::ostream* out) { *out << check.name; }

const std::string kAskLine = "These Debian packages are missing; install them with:\n    sudo apt-get install --no-install-recommends ";
const std::string kApt = "DEBIAN_FRONTEND=noninteractive apt-get ";

const CheckCase kCases[] = {
    {"DemoAsUserStopsBeforeBuilding", "bash scripts/demo.sh", kUser, {"cmake"},
     kAskLine + "cmake\n", 1, ""},
    {"TestAsUserNamesEveryMissingPackageInFileOrder", "bash scripts/test.sh", kUser,
     {"pybind11-dev", "chromium", "libgtest-dev"}, kAskLine + "libgtest-dev chromium pybind11-dev\n", 1, ""},
    {"TestWithoutServiceAndPythonAsksForTheRestOnly",
     "CMAKE_ARGS='-DTARNEL_SANITIZE=ON -DTARNEL_SERVICE=OFF' TARNEL_PYTHON_TESTS=0 bash scripts/test.sh", kUser,
     {"pybind11-dev", "chromium", "libgtest-dev"}, kAskLine + "libgtest-dev\n", 1, ""},
    {"DemoGroupDoesNotNeedTheTestPackages", "bash scripts/packages.sh program", kUser, {"libgtest-dev"}, "", 0, ""},
    {"EverythingPresentPrintsNothing", "bash scripts/packages.sh all", kUser, {}, "", 0, ""},
    {"PackageOfTwoGroupsAskedOnce", "bash scripts/packages.sh python bench", kUser, {"time", "python3"},
     kAskLine + "python3 time\n", 1, ""},
    {"RootInstallsTheMissingAfterOneUpdate", "bash scripts/packages.sh tests python", kRoot,
     {"python3-pytest", "libgtest-dev"}, "", 0,
     kApt + "update\n" + kApt + "install -y --no-install-recommends libgtest-dev python3-pytest\n"},
    {"RootWithEverythingPresentCallsNoAptGet", "bash scripts/packages.sh all", kRoot, {}, "", 0, ""},
    {"HeldCountsAsInstalledRemovedAsMissing", "bash scripts/packages.sh tests python", kUser, {},
     kAskLine + "python3-pytest\n", 1, "", {"libgtest-dev hi", "python3-pytest rc"}},
    {"UnknownGroupFails", "bash scripts/packages.sh program nosuchgroup", kUser, {},
     "scripts/packages.sh: no group 'nosuchgroup' in scripts/packages.txt\n", 2, ""},
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

class PackageCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarnel-packages-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        fs::create_directory(_dir / "bin");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Installs the fakes: dpkg-query reports the packages in missing as
    // unknown, those in known in their state and every other one installed,
    // as the real one does.
    void MakeFakes(int uid, const std::vector<std::string>& missing, const std::vector<std::string>& known) {
        std::string cases;
        for (const std::string& package : missing) cases += package + "|";
        std::string states;
        for (const std::string& entry : known) {
            const size_t blank = entry.find(' ');
            states += entry.substr(0, blank) + ") printf '" + entry.substr(blank + 1) + " '; exit 0;; ";
        }
        WriteScript(_dir / "bin/dpkg-query",
                    "for package; do :; done\n"
                    "case $package in " + states + cases + "'') echo \"dpkg-query: no packages found matching $package\" >&2; exit 1;; esac\n"
                    "printf 'ii '\n");
        WriteScript(_dir / "bin/id", "echo " + std::to_string(uid) + "\n");
        WriteScript(_dir / "bin/apt-get", "echo \"DEBIAN_FRONTEND=$DEBIAN_FRONTEND apt-get $*\" >>" + AptLog().string() + "\n");
    }

    // Runs command in the source tree; sets output to both streams and returns the exit status.
    // The scripts' settings are cleared first: a test run started by scripts/test.sh inherits them.
    int Run(const std::string& command, std::string& output) {
        const std::string line = "unset CMAKE_ARGS TARNEL_PYTHON_TESTS TEST_JOBS; cd '" TARNEL_SOURCE_DIR "' && PATH='" +
                                 (_dir / "bin").string() + "':\"$PATH\" BUILD_DIR='" + (_dir / "build").string() + "' " +
                                 command + " 2>&1";
        FILE* pipe = popen(line.c_str(), "r");
        if (pipe == nullptr) return -1;
        output.clear();
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path AptLog() const { return _dir / "apt-get.log"; }

private:
    fs::path _dir;
};

TEST_P(PackageCheckTest, PrintsInstallsOrStaysSilent) {
    const CheckCase& check = GetParam();
    MakeFakes(check.uid, check.missing, check.known);
    std::string output;
    const int status = Run(check.command, output);
    EXPECT_EQ(status, check.status);
    EXPECT_EQ(output, check.output);
    EXPECT_EQ(ReadWhole(AptLog()), check.aptCalls);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PackageCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
