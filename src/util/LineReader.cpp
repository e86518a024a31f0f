/*
 * Turns a file into a sequence of checked, trimmed lines. Open resets the line count, Next
 * advances it with each line read, and NextRequired and NextCount build on Next. Problems they
 * find go through Fail, which puts the path and the current line number into a FormatError.
 */
#include "util/LineReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "util/FormatError.h"
#include "util/StrFun.h"

namespace tarnel::detail {

bool LineReader::Open(const std::string& path, size_t maxLength) {
    _path = path;
    _maxLength = maxLength;
    _lineNumber = 0;
    _in.open(path.c_str(), std::ios::binary);
    return static_cast<bool>(_in);
}

bool LineReader::Next(std::string& line) {
    if (!std::getline(_in, line)) return false;
    ++_lineNumber;
    // A carriage return before the line feed is tolerated, so it does not count.
    size_t length = line.size();
    if (length > 0 && line[length - 1] == '\r') --length;
    if (_maxLength > 0 && length > _maxLength) {
        Fail("longer than " + std::to_string(_maxLength) + " bytes");
    }
    TrimLine(line);
    return true;
}

void LineReader::NextRequired(std::string& line, const char* what) {
    if (Next(line)) return;
    ++_lineNumber;
    Fail(std::string("file ends early in ") + what);
}

void LineReader::NextCount(int& count, const char* what) {
    std::string line;
    NextRequired(line, what);
    // strtol sets errno on overflow but does not clear it on success, so an earlier ERANGE would
    // reject a good count.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(line.c_str(), &end, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        Fail(std::string("count of ") + what + " out of range");
    }
    count = end == line.c_str() ? 0 : static_cast<int>(value);
    if (count < 0) Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
}

void LineReader::Fail(const std::string& problem) const {
    throw FormatError(_path, -1, _lineNumber, _path + ": line " + std::to_string(_lineNumber) + ": " + problem + "\n");
}

}  // namespace tarnel::detail
