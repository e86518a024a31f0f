#ifndef TARNEL_UTIL_LINEREADER_H
#define TARNEL_UTIL_LINEREADER_H

#include <cstddef>
#include <fstream>
#include <string>

namespace tarnel::detail {

// Reads a text file one trimmed line at a time, optionally refusing lines
// over a length limit. Problems are reported as "path: line N: problem".
class LineReader {
public:
    // maxLength 0 accepts lines of any length. False when the file cannot be opened.
    bool Open(const std::string& path, size_t maxLength);

    // The next line, trimmed; false at the end of the file or (reported) at
    // a line over the limit.
    bool Next(std::string& line);
    // As Next, but the end of the file is reported as the file ending early in what.
    bool NextRequired(std::string& line, const char* what);
    // The first integer of the next line (0 when the line has none); a negative
    // or out-of-range count is reported.
    bool NextCount(int& count, const char* what);

    // Reports a problem at the current line; always false.
    bool Fail(const std::string& problem);
    bool Failed() const { return _failed; }

private:
    std::ifstream _in;
    std::string _path;
    size_t _maxLength = 0;
    int _lineNumber = 0;
    bool _failed = false;
};

}  // namespace tarnel::detail

#endif
