#ifndef TARNEL_TESTS_SERVICE_SERVEPROCESS_H
#define TARNEL_TESTS_SERVICE_SERVEPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace tarnel::service {

// The tarnel-serve program run as a child process, its standard output read
// line by line (the first line names the port) and its standard error kept.
class ServeProcess {
public:
    // Starts the program with args in workDir.
    ServeProcess(const std::string& workDir, const std::vector<std::string>& args);
    // Kills the child if it still runs.
    ~ServeProcess();
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    // The next line of standard output; false at its end or after timeoutMs.
    bool ReadLine(std::string& line, int timeoutMs);
    // The port from the "listening on http://HOST:PORT/" line; 0 if the
    // program ended or said something else first.
    int WaitForPort(int timeoutMs);
    void Signal(int signal);
    // The exit status as the shell sees it (128 + N for signal N); -1 if it
    // did not end within timeoutMs.
    int Wait(int timeoutMs);
    std::string ErrorOutput() const;

private:
    pid_t _pid = -1;
    int _status = -1;
    int _out = -1;
    std::string _buffered;
    std::string _errPath;
};

}  // namespace tarnel::service

#endif
