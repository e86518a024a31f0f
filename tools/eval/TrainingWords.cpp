/*
 * Collects the distinct words of a training file, first as raw tokens and then, once it is known
 * whether the file is tagged, as words without tags.
 */
#include "TrainingWords.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

// True for "a/n", false for "/n" and "a/".
bool HasTag(const std::string& token) {
    const size_t slash = token.rfind('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < token.size();
}

}  // namespace

bool TrainingWords::Load(const std::string& path, bool utf8) {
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
            // A single token without a tag makes the whole file untagged, and then slashes stay
            // part of the words. Hence no token is cut before the last one has been read.
            allTagged = allTagged && HasTag(token);
            tokens.insert(token);
        }
    }
    _words.clear();
    for (const std::string& entry : tokens) {
        const size_t end = allTagged ? entry.rfind('/') : entry.size();
        ForEachPieceBetweenWideSpaces(entry, 0, end, utf8,
                                      [&](size_t begin, size_t length) { _words.insert(entry.substr(begin, length)); });
    }
    return true;
}

}  // namespace tarnel::detail
