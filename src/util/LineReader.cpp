#include "util/LineReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

#include "util/Diagnostics.h"
#include "util/StrFun.h"

namespace tarnel::detail {

bool LineReader::Open(const std::string& path, size_t maxLength) {
    _path = path;
    _maxLength = maxLength;
    _lineNumber = 0;
    _failed = false;
    _in.open(path.c_str(), std::ios::binary);
    return static_cast<bool>(_in);
}

bool LineReader::Next(std::string& line) {
    if (_failed || !std::getline(_in, line)) return false;
    ++_lineNumber;
    // A carriage return before the line feed is tolerated, so it does not count.
    size_t length = line.size();
    if (length > 0 && line[length - 1] == '\r') --length;
    if (_maxLength > 0 && length > _maxLength) {
        return Fail("longer than " + std::to_string(_maxLength) + " bytes");
    }
    TrimLine(line);
    return true;
}

bool LineReader::NextRequired(std::string& line, const char* what) {
    if (Next(line)) return true;
    if (!_failed) {
        ++_lineNumber;
        Fail(std::string("file ends early in ") + what);
    }
    return false;
}

bool LineReader::NextCount(int& count, const char* what) {
    std::string line;
    if (!NextRequired(line, what)) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(line.c_str(), &end, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return Fail(std::string("count of ") + what + " out of range");
    }
    count = end == line.c_str() ? 0 : static_cast<int>(value);
    if (count < 0) return Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
    return true;
}

bool LineReader::Fail(const std::string& problem) {
    if (!_failed) {
        NoteFault(_path, -1, _lineNumber);
        Diag() << _path << ": line " << _lineNumber << ": " << problem << std::endl;
    }
    _failed = true;
    return false;
}

}  // namespace tarnel::detail
