#ifndef TARNEL_TESTS_SUPPORT_TARNELPROCESS_H
#define TARNEL_TESTS_SUPPORT_TARNELPROCESS_H

#include <string>
#include <vector>

namespace tarnel::detail {

// One run of the real tarnel program.
struct ProcessResult {
    // The exit status as the shell sees it (128 + the signal number when
    // killed); -1 when the program could not be run.
    int status = -1;
    std::string out;
    std::string err;
    // Peak resident memory of the run, in kilobytes.
    long peakKb = 0;
};

// Runs the tarnel binary with args in workDir (where it finds data/),
// stdin from /dev/null, and captures both output streams.
ProcessResult RunTarnel(const std::string& workDir, const std::vector<std::string>& args);
// The same with input as standard input.
ProcessResult RunTarnelWithInput(const std::string& workDir, const std::vector<std::string>& args,
                                 const std::string& input);

}  // namespace tarnel::detail

#endif
