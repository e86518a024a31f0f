/*
 * Turns raw bytes into one request, hands it to the handler and judges the reply, giving "" for a
 * right one and a short description otherwise. Run picks method and path from the first byte,
 * settles the page, the wrong method and the health path itself, and leaves the analysis to
 * CheckAnalysis. That function parses the body again with AnalyzeRequest to learn which status is
 * due, then CheckResult and CheckToken go through the sentences of a 200 reply. The handler and
 * this second parse must work with the same limits.
 */
#include "HandlerInputCheck.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "AnalyzeRequest.h"

namespace tarnel::service {

namespace {

const size_t kMaxBody = 4096;
// Used both for the handler and for the parse in CheckAnalysis; if the two differed, a line
// between the limits would be reported as a wrong status.
const size_t kMaxLine = 256;

struct RequestLine {
    const char* method;
    const char* path;
};

// The first input byte picks the request line, mostly the analysis; the rest is the body.
const RequestLine kRequestLines[] = {{"POST", "/v1/analyze"}, {"POST", "/v1/analyze"}, {"POST", "/v1/analyze"},
                                     {"POST", "/v1/analyze"}, {"POST", "/v1/analyze"}, {"GET", "/"},
                                     {"HEAD", "/health"},     {"PUT", "/v1/analyze"}};

// The code points of valid UTF-8: every byte but the continuation bytes starts one.
size_t CodePoints(const std::string& utf8) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them alone.
    // "a鸡" is 61 E9 B8 A1: the bytes 61 and E9 count, B8 and A1 do not, which gives 2.
    for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

std::string CheckToken(const nlohmann::json& token, size_t lineLength, size_t previousStart, bool tagged) {
    if (!token.at("text").is_string() || token.at("text").get<std::string>().empty()) return "a token without text";
    // The tag must be there exactly when the task is a tagging one, so both a missing and a
    // surplus tag are reported.
    if (token.contains("tag") != tagged) return tagged ? "a token of a tagging task without a tag" : "an untagged task gave a tag";
    const size_t start = token.at("start").get<size_t>();
    const size_t end = token.at("end").get<size_t>();
    if (start > end || end > lineLength) return "token offsets outside the line";
    // Equal starts are allowed, because search mode lists a sub-word before its word: 上海 at 1-3
    // and then 上海市 at 1-4.
    if (start < previousStart) return "token offsets out of order";
    return "";
}

// A 200 reply holds one sentence per line with sound offsets.
std::string CheckResult(const AnalyzeRequest& request, const nlohmann::json& result) {
    const nlohmann::json& sentences = result.at("sentences");
    // Checked before the loop, which uses one index for both the sentences and the request's
    // lines.
    if (sentences.size() != request.Lines().size()) return "not one sentence per line";
    for (size_t i = 0; i < sentences.size(); ++i) {
        const size_t length = CodePoints(request.Lines()[i]);
        size_t previousStart = 0;
        for (const nlohmann::json& token : sentences[i].at("tokens")) {
            const std::string problem = CheckToken(token, length, previousStart, tarnel::IsTagged(request.TaskToRun()));
            if (!problem.empty()) return problem;
            previousStart = token.at("start").get<size_t>();
        }
    }
    return "";
}

std::string CheckAnalysis(const std::string& body, const HttpReply& reply, const nlohmann::json& answer) {
    AnalyzeRequest request;
    AnalyzeRequest::Problem problem;
    // Size comes first: an oversized body must get 413 whatever it holds, even if it would also
    // fail to parse.
    if (body.size() > kMaxBody) return reply.status == 413 ? "" : "an oversized body was not refused with 413";
    if (!AnalyzeRequest::Parse(body, kMaxLine, request, problem)) {
        // The parser's own verdict is the measure: the handler has to answer with the very status
        // that Parse put into problem.
        if (reply.status != problem.status) return "a bad request got status " + std::to_string(reply.status);
        return answer.contains("error") ? "" : "an error reply without an error message";
    }
    if (reply.status != 200) return "a good request got status " + std::to_string(reply.status) + ": " + reply.body;
    return CheckResult(request, answer);
}

}  // namespace

HandlerInputCheck::HandlerInputCheck(std::shared_ptr<const tarnel::ModelSet> models)
    : _handler(std::move(models), {kMaxBody, kMaxLine}) {}

std::string HandlerInputCheck::Run(const uint8_t* data, size_t size) {
    if (size == 0) return "";
    // The remainder keeps any byte within the table of eight: 13 % 8 is 5, which is GET on "/".
    // Bytes with a remainder of 0 to 4 go to the analysis.
    const RequestLine& line = kRequestLines[data[0] % (sizeof kRequestLines / sizeof kRequestLines[0])];
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const HttpReply reply = _handler.Handle(line.method, line.path, body);
    // The page is HTML, so it has to be settled before the reply is parsed as JSON.
    if (std::string(line.path) == "/") return reply.status == 200 ? "" : "the page was not served";
    // With false as the last argument a parse error gives a discarded value instead of an
    // exception.
    const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (answer.is_discarded()) return "the reply is not JSON: " + reply.body;
    if (std::string(line.method) == "PUT") return reply.status == 405 ? "" : "a wrong method was not refused with 405";
    if (std::string(line.path) == "/health") return reply.status == 200 ? "" : "health did not answer";
    try {
        // at() and get() throw when a field is absent or has another type. Catching that here lets
        // the checks read fields directly and still report a misshapen reply as text.
        return CheckAnalysis(body, reply, answer);
    } catch (const nlohmann::json::exception& e) {
        return std::string("the reply does not have the documented form: ") + e.what();
    }
}

}  // namespace tarnel::service
