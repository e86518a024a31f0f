#ifndef TARNEL_TESTS_CHINESE_CHINESEFIXTURES_H
#define TARNEL_TESTS_CHINESE_CHINESEFIXTURES_H

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"
#include "support/TempDir.h"

namespace ChineseTest {

// GB 2312 characters used by the tests.
const std::string kZhong = "\xD6\xD0";  // zhong, "middle"
const std::string kGuo = "\xB9\xFA";    // guo, "country"
const std::string kRen = "\xC8\xCB";    // ren, "person"
const std::string kMin = "\xC3\xF1";    // min, "people"
const std::string kAi = "\xB0\xAE";     // ai, "love"
const std::string kYi = "\xD2\xBB";     // yi, "one" (numeral list 1)
const std::string kWan = "\xCD\xF2";    // wan, "ten thousand" (numeral list 2)
const std::string kNian = "\xC4\xEA";   // nian, "year" (date)
const std::string kZhang = "\xD5\xC5";  // family name, section A
const std::string kWang = "\xCD\xF5";   // family name A and given name
const std::string kOu = "\xC5\xB7";     // family name, section B
const std::string kMing = "\xC3\xF7";   // given name
const std::string kSi = "\xCB\xB9";     // foreign-name character
const std::string kComma = "\xA3\xAC";  // full-width comma (punctuation)
const std::string kIdeoSpace = "\xA1\xA1";

using tarnel::detail::TempDir;

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// One feature of a text ME model: its name and (tag name, weight) parameters.
struct MeFeature {
    std::string name;
    std::vector<std::pair<std::string, double>> weights;
};
void WriteMeModel(const std::string& path, const std::vector<std::string>& tags,
                  const std::vector<MeFeature>& features);

// One ARPA entry: probability, words separated by blanks, optional back-off.
struct Gram {
    double prob;
    std::string words;
    std::string bow;
};
void WriteArpa(const std::string& path, const std::vector<Gram>& unigrams, const std::vector<Gram>& bigrams);

// A character list: a title line, the count and the entries.
std::string ListText(const std::vector<std::string>& entries);

// The nine character lists into dir (ending in "/"): digits 0-9, the Latin
// letters, numerals kYi / kWan, date kNian, punctuation kComma and ",", names
// kZhang kWang / kOu / kMing kWang, foreign kSi.
void WriteCharLists(const std::string& dir);

// The segmentation model of the default data: strong B/E for kZhong kGuo and
// kRen kMin, and a mild preference of S for every other character.
void WriteSegModel(const std::string& path);
// A bigram LM with <s>, </s>, <unk> and a few character/tag tokens.
void WriteSegLm(const std::string& path);
// POS tags n, v, w: kZhong kGuo and kRen kMin nouns, kAi a verb,
// punctuation w.
void WritePosModel(const std::string& path);
// Character section kAi -> v; word section kZhong kGuo -> n, kRen kMin -> n.
void WriteDict(const std::string& path);

// A complete data directory dir + "/data/" in text form (the character
// classes in their binary form, which is the only one the pipeline reads).
void WriteChineseData(const std::string& dir);
// The same data with both ME models and the LM in binary form.
void WriteChineseBinaryData(const std::string& dir);

// The segmented form of a line.
std::string Segment(tarnel::detail::Segmentor& segmentor, const std::string& line);

// The default character lists, loaded, and the segmentation models the
// writers give, written.
struct SegModelFiles {
    typedef std::function<void(const std::string& path)> ModelWriter;

    SegModelFiles(ModelWriter writeModel, ModelWriter writeLm);

    TempDir dir;
    std::string modelPath;
    std::string lmPath;
    tarnel::detail::CharType charType;
};

// Character classes, model, scorer and segmenter (alpha 0.3) loaded from
// the default lists and models, or from the models the writers give.
struct LoadedSegmenter : SegModelFiles {
    LoadedSegmenter(ModelWriter writeModel = WriteSegModel, ModelWriter writeLm = WriteSegLm);
    // The segmented form of a line.
    std::string Segment(const std::string& line);

    std::ostringstream progress;
    tarnel::detail::SegModel model;
    tarnel::detail::SegScore score;
    tarnel::detail::Segmentor segmentor;
};

}  // namespace ChineseTest

#endif
