/*
 * Builds the small model, dictionary and abbreviation files that the English tests load, as text
 * made in memory and written into a temporary data directory. ModelText serializes any tags and
 * features; the other text functions return set contents whose words and tags fit together.
 * DataDir creates the directory and writes the files by name, so a test can write the whole set or
 * only the ones it needs.
 */
#include "english/EngTestData.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace EngTest {

namespace fs = std::filesystem;

const std::vector<std::string> kTags = {"DT", "NN", "VB", "PRP", "RB", "."};

namespace {

// Positions in kTags; both lists must keep the same order, as the model refers to tags by id.
enum { DT, NN, VB, PRP, RB, PERIOD };

}  // namespace

// Writes the names first, then per feature its parameter count and tag ids, then all weights.
// Feature and tag ids are implied by position.
std::string ModelText(const std::vector<std::string>& tags, const std::vector<Feature>& features) {
    std::ostringstream out;
    out << "test model\n" << features.size() << "\n";
    for (const Feature& f : features) out << f.name << "\n";
    out << tags.size() << "\n";
    for (const std::string& t : tags) out << t << "\n";
    size_t params = 0;
    for (const Feature& f : features) {
        out << f.params.size();
        for (const auto& p : f.params) out << " " << p.first;
        out << "\n";
        params += f.params.size();
    }
    out << params << "\n";
    // 17 significant digits bring a double such as ln 3 back unchanged when it is read.
    out.precision(17);
    // Must run in the same order as the tag ids above, since a weight is matched to its feature
    // and tag by position alone.
    for (const Feature& f : features) {
        for (const auto& p : f.params) out << p.second << "\n";
    }
    return out.str();
}

std::string AbbtitleText() { return "5\n`\n(\n)\n\"\n...\n1\nMr\n"; }

// A word feature weighs 6 and counts with value 2, so it outweighs the previous-tag features of
// 0.5 and 1.
std::string TaggerModelText() {
    return ModelText(kTags, {
                                {"2/She", {{PRP, 6.0}}},
                                {"2/'s", {{VB, 6.0}}},
                                {"2/here", {{RB, 6.0}}},
                                {"2/.", {{PERIOD, 6.0}}},
                                {"2/She's", {{PRP, 6.0}}},
                                {"2/here.", {{RB, 6.0}}},
                                {"2/odd", {{NN, 6.0}}},
                                {"2/run", {{NN, 6.0}}},
                                {"0/", {{DT, 0.5}}},
                                {"0/PRP", {{VB, 1.0}}},
                            });
}

// The leading 5 counts the rows, including the second She.
std::string EngDictText() { return "5\nShe 10 PRP\nrun 3 VB\nodd 1\nbad 2 XX\nShe 1 NN\n"; }

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A failed open also sets the stream's fail state, so a missing parent directory throws here.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that can't be opened gives an empty text, just as an empty file does.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// _dir is declared before _path and so exists when its path is read. data/ is made here because
// opening a file for writing creates no directories.
DataDir::DataDir() : _path(_dir.Path()) {
    if (_path.empty()) throw std::runtime_error("cannot create a temporary directory");
    fs::create_directory(_path / "data");
}

void DataDir::WriteData(const std::string& name, const std::string& content) const {
    WriteFile(_path / "data" / name, content);
}

void DataDir::WriteAllData() const {
    WriteData("abbtitle", AbbtitleText());
    WriteData("binaryEngPosModel", TaggerModelText());
    WriteData("EngDict", EngDictText());
}

}  // namespace EngTest
