/*
 * Puts the same lines through the command-line program and through a RequestHandler in this
 * process, and expects equal words for five tasks. Both sides are brought to one shape: a row per
 * input line, holding "text" or "text/tag" strings. The command line works through files in a
 * temporary directory, while the service side takes a JSON request and its JSON reply. The rows
 * are compared in order, so a lost, extra or shifted line counts as a difference just as a changed
 * word does.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RequestHandler.h"
#include "tarnel/tarnel.h"

namespace tarnel::service {
namespace {

namespace fs = std::filesystem;

// The words of each output line of `tarnel -e utf8 -t task` on lines, run in
// a temporary directory that links to the shipped models.
std::vector<std::vector<std::string>> CommandLineWords(const std::string& task, const std::vector<std::string>& lines) {
    // mkdtemp writes the final name over the six X characters, so the pattern has to be a string
    // of our own that it can change. If no directory can be made the result has no rows, which the
    // caller's size check reports.
    std::string pattern = (fs::temp_directory_path() / "tarnel-serve-cli-XXXXXX").string();
    if (mkdtemp(&pattern[0]) == nullptr) return {};
    const fs::path dir = pattern;
    fs::create_directory_symlink(TARNEL_SOURCE_DIR "/data", dir / "data");
    {
        std::ofstream input(dir / "in.txt", std::ios::binary);
        for (const std::string& line : lines) input << line << "\n";
    }
    // The && lets a failed cd end the command with an error too. The program's own output is
    // dropped, so the exit status alone decides whether out.txt is read.
    const std::string command = "cd '" + dir.string() + "' && '" TARNEL_BIN "' -i in.txt -o out.txt -t " + task +
                                " -e utf8 >/dev/null 2>&1";
    std::vector<std::vector<std::string>> words;
    if (std::system(command.c_str()) == 0) {
        std::ifstream output(dir / "out.txt", std::ios::binary);
        std::string line;
        while (std::getline(output, line)) {
            std::istringstream split(line);
            // The row is added before any word is read, so a blank output line still gives an
            // empty row and later rows keep their places.
            words.emplace_back();
            for (std::string word; split >> word;) words.back().push_back(word);
        }
    }
    fs::remove_all(dir);
    return words;
}

// The same words from the service: "text" or "text/tag" per token.
std::vector<std::vector<std::string>> ServiceWords(const std::string& body) {
    const nlohmann::json result = nlohmann::json::parse(body);
    std::vector<std::vector<std::string>> words;
    for (const nlohmann::json& sentence : result.at("sentences")) {
        words.emplace_back();
        for (const nlohmann::json& token : sentence.at("tokens")) {
            std::string word = token.at("text").get<std::string>();
            // Tagged tokens take the slash form that the command line prints: "北京" with tag "ns"
            // becomes "北京/ns". Untagged tasks have no "tag" field and keep the bare text.
            if (token.contains("tag")) word += "/" + token.at("tag").get<std::string>();
            words.back().push_back(word);
        }
    }
    return words;
}

struct TaskLines {
    const char* task;
    std::vector<std::string> lines;
};

TEST(CommandLineAgreementTest, EveryTaskGivesTheCommandLineWords) {
    const std::vector<std::string> chinese = {
        "北京大学的学生在上海工作。",
        "１２３个ＡＢＣ，2026年12月31日下午3点，GDP增长7.5%。",
        "他说：“我们明天去天安门广场吧！”",
        "  前后有空白的一行\t",
        "😀表情和𠀀不在GBK里的字",
    };
    const std::vector<std::string> english = {
        "Mr. Smith can't go to the U.S. today, he said.",
        "\"Hello,\" she wrote -- it's 3:30 p.m. (roughly).",
        "I cannot believe it's not butter!",
    };
    const std::vector<TaskLines> cases = {
        {"seg", chinese},
        {"segpos", chinese},
        {"pos", {"我 爱 北京 天安门", "他们 在  上海 工作 。"}},
        {"tok", english},
        {"tokpos", english},
    };
    RequestHandler handler(tarnel::ModelSet::Load(TARNEL_SOURCE_DIR "/data"), {});
    for (const TaskLines& c : cases) {
        SCOPED_TRACE(c.task);
        const nlohmann::json request = {{"task", c.task}, {"lines", c.lines}};
        const HttpReply reply = handler.Handle("POST", "/v1/analyze", request.dump());
        ASSERT_EQ(reply.status, 200) << reply.body;
        const auto expected = CommandLineWords(c.task, c.lines);
        // Must come before the comparison: a failed run gives no rows, and this message tells that
        // apart from differing words.
        ASSERT_EQ(expected.size(), c.lines.size()) << "the command line did not run";
        EXPECT_EQ(ServiceWords(reply.body), expected);
    }
}

}  // namespace
}  // namespace tarnel::service
