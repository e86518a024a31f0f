#ifndef TARNEL_TESTS_ROBUST_TARNELRUN_H
#define TARNEL_TESTS_ROBUST_TARNELRUN_H

#include <string>
#include <vector>

namespace tarnel::detail {

// One run of the real tarnel program in a working directory of its own.
class TarnelRun {
public:
    // Runs TARNEL_BIN with args in workDir and waits for it.
    TarnelRun(const std::string& workDir, const std::vector<std::string>& args);

    // The exit status as the shell sees it; 128 + the signal number when killed.
    int Status() const { return _status; }
    const std::string& Out() const { return _out; }
    const std::string& Err() const { return _err; }
    // Peak resident memory of the run, in kilobytes.
    long PeakKb() const { return _peakKb; }

private:
    int _status;
    std::string _out;
    std::string _err;
    long _peakKb;
};

}  // namespace tarnel::detail

#endif
