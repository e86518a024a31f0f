#ifndef TARNEL_TOOLS_EVAL_LINEPAIRS_H
#define TARNEL_TOOLS_EVAL_LINEPAIRS_H

#include <fstream>
#include <string>

namespace tarnel::detail {

// Reads a gold and a system file line by line in step. Every problem is
// written as one line to standard error.
class LinePairs {
public:
    // False when either file cannot be opened.
    bool Open(const std::string& goldPath, const std::string& systemPath);
    // The next pair of lines; false at the end of both files, or (reported)
    // when one file ends before the other.
    bool Next(std::string& gold, std::string& system);
    // True when the last Next ended at the end of both files.
    bool Complete() const { return _complete; }
    int LineNumber() const { return _lineNumber; }
    // Reports a problem at the current line; always false.
    bool Fail(const std::string& problem) const;

private:
    std::ifstream _gold;
    std::ifstream _system;
    std::string _goldPath;
    std::string _systemPath;
    int _lineNumber = 0;
    bool _complete = false;
};

}  // namespace tarnel::detail

#endif
