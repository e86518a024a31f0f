/*
 * Builds the small Chinese data sets and ready-made segmenters that tests run on. The lower
 * helpers format text files (counted lists, maximum-entropy models, ARPA language models), and the
 * Write functions above them fill in fixed contents. WriteChineseData assembles a whole data
 * directory with text models, and WriteChineseBinaryData converts those models in place
 * afterwards. LoadedSegmenter goes from written files to a usable segmentor in one constructor.
 */
#include "ChineseFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "chinese/CharType.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "support/EngineLines.h"

namespace ChineseTest {

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << content;
    // A path that cannot be opened also fails here, as a test failure that does not stop the
    // caller.
    EXPECT_TRUE(out.good()) << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    // A file that could not be opened adds no characters, so the result is then an empty string.
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

void WriteMeModel(const std::string& path, const std::vector<std::string>& tags,
                  const std::vector<MeFeature>& features) {
    // A tag's id is its position in tags. The rows hold only ids, and the weights follow later as
    // one flat list, so both must be gathered in the same order. With tags B, E, M, S, the feature
    // {"S", 3.0} writes the row "1 3" and the weight 3. A tag missing from tags makes at() throw.
    std::map<std::string, int> tagIds;
    for (size_t i = 0; i < tags.size(); ++i) tagIds[tags[i]] = static_cast<int>(i);
    std::ostringstream text;
    text << "test model\n" << features.size() << "\n";
    for (const MeFeature& f : features) text << f.name << "\n";
    text << tags.size() << "\n";
    for (const std::string& t : tags) text << t << "\n";
    std::vector<double> weights;
    for (const MeFeature& f : features) {
        text << f.weights.size();
        for (const auto& w : f.weights) {
            text << " " << tagIds.at(w.first);
            weights.push_back(w.second);
        }
        text << "\n";
    }
    text << weights.size() << "\n";
    for (double w : weights) text << w << "\n";
    WriteFile(path, text.str());
}

void WriteArpa(const std::string& path, const std::vector<Gram>& unigrams, const std::vector<Gram>& bigrams) {
    std::ostringstream text;
    text << "\\data\\\nngram 1=" << unigrams.size() << "\nngram 2=" << bigrams.size() << "\n\n\\1-grams:\n";
    // An empty bow leaves the backoff column out together with its blank.
    for (const Gram& g : unigrams) text << g.prob << " " << g.words << (g.bow.empty() ? "" : " " + g.bow) << "\n";
    text << "\n\\2-grams:\n";
    for (const Gram& g : bigrams) text << g.prob << " " << g.words << "\n";
    text << "\n\\end\\\n";
    WriteFile(path, text.str());
}

std::string ListText(const std::vector<std::string>& entries) {
    // The count comes from entries, and two results joined form the two-section file that
    // CFamilyName needs.
    std::string text = "title\n" + std::to_string(entries.size()) + "\n";
    for (const std::string& e : entries) text += e + "\n";
    return text;
}

// dir must end in a slash. kWang stands in both the family and the given list on purpose, so that
// the combined name code occurs.
void WriteCharLists(const std::string& dir) {
    std::vector<std::string> digits;
    for (char c = '0'; c <= '9'; ++c) digits.push_back(std::string(1, c));
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c) letters.push_back(std::string(1, c));
    for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string(1, c));
    WriteFile(dir + "Punc", ListText({kComma, ","}));
    WriteFile(dir + "ANum", ListText(digits));
    WriteFile(dir + "CNum1", ListText({kYi}));
    WriteFile(dir + "CNum2", ListText({kWan}));
    WriteFile(dir + "EChar", ListText(letters));
    WriteFile(dir + "Date", ListText({kNian}));
    WriteFile(dir + "CFamilyName", ListText({kZhang, kWang}) + ListText({kOu}));
    WriteFile(dir + "CGivenName", ListText({kMing, kWang}));
    WriteFile(dir + "ForeignName", ListText({kSi}));
}

void WriteSegModel(const std::string& path) {
    // Weights favour B on kZhong and kRen and E on kGuo and kMin, the pattern of two-character
    // words.
    WriteMeModel(path, {"B", "E", "M", "S"},
                 {{"2/" + kZhong, {{"B", 2.0}}},
                  {"2/" + kGuo, {{"E", 2.0}}},
                  {"2/" + kRen, {{"B", 2.0}}},
                  {"2/" + kMin, {{"E", 2.0}}},
                  {"7/0", {{"S", 0.5}}},
                  {"7/1", {{"S", 3.0}}}});
}

