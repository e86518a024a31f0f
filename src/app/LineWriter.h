#ifndef TARNEL_APP_LINEWRITER_H
#define TARNEL_APP_LINEWRITER_H

#include <fstream>
#include <ostream>
#include <string>

namespace tarnel::app {

// The output of a line loop: a file, or standard output for the path "-".
// Every line is flushed as written, so a pipe can follow the run, and an
// output that cannot be created or written is reported as "Cannot write " + path.
// An existing regular file is written under a temporary name beside it and
// replaced only when Close succeeds: a failed run leaves it as it was.
class LineWriter {
public:
    LineWriter() = default;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter();

    bool Open(const std::string& path);
    bool Write(const std::string& line);
    bool Close();

private:
    bool Failed();

    std::ofstream _file;
    std::ostream* _out = nullptr;
    std::string _path;
    // The file being written and the file it replaces; both empty when written in place.
    std::string _temporary;
    std::string _replaced;
};

}  // namespace tarnel::app

#endif
