#include "ModelFixtures.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace tarnel::detail {
namespace {

using Params = std::vector<std::pair<int, double>>;  // (tag id, weight)
using Feature = std::pair<std::string, Params>;

// Text form of a maximum-entropy model: title, features, tags, parameter lists, weights.
std::string MeModelText(const std::vector<std::string>& tags, const std::vector<Feature>& features) {
    std::ostringstream text;
    text << "tiny test model\n" << features.size() << "\n";
    for (const Feature& feature : features) text << feature.first << "\n";
    text << tags.size() << "\n";
    for (const std::string& tag : tags) text << tag << "\n";
    size_t paramCount = 0;
    for (const Feature& feature : features) {
        text << feature.second.size();
        for (const auto& param : feature.second) text << " " << param.first;
        text << "\n";
        paramCount += feature.second.size();
    }
    text << paramCount << "\n";
    for (const Feature& feature : features)
        for (const auto& param : feature.second) text << param.second << "\n";
    return text.str();
}

void AppendInt32(std::string& bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

using ClassSection = std::vector<std::pair<std::string, int>>;  // (key, code)

// Character classes in their binary form: four counted sections of
// (length, key, value), in the order punctuation, class, Chinese name, foreign name.
std::string CharClassBytes(const std::vector<ClassSection>& sections) {
    std::string bytes;
    for (const ClassSection& section : sections) {
        AppendInt32(bytes, static_cast<int32_t>(section.size()));
        for (const auto& entry : section) {
            AppendInt32(bytes, static_cast<int32_t>(entry.first.size()));
            bytes += entry.first;
            AppendInt32(bytes, entry.second);
        }
    }
    return bytes;
}

// A unigram-only LM: every character/tag token is unknown and costs the same,
// so the tag model alone decides the segmentation.
const char* const kSegLm =
    "\\data\\\n"
    "ngram 1=3\n"
    "\n"
    "\\1-grams:\n"
    "-1.0 <s> 0\n"
    "-1.0 </s>\n"
    "-1.0 <unk>\n"
    "\n"
    "\\end\\\n";

enum SegTag { kB, kE, kM, kS };

std::string SegModelText() {
    const std::string zhong = kGbZhongguo.substr(0, 2), guo = kGbZhongguo.substr(2);
    const std::string ren = kGbRenmin.substr(0, 2), min = kGbRenmin.substr(2);
    return MeModelText({"B", "E", "M", "S"}, {{"2/" + zhong, {{kB, 3.0}}},
                                              {"2/" + guo, {{kE, 3.0}}},
                                              {"2/" + ren, {{kB, 3.0}}},
                                              {"2/" + min, {{kE, 3.0}}},
                                              {"2/" + kGbWo, {{kS, 3.0}}}});
}

}  // namespace

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void WriteChineseData(const std::string& dataDir) {
    const ClassSection arabicDigits = {{"1", 0}, {"2", 0}, {"3", 0}};
    WriteFile(dataDir + "/binarySource", CharClassBytes({{}, arabicDigits, {}, {}}));
    WriteFile(dataDir + "/binarySegLM", kSegLm);
    WriteFile(dataDir + "/binarySegModel", SegModelText());
    WriteFile(dataDir + "/binaryPosModel", MeModelText({"r", "ns", "n", "m"}, {{"2/" + kGbWo, {{0, 1.0}}}}));
    // No character section; every test word is listed with exactly one tag.
    WriteFile(dataDir + "/Dict", "0\n4\n" + kGbWo + " 1 r\n" + kGbZhongguo + " 1 ns\n" + kGbRenmin +
                                     " 1 n\n123 1 m\n");
}

void WriteEnglishData(const std::string& dataDir) {
    WriteFile(dataDir + "/abbtitle", "3\n`\n(\n)\n1\nMr\n");
    WriteFile(dataDir + "/binaryEngPosModel",
              MeModelText({"NNP", "MD", "RB", "VB", "."}, {{"2/go", {{3, 1.0}}}}));
    WriteFile(dataDir + "/EngDict",
              "6\nMr. 1 NNP\nSmith 1 NNP\nca 1 MD\nn't 1 RB\ngo 1 VB\n. 1 .\n");
}

}  // namespace tarnel::detail
