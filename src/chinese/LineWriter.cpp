/*
 * Wraps a truncating output stream and checks its state after each step; a failure prints the path
 * and returns false, and later writes then fail too.
 */
#include "chinese/LineWriter.h"

#include <iostream>

namespace Tarnel {

bool LineWriter::Open(const std::string& path) {
    _path = path;
    _out.open(path.c_str(), std::ios::trunc);
    return _out ? true : Failed();
}

bool LineWriter::Write(const std::string& line) {
    _out << line << '\n' << std::flush;
    return _out ? true : Failed();
}

bool LineWriter::Close() {
    _out.close();
    return _out ? true : Failed();
}

bool LineWriter::Failed() {
    std::cerr << "Cannot write " << _path << std::endl;
    return false;
}

}  // namespace Tarnel
