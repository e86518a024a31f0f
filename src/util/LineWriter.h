#ifndef TARNEL_UTIL_LINEWRITER_H
#define TARNEL_UTIL_LINEWRITER_H

#include <fstream>
#include <ostream>
#include <string>

namespace tarnel::detail {

// The output of a line loop: a file, or standard output for the path "-".
// Every line is flushed as written, so a pipe can follow the run, and an
// output that cannot be created or written is reported as "Cannot write " + path.
class LineWriter {
public:
    bool Open(const std::string& path);
    bool Write(const std::string& line);
    bool Close();

private:
    bool Failed();

    std::ofstream _file;
    std::ostream* _out = nullptr;
    std::string _path;
};

}  // namespace tarnel::detail

#endif
