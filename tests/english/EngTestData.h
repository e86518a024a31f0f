#ifndef TARNEL_TESTS_ENGLISH_ENGTESTDATA_H
#define TARNEL_TESTS_ENGLISH_ENGTESTDATA_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace EngTest {

// One model feature: its name and its (tag id, weight) parameters.
struct Feature {
    std::string name;
    std::vector<std::pair<int, double>> params;
};

// The text form of a maximum-entropy model over tags and features.
std::string ModelText(const std::vector<std::string>& tags, const std::vector<Feature>& features);

// Separators ` ( ) " and ...; the abbreviation Mr.
std::string AbbtitleText();

// Tags DT NN VB PRP RB . with features that make the tagging tests' choices clear.
extern const std::vector<std::string> kTags;
std::string TaggerModelText();
// She PRP; run VB only; odd with no tag; bad with an unknown tag.
std::string EngDictText();

void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

// A fresh directory, removed with its files, holding the data files that
// tests write into its data/.
class DataDir {
public:
    DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    void WriteData(const std::string& name, const std::string& content) const;
    // abbtitle, the tagger model (text form) and EngDict.
    void WriteAllData() const;
    const std::filesystem::path& Path() const { return _path; }
    // The data directory, ending in '/'.
    std::string Data() const { return (_path / "data").string() + "/"; }
    // A file of the directory itself.
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    tarnel::detail::TempDir _dir{"tarnel-english"};
    std::filesystem::path _path;
};

}  // namespace EngTest

#endif
