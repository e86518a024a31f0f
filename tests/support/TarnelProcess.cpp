/*
 * Runs the program at TARNEL_BIN to its end and returns its exit status, peak memory and output.
 * RunTarnel and RunTarnelWithInput differ only in the input file they hand to RunWith, which
 * forks, waits and reads the output back from files. Files, unlike pipes, can not fill up and
 * block the child while the parent waits.
 */
#include "support/TarnelProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/WholeFile.h"

namespace tarnel::detail {
namespace {

// Runs in the child, so it leaves with _exit, which does not flush stdio buffers copied from the
// parent. Status 126 means the setup failed, 127 that execv did.
void RedirectOrDie(const std::string& path, int flags, int fd) {
    const int opened = open(path.c_str(), flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) _exit(126);
    close(opened);
}

[[noreturn]] void ExecInChild(const std::string& workDir, const std::vector<std::string>& args,
                              const std::string& inPath, const std::string& outPath, const std::string& errPath) {
    // The paths below are opened after this chdir but read by the parent from its own directory,
    // so workDir must be absolute.
    if (chdir(workDir.c_str()) != 0) _exit(126);
    RedirectOrDie(inPath, O_RDONLY, STDIN_FILENO);
    RedirectOrDie(outPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    RedirectOrDie(errPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TARNEL_BIN));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(TARNEL_BIN, argv.data());
    _exit(127);
}

// The files beside the working directory (so the run cannot see them) that
// hold a run's input and output; named by this process, since tests run side
// by side from one working directory.
std::string BesideWorkDir(const std::string& workDir, const char* what) {
    return workDir + "." + std::to_string(getpid()) + what;
}

ProcessResult RunWith(const std::string& workDir, const std::vector<std::string>& args, const std::string& inPath) {
    // Both names are made before the fork, so they carry the parent's process id.
    const std::string outPath = BesideWorkDir(workDir, ".stdout");
    const std::string errPath = BesideWorkDir(workDir, ".stderr");
    ProcessResult result;
    const pid_t child = fork();
    if (child == 0) ExecInChild(workDir, args, inPath, outPath, errPath);
    int status = 0;
    struct rusage usage = {};
    // If fork or wait4 fails, the result keeps its initial values. wait4 also gives the usage of
    // this one child; Linux counts ru_maxrss in kilobytes.
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.peakKb = usage.ru_maxrss;
    result.out = ReadWhole(outPath);
    result.err = ReadWhole(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return result;
}

}  // namespace

ProcessResult RunTarnel(const std::string& workDir, const std::vector<std::string>& args) {
    return RunWith(workDir, args, "/dev/null");
}

ProcessResult RunTarnelWithInput(const std::string& workDir, const std::vector<std::string>& args,
                                 const std::string& input) {
    const std::string inPath = BesideWorkDir(workDir, ".stdin");
    // The temporary stream is closed at the end of this statement, so the input is complete before
    // the child opens it.
    std::ofstream(inPath, std::ios::binary) << input;
    ProcessResult result = RunWith(workDir, args, inPath);
    unlink(inPath.c_str());
    return result;
}

}  // namespace tarnel::detail
