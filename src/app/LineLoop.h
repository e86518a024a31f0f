#ifndef TARNEL_APP_LINELOOP_H
#define TARNEL_APP_LINELOOP_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/Progress.h"

namespace tarnel::app {

// What a task does to one line: line is trimmed and not empty; out starts
// empty. A loop with several tasks runs each on a thread of its own.
class LineTask {
public:
    virtual ~LineTask() = default;
    virtual void Run(std::string& line, std::string& out) = 0;
};

// What a loop shows of its input before the first line is analysed: the
// lines of its first bytes, as they were read, until Take returns false.
class LineLookAhead {
public:
    virtual ~LineLookAhead() = default;
    // False when the lines so far have told enough.
    virtual bool Take(const std::string& line) = 0;
    // After the last line taken, before the first output line.
    virtual void Done() = 0;
};

// What the loop hands a task: a line, a paragraph (the lines up to a
// blank one, joined by line breaks) or the whole input.
enum class InputUnit { Line, Paragraph, File };

// "line", "para" or "file"; false for another name.
bool InputUnitByName(const std::string& name, InputUnit& unit);

struct LineLoopSettings {
    // "-" reads standard input and writes standard output.
    std::string inPath;
    std::string outPath;
    // Written to standard error when the input cannot be opened.
    std::string openFailure;
    // "Processing:", the progress and the total; null for none.
    std::ostream* progress = nullptr;
    ProgressStyle style = {100, 5000, " sentence", false};
    InputUnit unit = InputUnit::Line;
    // Whether an empty result is written as an empty line or left out.
    bool keepEmptyLines = true;
    // Lines and bytes of one batch when several tasks share the work.
    size_t batchLines = 256;
    size_t batchBytes = 1 << 20;
    // Sees the lines that hold the input's first lookAheadBytes bytes
    // (fewer when it says so); nullptr for none.
    LineLookAhead* lookAhead = nullptr;
    size_t lookAheadBytes = 0;
};

// The one line loop of every task: reads the input line by line (or by
// settings.unit), trims each line, hands the non-empty ones to a task and writes every result with a
// newline, flushed. With several tasks, batches of lines are analysed on as
// many threads and written in input order; the output and the progress are
// the same as with one. False, after a message, when the input cannot be
// opened or read or the output cannot be written.
bool RunLineLoop(const LineLoopSettings& settings, const std::vector<LineTask*>& tasks);

}  // namespace tarnel::app

#endif
