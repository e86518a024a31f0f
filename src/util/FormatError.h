#ifndef TARNEL_UTIL_FORMATERROR_H
#define TARNEL_UTIL_FORMATERROR_H

#include <stdexcept>
#include <string>

namespace tarnel::detail {

// A data or model file that does not hold what its reader expects, thrown
// where the reader finds it. what() is the message as the command line
// prints it: whole lines, with the leading line break of a loader whose
// progress text is still open.
class FormatError : public std::runtime_error {
public:
    // offset is -1 and line 0 where they are not known.
    FormatError(const std::string& file, long long offset, int line, const std::string& message);

    const std::string& File() const { return _file; }
    long long Offset() const { return _offset; }
    int Line() const { return _line; }

    // The same fault, with note (whole lines) printed after its message.
    FormatError WithNote(const std::string& note) const;

private:
    std::string _file;
    long long _offset;
    int _line;
};

}  // namespace tarnel::detail

#endif
