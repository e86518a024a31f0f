#ifndef TARNEL_UTIL_DIAGNOSTICS_H
#define TARNEL_UTIL_DIAGNOSTICS_H

#include <ostream>
#include <streambuf>
#include <string>

namespace tarnel::detail {

// Where a fault in a file was found, as the readers note it.
struct FaultPlace {
    std::string file;
    long long offset = -1;
    int line = 0;
};

// The stream of the engine's messages: standard error, unless a
// DiagnosticCapture is active on the calling thread.
std::ostream& Diag();

// Notes where the current fault is, for the capture of this thread.
void NoteFault(const std::string& file, long long offset, int line);

// While it lives, collects the messages of its thread (and the first noted
// fault place) and passes them on to echo when echo is not null.
class DiagnosticCapture {
public:
    explicit DiagnosticCapture(std::ostream* echo);
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    const std::string& Text() const { return _buffer.text; }
    const FaultPlace& Fault() const { return _fault; }

private:
    friend std::ostream& Diag();
    friend void NoteFault(const std::string& file, long long offset, int line);

    class TeeBuffer : public std::streambuf {
    public:
        explicit TeeBuffer(std::ostream* echo) : echo(echo) {}
        std::string text;
        std::ostream* echo;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;
    };

    TeeBuffer _buffer;
    std::ostream _stream;
    FaultPlace _fault;
    bool _faultNoted = false;
    DiagnosticCapture* _outer;
};

}  // namespace tarnel::detail

#endif
