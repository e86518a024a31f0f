#ifndef TARNEL_TESTS_TOOLS_EVAL_EVALTESTTEXT_H
#define TARNEL_TESTS_TOOLS_EVAL_EVALTESTTEXT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EvalCommand.h"

// GB bytes of the characters the evaluation tests use.
#define ZHONG "\xD6\xD0"
#define GUO "\xB9\xFA"
#define REN "\xC8\xCB"
#define MIN "\xC3\xF1"
#define YIN "\xD2\xF8"
#define HANG "\xD0\xD0"
#define HUA "\xBB\xAA"
#define WIDE_SPACE "\xA1\xA1"

namespace tarnel::detail {

// Writes text to a file of the test temp directory and returns its path; the
// name is made unique to the running test, so tests may run side by side.
inline std::string WriteEvalFile(const std::string& name, const std::string& text) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string path = testing::TempDir() + "eval_" + test + "_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Writes text to path, creating its directory.
inline void WriteTestFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs tarnel-eval in process with the words after the program name.
inline Result RunEval(const std::vector<std::string>& args) {
    EvalCommand command;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    const int status = command.Run(args, out);
    return {status, out.str(), testing::internal::GetCapturedStderr()};
}

inline std::string ReadTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarnel::detail

#endif
