#ifndef TARNEL_TESTS_ROBUST_TINYMODELS_H
#define TARNEL_TESTS_ROBUST_TINYMODELS_H

#include <cstdint>
#include <string>
#include <vector>

namespace tarnel::detail {

// A complete data directory of tiny but non-trivial models: the character
// classes cover every class code, the LM holds bigrams (one of them log-zero),
// the dictionaries have character rows, word rows and a row without tags.
// Written byte by byte here, independent of the writers under test.
class TinyModels {
public:
    enum class Form { Text, Binary };

    // Every file the Chinese and English tasks load, into dataDir (created if missing).
    static void WriteAll(const std::string& dataDir, Form form);
    // The bytes of one data file by its name in the data directory.
    static std::string FileBytes(const std::string& name, Form form);
    static std::vector<std::string> FileNames();

    // The tag names of the POS models, for checking tagged output.
    static const std::vector<std::string>& ChineseTags();
    static const std::vector<std::string>& EnglishTags();

    static std::string Int32Bytes(int32_t value);
    static void WriteFile(const std::string& path, const std::string& bytes);
};

}  // namespace tarnel::detail

#endif
