/*
 * Answers the service's requests: Handle matches path and method against a fixed table and passes
 * analysis bodies to Analyze. Analyze checks the size, has AnalyzeRequest parse the body and turns
 * an exception from the analysis into a 500 reply. ResultJson borrows an analyzer and builds the
 * JSON, leaving keywords to KeywordsJson. Parsed data stays in local variables, so requests share
 * just the limits and the analyzer pool.
 */
#include "RequestHandler.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyzeRequest.h"
#include "Page.h"
#include "tarnel/Sentences.h"

namespace tarnel::service {

namespace {

const char* const kJson = "application/json; charset=utf-8";
const char* const kHtml = "text/html; charset=utf-8";

struct Route {
    const char* path;
    const char* method;
};

// HEAD is answered wherever GET is, by the server.
const Route kRoutes[] = {{"/", "GET"}, {"/health", "GET"}, {"/v1/analyze", "POST"}};

// Paths must match exactly, so "/health/" is not found. The pointer leads into the static table
// and stays valid.
const Route* FindRoute(const std::string& path) {
    for (const Route& route : kRoutes) {
        if (path == route.path) return &route;
    }
    return nullptr;
}

bool MethodFits(const Route& route, const std::string& method) {
    return method == route.method || (method == "HEAD" && std::string(route.method) == "GET");
}

HttpReply JsonReply(int status, const nlohmann::json& value) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = kJson;
    reply.body = value.dump();
    return reply;
}

// Ordered, so that every token reads text, tag, start, end.
using OrderedJson = nlohmann::ordered_json;

// The tag is written only for tagged tasks and subword only when true, so a client must read a
// missing subword as false.
OrderedJson TokenJson(const tarnel::Token& token, bool tagged) {
    OrderedJson object;
    object["text"] = token.text;
    if (tagged) object["tag"] = token.tag;
    object["start"] = token.charBegin;
    object["end"] = token.charEnd;
    if (token.subWord) object["subword"] = true;
    return object;
}

OrderedJson EntityJson(const tarnel::Entity& entity) {
    OrderedJson object;
    object["text"] = entity.text;
    object["type"] = entity.type;
    object["start"] = entity.charBegin;
    object["end"] = entity.charEnd;
    return object;
}

// Only word granularity passes the task on to Analyze. Otherwise the task merely decides whether
// tags are added, so anything but SegPos ends in plain segmentation.
std::vector<tarnel::Token> TokensOf(tarnel::Analyzer& analyzer, const AnalyzeRequest& request, const std::string& line) {
    const tarnel::Granularity granularity = request.GranularityToRun();
    if (granularity == tarnel::Granularity::Word) return analyzer.Analyze(request.TaskToRun(), line);
    if (request.TaskToRun() == tarnel::Task::SegPos) return analyzer.SegmentAndTag(line, granularity);
    return analyzer.Segment(line, granularity);
}

}  // namespace

RequestHandler::RequestHandler(std::shared_ptr<const tarnel::ModelSet> models, const Limits& limits)
    : _limits(limits), _analyzers(std::move(models), tarnel::Encoding::Utf8) {}

HttpReply RequestHandler::Handle(const std::string& method, const std::string& path, const std::string& body) {
    const Route* route = FindRoute(path);
    if (route == nullptr) return Error(404, "no such path; the paths are /, /health and /v1/analyze");
    if (!MethodFits(*route, method)) {
        HttpReply reply = Error(405, path + " takes " + route->method);
        // Mirrors what MethodFits accepts: "GET, HEAD" for /health, "POST" for /v1/analyze.
        reply.allow = std::string(route->method) + (std::string(route->method) == "GET" ? ", HEAD" : "");
        return reply;
    }
    if (path == "/") return HttpReply{200, kHtml, Page::Html(), ""};
    if (path == "/health") return JsonReply(200, {{"status", "ok"}});
    // What is left is /v1/analyze. A new entry in kRoutes needs its own branch before this line,
    // or its body would be analyzed.
    return Analyze(body);
}

HttpReply RequestHandler::Error(int status, const std::string& message) {
    return JsonReply(status, {{"error", message}});
}