void WriteSegLm(const std::string& path) {
    // The listed bigram scores -0.1. Without it, backing off would give -0.1 + -0.8 = -0.9, so the
    // pair is clearly favoured.
    WriteArpa(path,
              {{-1.0, "<unk>", ""},
               {-99, "<s>", "-0.2"},
               {-1.0, "</s>", ""},
               {-0.8, kZhong + "/B", "-0.1"},
               {-0.8, kGuo + "/E", "-0.1"},
               {-1.2, "0/S", ""}},
              {{-0.1, kZhong + "/B " + kGuo + "/E", ""}});
}

void WritePosModel(const std::string& path) {
    WriteMeModel(path, {"n", "v", "w"},
                 {{"2/" + kZhong + kGuo, {{"n", 2.0}}},
                  {"2/" + kRen + kMin, {{"n", 2.0}}},
                  {"2/" + kAi, {{"v", 2.0}}},
                  {"9/S/1", {{"w", 3.0}}},
                  {"0/n", {{"v", 0.5}}},
                  {"0/B_0", {{"n", 0.5}}}});
}

void WriteDict(const std::string& path) {
    // Two counted sections, first the single character and then the two longer words; each count
    // must match the lines after it.
    WriteFile(path, "1\n" + kAi + " 9 v\n2\n" + kZhong + kGuo + " 5 n\n" + kRen + kMin + " 3 n\n");
}

void WriteChineseData(const std::string& dir) {
    const std::string data = dir + "/data/";
    std::filesystem::create_directories(data);
    WriteCharLists(data);
    // Unlike the models, which are written as text under their binary names, binarySource has to
    // be produced by CharType from the lists written just before.
    tarnel::detail::CharType charType;
    charType.LoadTextLists(data, std::cerr);
    charType.WriteBinaryFile(data + "binarySource");
    WriteSegModel(data + "binarySegModel");
    WriteSegLm(data + "binarySegLM");
    WritePosModel(data + "binaryPosModel");
    WriteDict(data + "Dict");
}

void WriteChineseBinaryData(const std::string& dir) {
    WriteChineseData(dir);
    const std::string data = dir + "/data/";
    for (const char* name : {"binarySegModel", "binaryPosModel"}) {
        std::string text = data + name + ".txt";
        std::string binary = data + name;
        // The text moves aside first, so that the converter can read it under one name and write
        // the binary form under the name the program loads.
        std::filesystem::rename(binary, text);
        tarnel::detail::MeModel converter;
        converter.ConvertToBinaryModel(text, binary);
    }
    std::filesystem::rename(data + "binarySegLM", data + "binarySegLM.txt");
    tarnel::detail::Vocab vocab;
    // The order 2 matches the bigrams of WriteSegLm; vocab is declared first and so outlives
    // ngram, which is given its address.
    tarnel::detail::Ngram ngram(&vocab, 2);
    ngram.ConvertToBinaryFile(data + "binarySegLM.txt", data + "binarySegLM", std::cerr);
}

SegModelFiles::SegModelFiles(ModelWriter writeModel, ModelWriter writeLm)
    : modelPath(dir.File("seg.model")), lmPath(dir.File("seg.lm")) {
    WriteCharLists(dir.Path() + "/");
    charType.LoadTextLists(dir.Path() + "/", std::cerr);
    writeModel(modelPath);
    writeLm(lmPath);
}

// The base constructor has to come first: it writes both files and loads charType, all of which
// model needs. After that score is built on model and segmentor on score.
LoadedSegmenter::LoadedSegmenter(ModelWriter writeModel, ModelWriter writeLm)
    : SegModelFiles(writeModel, writeLm),
      model(lmPath, modelPath, charType, progress),
      score(model),
      segmentor(score, 0.3) {
    EXPECT_EQ(progress.str(), "Segmentor Initializing ... done\n");
}

std::string Segment(tarnel::detail::Segmentor& segmentor, const std::string& line) {
    return EngineLines::Seg(segmentor, line);
}

// The qualified name is needed because the member Segment hides the free function of the same
// name.
std::string LoadedSegmenter::Segment(const std::string& line) { return ChineseTest::Segment(segmentor, line); }

}  // namespace ChineseTest
