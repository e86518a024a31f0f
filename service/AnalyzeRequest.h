#ifndef TARNEL_SERVICE_ANALYZEREQUEST_H
#define TARNEL_SERVICE_ANALYZEREQUEST_H

#include <cstddef>
#include <string>
#include <vector>

#include "tarnel/Analyzer.h"

namespace tarnel::detail {

// The body of POST /v1/analyze, read and checked:
//   {"task": "seg"|"segpos"|"pos"|"tok"|"tokpos", "text": "..."}
//   {"task": ..., "lines": ["...", ...]}
// A text is split into lines at each "\n" (a "\r" before it is dropped, and
// a final newline starts no further line). Nothing in a request names a file.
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
    // Whether the task's tokens carry a tag.
    bool Tagged() const;
    const std::vector<std::string>& Lines() const { return _lines; }

    // The task named by name ("seg", "segpos", ...); false when there is none.
    static bool TaskByName(const std::string& name, tarnel::Task& task);
    // Splits text into lines as described above.
    static std::vector<std::string> SplitLines(const std::string& text);

private:
    tarnel::Task _task = tarnel::Task::Seg;
    std::vector<std::string> _lines;
};

}  // namespace tarnel::detail

#endif
