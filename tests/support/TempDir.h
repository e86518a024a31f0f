#ifndef TARNEL_TESTS_SUPPORT_TEMPDIR_H
#define TARNEL_TESTS_SUPPORT_TEMPDIR_H

#include <string>

namespace tarnel::detail {

// The tests' one temporary directory: a fresh directory under the system
// temp directory, removed with everything in it when the object dies.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tarnel-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace tarnel::detail

#endif
