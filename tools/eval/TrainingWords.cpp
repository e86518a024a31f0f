#include "TrainingWords.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace tarnel::detail {

namespace {

bool HasTag(const std::string& token) {
    const size_t slash = token.rfind('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < token.size();
}

}  // namespace

bool TrainingWords::Load(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        std::cerr << "Cannot open " << path << std::endl;
        return false;
    }
    std::unordered_set<std::string> tokens;
    bool allTagged = true;
    std::string line;
    std::string token;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        while (words >> token) {
            allTagged = allTagged && HasTag(token);
            tokens.insert(token);
        }
    }
    _words.clear();
    for (const std::string& entry : tokens) {
        _words.insert(allTagged ? entry.substr(0, entry.rfind('/')) : entry);
    }
    return true;
}

}  // namespace tarnel::detail
