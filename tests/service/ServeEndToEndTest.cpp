/*
 * Starts the real server program as a child process and talks to it over HTTP on the local
 * machine. One test goes through a whole life: start, port, requests of several kinds, then
 * SIGTERM with a request still running, an exit status of 0 and the closing line. The other starts
 * the program with bad options or files and expects it to end by itself with a given status and
 * message. ServeProcess handles the process and its output; each test has a temporary directory of
 * its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServeProcess.h"
#include "support/TempDir.h"

namespace tarnel::service {
namespace {

namespace fs = std::filesystem;

// Generous: a sanitizer build loads the models several times slower.
const int kStartMs = 60000;
// Also has to cover the work still open when the signal comes, since the server answers it before
// it stops.
const int kStopMs = 30000;

class ServeEndToEndTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no server is started without a
    // directory.
    void SetUp() override {
        ASSERT_FALSE(_dir.empty());
    }
    std::vector<std::string> Command(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {TARNEL_SERVE_BIN};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }

    tarnel::detail::TempDir _temp{"tarnel-serve"};
    // Must stay below _temp: members are initialised in the order of their declaration, and this
    // one reads the other.
    const std::string _dir = _temp.Path();
};

TEST_F(ServeEndToEndTest, ServesOnAFreePortAndStopsOnSigterm) {
    // Port 0 asks the system for a free port, so runs side by side do not collide; WaitForPort
    // then tells which one it was. The body limit of 1 MB is small enough to exceed with a single
    // string further down.
    ServeProcess serve(_dir, Command({"--port", "0", "--data", TARNEL_SOURCE_DIR "/data", "--threads", "2",
                                      "--max-body-mb", "1"}));
    const int port = serve.WaitForPort(kStartMs);
    ASSERT_GT(port, 0) << serve.ErrorOutput();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);

    const auto health = client.Get("/health");
    // The result is empty when no reply came, so it has to be tested before -> is used; the same
    // holds for each request below.
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");

    const auto result = client.Post("/v1/analyze", R"({"task": "segpos", "text": "我爱北京"})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // Compared as plain text, so this also fixes the order of the keys, text, tag, start, end, and
    // the absence of blanks.
    EXPECT_EQ(result->body, R"({"sentences":[{"tokens":[{"text":"我","tag":"r","start":0,"end":1},)"
                            R"({"text":"爱","tag":"v","start":1,"end":2},{"text":"北京","tag":"ns","start":2,"end":4}]}]})");

    // curl -d sends JSON as a form; httplib alone would refuse one over 8 KB.
    std::string formLines;
    // Each item is 12 bytes of text and two quotes; a thousand of them with commas make 14,999
    // bytes, clearly over 8 KB but far below the server's limit.
    for (int i = 0; i < 1000; ++i) formLines += std::string(i ? "," : "") + "\"我爱北京\"";
    const auto asForm = client.Post("/v1/analyze", R"({"task": "seg", "lines": [)" + formLines + "]}",
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(asForm);
    EXPECT_EQ(asForm->status, 200) << asForm->body;

    const auto multipart = client.Post("/v1/analyze", httplib::MultipartFormDataItems{{"task", "seg", "", ""}});
    ASSERT_TRUE(multipart);
    // A multipart body is no JSON request, but the server still has to give a proper answer and
    // not drop the connection.
    EXPECT_EQ(multipart->status, 400);

    // One byte over 1 MB, 1,048,577 in all. The blanks are no valid request either, so 413 shows
    // that the size is judged first.
    const auto tooLarge = client.Post("/v1/analyze", std::string((1u << 20) + 1, ' '), "application/json");
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_TRUE(nlohmann::json::parse(tooLarge->body).at("error").is_string()) << tooLarge->body;

    const auto wrongMethod = client.Delete("/v1/analyze");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(wrongMethod->get_header_value("Allow"), "POST");

    // A request in flight when the signal comes is still answered.
    std::string many = "[";
    // 2000 lines give the server work for a while, yet come to only about 84 KB and so stay within
    // the body limit.
    for (int i = 0; i < 2000; ++i) many += std::string(i ? "," : "") + "\"北京大学的学生在上海工作。\"";
    many += "]";
    // The request runs in its own thread with its own client. It may hold many by reference
    // because inFlight is declared later and so goes first, and a future from std::async waits for
    // its thread when destroyed.
    auto inFlight = std::async(std::launch::async, [port, &many] {
        httplib::Client late("127.0.0.1", port);
        late.set_read_timeout(120, 0);
        const auto reply = late.Post("/v1/analyze", R"({"task": "segpos", "lines": )" + many + "}", "application/json");
        // -1 stands for no reply at all, which the comparison with 200 then reports.
        return reply ? reply->status : -1;
    });
    // Gives the request time to reach the server; a signal sent earlier could come before the
    // connection was made.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    serve.Signal(SIGTERM);
    EXPECT_EQ(inFlight.get(), 200);
    EXPECT_EQ(serve.Wait(kStopMs), 0) << serve.ErrorOutput();
    std::string line;
    // The closing line is read after the exit, and it must be the next one in the output.
    ASSERT_TRUE(serve.ReadLine(line, kStopMs));
    EXPECT_EQ(line, "tarnel-serve: stopped");
}

// A start that must fail. Status 2 stands for a wrong command line, 1 for models or a lexicon that
// cannot be loaded.
struct StartFailure {
    const char* name;
    std::vector<std::string> options;
    int status;
    const char* message;
};

TEST_F(ServeEndToEndTest, BadStartsFailWithAMessage) {
    const std::vector<StartFailure> cases = {
        {"unknown option", {"--model", "x"}, 2, "unknown option --model"},
        {"unknown option alone", {"--bogus"}, 2, "unknown option --bogus"},
        {"unknown option after a known one", {"--port", "0", "--bogus"}, 2, "unknown option --bogus"},
        {"port not a number", {"--port", "http"}, 2, "--port takes a whole number"},
        {"no threads", {"--threads", "0"}, 2, "--threads takes a whole number from 1"},
        {"option without a value", {"--data"}, 2, "--data needs a value"},
        {"no models there", {"--data", "no-such-dir", "--port", "0"}, 1, "cannot load the models from no-such-dir"},
        {"a bad lexicon", {"--data", TARNEL_SOURCE_DIR "/data", "--port", "0", "--lexicon", "likely.txt"}, 1,
         "cannot load the lexicon: likely.txt:2: a bad frequency 3x"},
    };
    std::ofstream(_dir + "/likely.txt") << "\xE9\xB8\xA1\xE9\xB8\xAD\n\xE9\xB8\xA1 3x\n";
    for (const StartFailure& c : cases) {
        SCOPED_TRACE(c.name);
        ServeProcess serve(_dir, Command(c.options));
        // Waiting comes first, so that the error output is complete when it is searched.
        EXPECT_EQ(serve.Wait(kStartMs), c.status);
        EXPECT_NE(serve.ErrorOutput().find(c.message), std::string::npos) << serve.ErrorOutput();
    }
}

}  // namespace
}  // namespace tarnel::service
