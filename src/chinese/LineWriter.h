#ifndef TARNEL_CHINESE_LINEWRITER_H
#define TARNEL_CHINESE_LINEWRITER_H

#include <fstream>
#include <string>

namespace Tarnel {

// The output file of a line loop: every line is flushed as written, and a
// file that cannot be created or written is reported as "Cannot write " + path.
class LineWriter {
public:
    bool Open(const std::string& path);
    bool Write(const std::string& line);
    bool Close();

private:
    bool Failed();

    std::ofstream _out;
    std::string _path;
};

}  // namespace Tarnel

#endif
