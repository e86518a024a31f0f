#include "TrainTestFiles.h"

#include <fstream>
#include <random>
#include <sstream>

namespace TrainTest {

const std::string kZhong = "\xD6\xD0";
const std::string kGuo = "\xB9\xFA";
const std::string kRen = "\xC8\xCB";
const std::string kMin = "\xC3\xF1";
const std::string kDe = "\xB5\xC4";
const std::string kHao = "\xBA\xC3";
const std::string kHen = "\xBA\xDC";
const std::string kComma = "\xA3\xAC";
const std::string kPeriod = "\xA1\xA3";

TempDir::TempDir() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
        _dir = base / ("tarnel-train-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(_dir));
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::string TempDir::Path(const std::string& name) const { return (_dir / name).string(); }

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

}  // namespace TrainTest
