/*
 * Starts a program with fork and execv, its standard output going to a pipe and its standard error
 * to a file in the working directory. ReadLine takes lines from the pipe through a buffer that
 * lasts between calls, and WaitForPort consumes one such line. Wait collects the exit status once
 * and then clears the process id, on which Signal, later Wait calls and the destructor depend.
 */
#include "ServeProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace tarnel::service {

namespace {

// Only calls that are safe between fork and exec: argv is built before.
[[noreturn]] void RunChild(const char* workDir, char* const* argv, int out, const char* errPath) {
    // Opened before chdir, so that a relative workDir names the same file here and in ErrorOutput.
    const int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (err < 0 || in < 0 || chdir(workDir) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

ServeProcess::ServeProcess(const std::string& workDir, const std::vector<std::string>& args)
    : _errPath(workDir + "/serve-stderr.txt") {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        close(pipeEnds[0]);
        RunChild(workDir.c_str(), argv.data(), pipeEnds[1], _errPath.c_str());
    }
    // The parent must drop its write end, or read would never report the end of output once the
    // child exits.
    close(pipeEnds[1]);
    _out = pipeEnds[0];
}

ServeProcess::~ServeProcess() {
    // Wait(0) collects a child that has already ended; one still running is killed and reaped, so
    // no zombie stays.
    if (_pid > 0 && Wait(0) == -1) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) close(_out);
}

bool ServeProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline covers the whole line, not each read, and the text of an unfinished line stays
    // buffered for the next call.
    while (_buffered.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{_out, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[512];
        const ssize_t got = read(_out, chunk, sizeof chunk);
        if (got <= 0) return false;
        _buffered.append(chunk, static_cast<size_t>(got));
    }
    const size_t end = _buffered.find('\n');
    line = _buffered.substr(0, end);
    _buffered.erase(0, end + 1);
    return true;
}

int ServeProcess::WaitForPort(int timeoutMs) {
    static const std::regex listening("listening on http://[^:/]+:([0-9]+)/");
    std::string line;
    std::smatch match;
    if (!ReadLine(line, timeoutMs) || !std::regex_search(line, match, listening)) return 0;
    return std::stoi(match[1].str());
}

void ServeProcess::Signal(int signal) {
    if (_pid > 0) kill(_pid, signal);
}

int ServeProcess::Wait(int timeoutMs) {
    if (_pid <= 0) return _status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        int status = 0;
        const pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            // Cleared so that a later Signal can not reach another process given the same id.
            _pid = -1;
            // A child ended by SIGTERM, 15, gives 143.
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return _status;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ServeProcess::ErrorOutput() const {
    std::ifstream in(_errPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarnel::service
