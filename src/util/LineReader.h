#ifndef TARNEL_UTIL_LINEREADER_H
#define TARNEL_UTIL_LINEREADER_H

#include <cstddef>
#include <fstream>
#include <string>

namespace tarnel::detail {

// Reads a text file one trimmed line at a time, optionally refusing lines
// over a length limit. A problem throws a FormatError whose message is
// "path: line N: problem".
class LineReader {
public:
    // maxLength 0 accepts lines of any length. False when the file cannot be opened.
    bool Open(const std::string& path, size_t maxLength);

    // The next line, trimmed; false at the end of the file. A line over the limit throws.
    bool Next(std::string& line);
    // As Next, but the end of the file throws as the file ending early in what.
    void NextRequired(std::string& line, const char* what);
    // The first integer of the next line (0 when the line has none); a negative
    // or out-of-range count throws.
    void NextCount(int& count, const char* what);

    // Throws the problem at the current line.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::ifstream _in;
    std::string _path;
    size_t _maxLength = 0;
    int _lineNumber = 0;
};

}  // namespace tarnel::detail

#endif
