#ifndef TARNEL_SERVICE_ANALYZEREQUEST_H
#define TARNEL_SERVICE_ANALYZEREQUEST_H

#include <cstddef>
#include <string>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/Keywords.h"

namespace tarnel::service {

// The body of POST /v1/analyze, read and checked:
//   {"task": "seg"|"segpos"|"pos"|"tok"|"tokpos"|"ner"|"tokner", "text": "..."}
//   {"task": ..., "lines": ["...", ...]}
// with an optional "mode": "word" (the default) or "search" (seg and segpos:
// each word after the lexicon's words inside it). The task "keywords" reads
// the lines as one document, with an optional "k" (how many, 20 by
// default, 0 for all) and "method" ("tfidf", the default, or "textrank").
// A text is split into lines as tarnel::SplitLines splits it. Nothing in a
// request names a file.
class AnalyzeRequest {
public:
    // A request that failed to parse: the HTTP status and a message for the client.
    struct Problem {
        int status = 0;
        std::string message;
    };

    // Parses body; on failure returns false and fills problem (400, or 413
    // for a line longer than maxLineBytes).
    static bool Parse(const std::string& body, size_t maxLineBytes, AnalyzeRequest& request, Problem& problem);

    tarnel::Task TaskToRun() const { return _task; }
    tarnel::Granularity GranularityToRun() const { return _granularity; }
    tarnel::Rules RulesToRun() const { return _rules; }
    tarnel::Script ScriptToRun() const { return _script; }
    const std::vector<std::string>& Lines() const { return _lines; }
    // The task keywords: how many, and by which method.
    size_t KeywordCount() const { return _keywordCount; }
    tarnel::KeywordMethod KeywordMethodToRun() const { return _keywordMethod; }

private:
    tarnel::Task _task = tarnel::Task::Seg;
    tarnel::Granularity _granularity = tarnel::Granularity::Word;
    tarnel::Rules _rules = tarnel::Rules::Web;
    tarnel::Script _script = tarnel::Script::Auto;
    std::vector<std::string> _lines;
    size_t _keywordCount = 20;
    tarnel::KeywordMethod _keywordMethod = tarnel::KeywordMethod::TfIdf;
};

}  // namespace tarnel::service

#endif
