/*
 * Walks two files in step, so that a scorer sees matching lines. Open comes first, then Next until
 * it returns false; Complete then tells a proper end from files of unequal length.
 */
#include "LinePairs.h"

#include <iostream>

namespace tarnel::detail {

bool LinePairs::Open(const std::string& goldPath, const std::string& systemPath) {
    _goldPath = goldPath;
    _systemPath = systemPath;
    // Binary mode keeps the bytes as they are, without line end translation.
    _gold.open(goldPath.c_str(), std::ios::binary);
    if (!_gold) {
        std::cerr << "Cannot open " << goldPath << std::endl;
        return false;
    }
    _system.open(systemPath.c_str(), std::ios::binary);
    if (!_system) {
        std::cerr << "Cannot open " << systemPath << std::endl;
        return false;
    }
    return true;
}

bool LinePairs::Next(std::string& gold, std::string& system) {
    // Both files are read before either result is tested; otherwise a gold file that ends first
    // would hide further system lines.
    const bool haveGold = static_cast<bool>(std::getline(_gold, gold));
    const bool haveSystem = static_cast<bool>(std::getline(_system, system));
    if (haveGold && haveSystem) {
        ++_lineNumber;
        return true;
    }
    if (haveGold != haveSystem) {
        const std::string& shorter = haveGold ? _systemPath : _goldPath;
        std::cerr << shorter << " ends after " << _lineNumber << " lines, the other file goes on" << std::endl;
        return false;
    }
    _complete = true;
    return false;
}

bool LinePairs::Fail(const std::string& problem) const {
    std::cerr << "Line " << _lineNumber << ": " << problem << std::endl;
    return false;
}

}  // namespace tarnel::detail
