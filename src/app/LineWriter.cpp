#include "app/LineWriter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <iostream>

namespace tarnel::app {

namespace {

// The regular file that path names, through a symbolic link; empty when
// there is none (a new file, a device, a pipe), which is written in place.
std::string ExistingRegularFile(const std::string& path, struct stat& status) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return "";
    if (stat(resolved, &status) != 0 || !S_ISREG(status.st_mode)) return "";
    return resolved;
}

// Creates an empty file with mode in the folder of path; empty when the folder refuses it.
std::string CreateBeside(const std::string& path, mode_t mode) {
    const std::string::size_type slash = path.rfind('/');
    std::string name = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tarnel-XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0) return "";
    const bool ready = fchmod(fd, mode) == 0;
    close(fd);
    if (ready) return name;
    unlink(name.c_str());
    return "";
}

}  // namespace

LineWriter::~LineWriter() {
    if (_temporary.empty()) return;
    _file.close();
    unlink(_temporary.c_str());
}

bool LineWriter::Open(const std::string& path) {
    _path = path;
    if (path == "-") {
        _out = &std::cout;
        return true;
    }
    struct stat status;
    const std::string existing = ExistingRegularFile(path, status);
    if (!existing.empty()) _temporary = CreateBeside(existing, status.st_mode & 07777);
    if (!_temporary.empty()) _replaced = existing;
    _file.open(_temporary.empty() ? path.c_str() : _temporary.c_str(), std::ios::trunc);
    _out = &_file;
    return _file ? true : Failed();
}

bool LineWriter::Write(const std::string& line) {
    *_out << line << '\n' << std::flush;
    return *_out ? true : Failed();
}

bool LineWriter::Close() {
    if (_out != &_file) return *_out ? true : Failed();
    _file.close();
    if (!_file) return Failed();
    if (_temporary.empty()) return true;
    if (rename(_temporary.c_str(), _replaced.c_str()) != 0) return Failed();
    _temporary.clear();
    return true;
}

bool LineWriter::Failed() {
    std::cerr << "Cannot write " << _path << std::endl;
    return false;
}

}  // namespace tarnel::app
