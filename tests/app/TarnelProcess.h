#ifndef TARNEL_TESTS_APP_TARNELPROCESS_H
#define TARNEL_TESTS_APP_TARNELPROCESS_H

#include <string>
#include <vector>

namespace tarnel::detail {

struct ProcessResult {
    int status = -1;  // exit status as the shell sees it; -1 if the process did not exit normally
    std::string out;
    std::string err;
};

// Runs the tarnel binary with args in workDir (where it finds data/),
// stdin from /dev/null, and captures both output streams.
ProcessResult RunTarnel(const std::string& workDir, const std::vector<std::string>& args);
// The same with input as standard input.
ProcessResult RunTarnelWithInput(const std::string& workDir, const std::vector<std::string>& args,
                                 const std::string& input);

}  // namespace tarnel::detail

#endif
