#ifndef TARNEL_SERVICE_REQUESTHANDLER_H
#define TARNEL_SERVICE_REQUESTHANDLER_H

#include <cstddef>
#include <memory>
#include <string>

#include "tarnel/AnalyzerPool.h"
#include "HttpReply.h"
#include "tarnel/ModelSet.h"

namespace tarnel::service {

class AnalyzeRequest;

// Every route of the service, callable without a server so that tests and
// the fuzzer drive it in-process. Safe to call from many threads at once.
//   GET /            the page
//   GET /health      {"status": "ok"} once the models are loaded
//   POST /v1/analyze the analysis of a JSON request (see AnalyzeRequest);
//                    for keywords {"keywords": [{"text", "weight"}, ...],
//                    "sentences": [{"text", "start", "end"}, ...]} of the
//                    lines joined by line breaks
// Errors are JSON too: {"error": "..."} with status 400, 404, 405, 413 or,
// should the engine fail, 500.
class RequestHandler {
public:
    struct Limits {
        size_t maxBodyBytes = 8u << 20;
        size_t maxLineBytes = 64u << 10;
    };

    RequestHandler(std::shared_ptr<const tarnel::ModelSet> models, const Limits& limits);

    // Likely words for the segmentation of every later request (see tarnel::UserLexicon).
    void SetUserLexicon(const tarnel::UserLexicon& words) { _analyzers.SetUserLexicon(words); }

    // method is the HTTP method as sent ("GET", "POST", ...), path the
    // request path without its query.
    HttpReply Handle(const std::string& method, const std::string& path, const std::string& body);

    // The JSON error reply the server also uses for the errors it raises itself.
    static HttpReply Error(int status, const std::string& message);

private:
    HttpReply Analyze(const std::string& body);
    std::string ResultJson(const AnalyzeRequest& request);
    std::string KeywordsJson(tarnel::Analyzer& analyzer, const AnalyzeRequest& request);

    Limits _limits;
    tarnel::AnalyzerPool _analyzers;
};

}  // namespace tarnel::service

#endif
