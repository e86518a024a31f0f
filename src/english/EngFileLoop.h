#ifndef TARNEL_ENGLISH_ENGFILELOOP_H
#define TARNEL_ENGLISH_ENGFILELOOP_H

#include <functional>
#include <string>

namespace Tarnel {

// How often a file loop reports: a dot every dotEvery lines, and a tab, the
// count and " sentence" every countEvery lines.
struct LoopProgress {
    unsigned long dotEvery;
    unsigned long countEvery;
};

// Turns one trimmed, non-empty input line into its output text.
typedef std::function<void(std::string& line, std::string& output)> LineConverter;

// The English file loop: reads inPath line by line, trims each line, converts
// the non-empty ones and writes each result and a newline to outPath, flushed.
// Empty results become empty lines when keepEmptyLines, else are left out.
// Progress goes to standard output. False when inPath cannot be opened or
// outPath cannot be written.
bool ConvertLines(const std::string& inPath, const std::string& outPath, const LoopProgress& progress,
                  bool keepEmptyLines, const LineConverter& convert);

}  // namespace Tarnel

#endif
