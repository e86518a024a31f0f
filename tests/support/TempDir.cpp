/*
 * Makes a uniquely named directory and later deletes its tree; an empty _path records that
 * creation failed, and the destructor then deletes nothing.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace tarnel::detail {

TempDir::TempDir(const std::string& prefix) {
    const std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) _path = name.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

}  // namespace tarnel::detail
