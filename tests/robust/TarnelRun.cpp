/*
 * Forks, runs the program in the child with both output streams sent to files, then waits and
 * collects status, peak memory and output. Files need no reader while the child runs, so large
 * output cannot block it as a full pipe would.
 */
#include "robust/TarnelRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "robust/TinyModels.h"

namespace tarnel::detail {

namespace {

// In the child: enter the directory, send both streams to files, run the program.
void ExecInChild(const std::string& workDir, const std::vector<std::string>& args, const std::string& outPath,
                 const std::string& errPath) {
    if (chdir(workDir.c_str()) != 0) _exit(126);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TARNEL_BIN));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(TARNEL_BIN, argv.data());
    // Reached only when execv fails.
    _exit(127);
}

}  // namespace

TarnelRun::TarnelRun(const std::string& workDir, const std::vector<std::string>& args)
    : _status(-1), _peakKb(0) {
    const std::string outPath = workDir + "/run.stdout";
    const std::string errPath = workDir + "/run.stderr";
    const pid_t child = fork();
    if (child == 0) ExecInChild(workDir, args, outPath, errPath);
    // The status stays -1 and both texts stay empty.
    if (child < 0) return;
    int status = 0;
    struct rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child) return;
    // A child killed by signal 11 gives 139.
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux reports ru_maxrss in kilobytes.
    _peakKb = usage.ru_maxrss;
    _out = TinyModels::ReadFile(outPath);
    _err = TinyModels::ReadFile(errPath);
}

}  // namespace tarnel::detail
