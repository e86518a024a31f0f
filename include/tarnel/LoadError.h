#ifndef TARNEL_LOADERROR_H
#define TARNEL_LOADERROR_H

#include <stdexcept>
#include <string>

namespace tarnel {

// Why a model set could not be loaded: the file, where in it, and what is wrong.
struct LoadError {
    // The file that failed; "" when the fault is not in one file.
    std::string file;
    // Byte offset of the fault in a binary file; -1 when not known.
    long long offset = -1;
    // Line number of the fault in a text file; 0 when not known.
    int line = 0;
    // What is wrong: the messages the command line prints for the failure,
    // without the loaders' progress texts.
    std::string reason;

    // One line for people: the reason, with the file and place where they
    // are not already part of it.
    std::string Describe() const;
};

// Thrown by every call that loads models or user words (and by those that
// check user words against the models); Error() says what failed.
class LoadFailure : public std::runtime_error {
public:
    explicit LoadFailure(const LoadError& error);
    const LoadError& Error() const { return _error; }

private:
    LoadError _error;
};

}  // namespace tarnel

#endif