HttpReply RequestHandler::Analyze(const std::string& body) {
    // Checked before parsing, so an oversized body costs no JSON work; a body of exactly
    // maxBodyBytes passes.
    if (body.size() > _limits.maxBodyBytes) {
        return Error(413, "the body is larger than " + std::to_string(_limits.maxBodyBytes) + " bytes");
    }
    AnalyzeRequest request;
    AnalyzeRequest::Problem problem;
    if (!AnalyzeRequest::Parse(body, _limits.maxLineBytes, request, problem)) {
        return Error(problem.status, problem.message);
    }
    // This also catches what nlohmann throws when dump meets invalid UTF-8. The details go to
    // stderr, and the client gets only a general message.
    try {
        return HttpReply{200, kJson, ResultJson(request), ""};
    } catch (const std::exception& e) {
        std::cerr << "tarnel-serve: analysis failed: " << e.what() << std::endl;
        return Error(500, "the analysis failed");
    }
}

std::string RequestHandler::ResultJson(const AnalyzeRequest& request) {
    tarnel::AnalyzerPool::Lease analyzer = _analyzers.Borrow();
    // Set for each request before any analysis, so the result does not depend on settings the
    // borrowed analyzer already had.
    analyzer->SetRules(request.RulesToRun());
    tarnel::UseScript(*analyzer, request.ScriptToRun());
    if (request.TaskToRun() == tarnel::Task::Keywords) return KeywordsJson(*analyzer, request);
    // array() makes an empty list print as [], where a default-constructed value would print as
    // null. Each line gets an entry, even one without tokens.
    OrderedJson sentences = OrderedJson::array();
    for (const std::string& line : request.Lines()) {
        OrderedJson tokens = OrderedJson::array();
        for (const tarnel::Token& token : TokensOf(*analyzer, request, line)) {
            tokens.push_back(TokenJson(token, tarnel::IsTagged(request.TaskToRun())));
        }
        OrderedJson sentence = OrderedJson::object();
        sentence["tokens"] = std::move(tokens);
        // Entities come from a further call on the same line. Tasks that look for them get the key
        // even when the list is empty; for other tasks it is absent.
        if (tarnel::FindsEntities(request.TaskToRun())) {
            OrderedJson entities = OrderedJson::array();
            for (const tarnel::Entity& entity : analyzer->Entities(request.TaskToRun(), line)) {
                entities.push_back(EntityJson(entity));
            }
            sentence["entities"] = std::move(entities);
        }
        sentences.push_back(std::move(sentence));
    }
    OrderedJson result = OrderedJson::object();
    result["sentences"] = std::move(sentences);
    return result.dump();
}

std::string RequestHandler::KeywordsJson(tarnel::Analyzer& analyzer, const AnalyzeRequest& request) {
    std::string text;
    // The lines "ab" and "c" become "ab\nc". Keywords and sentences are both taken from this
    // joined text, not line by line.
    for (const std::string& line : request.Lines()) text += (text.empty() ? "" : "\n") + line;
    tarnel::KeywordRequest wanted;
    wanted.method = request.KeywordMethodToRun();
    wanted.k = request.KeywordCount();
    OrderedJson keywords = OrderedJson::array();
    for (const tarnel::Keyword& keyword : tarnel::ExtractKeywords(analyzer, text, wanted)) {
        OrderedJson object;
        object["text"] = keyword.word;
        object["weight"] = keyword.weight;
        keywords.push_back(std::move(object));
    }
    OrderedJson sentences = OrderedJson::array();
    for (const tarnel::SentenceSpan& span : tarnel::SplitSentences(analyzer.Models(), text)) {
        OrderedJson sentence;
        // begin and end index the bytes of text, as substr needs, while charBegin and charEnd are
        // the positions the client gets.
        sentence["text"] = text.substr(span.begin, span.end - span.begin);
        sentence["start"] = span.charBegin;
        sentence["end"] = span.charEnd;
        sentences.push_back(std::move(sentence));
    }
    OrderedJson result = OrderedJson::object();
    result["keywords"] = std::move(keywords);
    result["sentences"] = std::move(sentences);
    return result.dump();
}

}  // namespace tarnel::service
