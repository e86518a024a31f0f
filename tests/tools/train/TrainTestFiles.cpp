/*
 * Holds the helpers shared by the training tests: file reading and writing, minimal character
 * lists, a wrapper that captures a command's messages, and a reader for the names in a text model.
 * The paths mostly come from a TempDir that the calling test owns.
 */
#include "TrainTestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace TrainTest {

const std::string kZhong = "\xD6\xD0";
const std::string kGuo = "\xB9\xFA";
const std::string kRen = "\xC8\xCB";
const std::string kMin = "\xC3\xF1";
const std::string kDe = "\xB5\xC4";
const std::string kHao = "\xBA\xC3";
const std::string kHen = "\xBA\xDC";
const std::string kComma = "\xA3\xAC";
const std::string kPeriod = "\xA1\xA3";

void WriteFile(const std::string& path, const std::string& content) {
    // Binary mode keeps line ends and GB bytes exactly as given. The stream closes on return, so a
    // command run next sees the whole file.
    std::ofstream out(path.c_str(), std::ios::binary);
    out << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

void WriteCharLists(const TempDir& dir) {
    const char* const empty[] = {"ANum", "CNum1", "CNum2", "EChar", "Date", "CGivenName", "ForeignName"};
    for (const char* name : empty) {
        WriteFile(dir.File(name), "empty list\n0\n");
    }
    // This list has two sections, each with its own title and count, so it needs both even when
    // empty.
    WriteFile(dir.File("CFamilyName"), "section A\n0\nsection B\n0\n");
    WriteFile(dir.File("Punc"), "punctuation\n2\n" + kComma + "\n" + kPeriod + "\n");
}

int RunQuietly(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args,
               std::string& messages) {
    // Google Test allows one stderr capture at a time, so the command must not run inside another
    // capture.
    testing::internal::CaptureStderr();
    const int status = command(args);
    messages = testing::internal::GetCapturedStderr();
    return status;
}

std::vector<std::string> ModelFeatureNames(const std::string& path) {
    const std::vector<std::string> lines = ReadLines(path);
    // The second line holds the count and the names start on the third. With a count of 3 the file
    // needs at least 5 lines; a shorter one gives an empty list.
    const size_t count = lines.size() > 1 ? std::stoul(lines[1]) : 0;
    if (lines.size() < count + 2) {
        return std::vector<std::string>();
    }
    return std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + static_cast<std::ptrdiff_t>(count));
}

}  // namespace TrainTest
