/*
 * Sends lines to a file or to standard output through one pointer, _out, which Open must set
 * before Write or Close.
 */
#include "util/LineWriter.h"

#include <iostream>

namespace tarnel::detail {

bool LineWriter::Open(const std::string& path) {
    _path = path;
    if (path == "-") {
        _out = &std::cout;
        return true;
    }
    _file.open(path.c_str(), std::ios::trunc);
    _out = &_file;
    return _file ? true : Failed();
}

bool LineWriter::Write(const std::string& line) {
    *_out << line << '\n' << std::flush;
    return *_out ? true : Failed();
}

bool LineWriter::Close() {
    if (_out != &_file) return *_out ? true : Failed();
    // Closing flushes what is left, and a failure there shows only in the stream state, so that is
    // tested afterwards.
    _file.close();
    return _file ? true : Failed();
}

bool LineWriter::Failed() {
    std::cerr << "Cannot write " << _path << std::endl;
    return false;
}

}  // namespace tarnel::detail
