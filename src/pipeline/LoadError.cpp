/*
 * Turns a LoadError into the message that a LoadFailure carries as its what().
 */
#include "tarnel/LoadError.h"

namespace tarnel {

std::string LoadError::Describe() const {
    std::string text = reason;
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // A reason that already names the file, as those of LineFault do, gets no second prefix.
    if (!file.empty() && text.find(file) == std::string::npos) text = file + ": " + text;
    return text;
}

LoadFailure::LoadFailure(const LoadError& error) : std::runtime_error(error.Describe()), _error(error) {}

}  // namespace tarnel
