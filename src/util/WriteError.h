#ifndef TARNEL_UTIL_WRITEERROR_H
#define TARNEL_UTIL_WRITEERROR_H

#include <stdexcept>
#include <string>

namespace tarnel::detail {

// A file that cannot be created or written whole, thrown where the write
// fails. what() is the message as the command line prints it: whole lines.
class WriteError : public std::runtime_error {
public:
    WriteError(const std::string& file, const std::string& message);

    const std::string& File() const { return _file; }

private:
    std::string _file;
};

}  // namespace tarnel::detail

#endif
