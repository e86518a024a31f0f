/*
 * Builds a complete set of very small model files in memory and writes them to a directory. The
 * models are described once as plain structures, and separate writers turn each description into a
 * text or a binary form with the same content. FileBytes picks the description and writer by file
 * name, and WriteAll goes through the names in FileNames. Tags are stored as indexes, so the enums
 * and the tag lists beside them have to keep the same order. The tag lists are also handed to
 * tests, which check output against them.
 */
#include "robust/TinyModels.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

namespace tarnel::detail {

namespace {

const char* const kMarker = "#bin,model";

// GB 2312 bytes of the characters the models know.
const std::string kZhong = "\xD6\xD0", kGuo = "\xB9\xFA", kRen = "\xC8\xCB", kMin = "\xC3\xF1";
const std::string kWo = "\xCE\xD2", kDe = "\xB5\xC4", kShi = "\xCA\xC7";
const std::string kYi = "\xD2\xBB", kEr = "\xB6\xFE", kSan = "\xC8\xFD", kShiTen = "\xCA\xAE";
const std::string kBai = "\xB0\xD9", kWan = "\xCD\xF2";
const std::string kNian = "\xC4\xEA", kYue = "\xD4\xC2", kRi = "\xC8\xD5";
const std::string kWang = "\xCD\xF5", kLi = "\xC0\xEE", kOu = "\xC5\xB7", kMing = "\xC3\xF7", kHua = "\xBB\xAA";
const std::string kSi = "\xCB\xB9", kKe = "\xBF\xCB";
const std::string kComma = "\xA3\xAC", kStop = "\xA1\xA3", kWideZero = "\xA3\xB0", kWideA = "\xA3\xC1";

// tag is an index into MeSpec::tags, not a name, so reordering that list changes the meaning of
// every parameter.
struct Param {
    int tag;
    double weight;
};

struct MeFeature {
    std::string name;
    std::vector<Param> params;
};

// Source for both MeText and MeBinary. Parameters have no numbers of their own: a weight belongs
// to a feature and tag purely by its position, so both writers must walk features and params in
// the same order.
struct MeSpec {
    std::vector<std::string> tags;
    std::vector<MeFeature> features;
};

struct LmEntry {
    // The number of words is the order of the entry. The writers handle orders 1 and 2 and leave
    // out an entry of any other length.
    std::vector<std::string> words;
    double prob;  // -99 stands for log zero, as in the text form
    // Tells an absent back-off weight from one of 0. The text form omits an absent weight, while
    // the binary form writes 0 for a unigram.
    bool hasBow;
    double bow;
};

typedef std::vector<std::pair<std::string, int>> ClassSection;

// Writes the lowest byte first whatever the byte order of the machine: 258 becomes 02 01 00 00 and
// -5 becomes FB FF FF FF. The shifts work on an unsigned copy so that the sign bit is an ordinary
// bit.
void AppendInt32(std::string& bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Copies the bits with memcpy, as reading a double through an integer pointer is undefined. The
// value 1.0 becomes six zero bytes, then F0 3F.
void AppendDouble(std::string& bytes, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// The length counts bytes, not characters, so a two-character GB 2312 name has length 4. No
// terminator follows.
void AppendCounted(std::string& bytes, const std::string& text) {
    AppendInt32(bytes, static_cast<int32_t>(text.size()));
    bytes += text;
}

size_t ParamCount(const MeSpec& spec) {
    size_t count = 0;
    for (const MeFeature& feature : spec.features) count += feature.params.size();
    return count;
}

// The sections are a title, the feature names, the tag names, one row of tag indexes per feature,
// and last all weights. A feature with tags 0 and 3 gives the row "2 0 3", and its two weights
// come together in the final list.
std::string MeText(const MeSpec& spec) {
    std::ostringstream text;
    text << "tiny model\n" << spec.features.size() << "\n";
    for (const MeFeature& feature : spec.features) text << feature.name << "\n";
    text << spec.tags.size() << "\n";
    for (const std::string& tag : spec.tags) text << tag << "\n";
    for (const MeFeature& feature : spec.features) {
        text << feature.params.size();
        for (const Param& param : feature.params) text << " " << param.tag;
        text << "\n";
    }
    text << ParamCount(spec) << "\n";
    for (const MeFeature& feature : spec.features)
        for (const Param& param : feature.params) text << param.weight << "\n";
    return text.str();
}

// Same order of sections as MeText, with the marker in place of the title and a length before each
// name instead of a line end.
std::string MeBinary(const MeSpec& spec) {
    std::string bytes = kMarker;
    AppendInt32(bytes, static_cast<int32_t>(spec.features.size()));
    for (const MeFeature& feature : spec.features) AppendCounted(bytes, feature.name);
    AppendInt32(bytes, static_cast<int32_t>(spec.tags.size()));
    for (const std::string& tag : spec.tags) AppendCounted(bytes, tag);
    for (const MeFeature& feature : spec.features) {
        AppendInt32(bytes, static_cast<int32_t>(feature.params.size()));
        for (const Param& param : feature.params) AppendInt32(bytes, param.tag);
    }
    AppendInt32(bytes, static_cast<int32_t>(ParamCount(spec)));
    for (const MeFeature& feature : spec.features)
        for (const Param& param : feature.params) AppendDouble(bytes, param.weight);
    return bytes;
}

size_t OrderCount(const std::vector<LmEntry>& entries, size_t order) {
    size_t count = 0;
    for (const LmEntry& entry : entries) count += entry.words.size() == order ? 1 : 0;
    return count;
}

std::string LmText(const std::vector<LmEntry>& entries) {
    std::ostringstream text;
    // The counts are taken from the entries, so adding an entry to the list needs no second change
    // here.
    text << "\\data\\\nngram 1=" << OrderCount(entries, 1) << "\nngram 2=" << OrderCount(entries, 2) << "\n";
    for (size_t order = 1; order <= 2; ++order) {
        text << "\n\\" << order << "-grams:\n";
        for (const LmEntry& entry : entries) {
            if (entry.words.size() != order) continue;
            // Log zero goes out as the plain number -99, which is the ARPA convention.
            text << entry.prob;
            for (const std::string& word : entry.words) text << " " << word;
            if (entry.hasBow) text << " " << entry.bow;
            text << "\n";
        }
    }
    text << "\n\\end\\\n";
    return text.str();
}

std::string LmBinary(const std::vector<LmEntry>& entries) {
    // These four words take the indexes 0 to 3 ahead of the words from the entries. Three of them
    // also occur as unigrams and keep their index.
    std::vector<std::string> words = {"NULL", "<unk>", "<s>", "</s>"};
    std::map<std::string, int> index;
    for (size_t i = 0; i < words.size(); ++i) index[words[i]] = static_cast<int>(i);
    for (const LmEntry& entry : entries) {
        for (const std::string& word : entry.words) {
            // emplace inserts only a word not seen before, and its index is the size before
            // push_back, so index[word] equals the word's position in words. The first new word of
            // SegLm gets 4.
            if (index.emplace(word, static_cast<int>(words.size())).second) words.push_back(word);
        }
    }
    std::string bytes = kMarker;
    AppendInt32(bytes, static_cast<int32_t>(words.size()));
    for (size_t i = 0; i < words.size(); ++i) {
        AppendCounted(bytes, words[i]);
        AppendInt32(bytes, static_cast<int32_t>(i));
    }
    // The highest order, followed by one entry count for each order up to it.
    AppendInt32(bytes, 2);
    AppendInt32(bytes, static_cast<int32_t>(OrderCount(entries, 1)));
    AppendInt32(bytes, static_cast<int32_t>(OrderCount(entries, 2)));
    for (size_t order = 1; order <= 2; ++order) {
        for (const LmEntry& entry : entries) {
            if (entry.words.size() != order) continue;
            // -99 can be held exactly in a double, so comparing with == is reliable. The binary
            // form stores a real minus infinity.
            AppendDouble(bytes, entry.prob == -99.0 ? -std::numeric_limits<double>::infinity() : entry.prob);
            // Every word was entered in the index by the first loop, so this lookup finds it and
            // does not add a zero entry.
            for (const std::string& word : entry.words) AppendInt32(bytes, index[word]);
            // Bigrams are the highest order and have no back-off, so their records are eight bytes
            // shorter than a unigram layout of the same length would be.
            if (order == 1) AppendDouble(bytes, entry.hasBow ? entry.bow : 0.0);
        }
    }
    return bytes;
}

// Sections follow one another with only an entry count in front of each, and there is no marker or
// section name. A reader can tell them apart by position alone, so their order is part of the
// format.
std::string ClassBytes(const std::vector<ClassSection>& sections) {
    std::string bytes;
    for (const ClassSection& section : sections) {
        AppendInt32(bytes, static_cast<int32_t>(section.size()));
        for (const auto& entry : section) {
            AppendCounted(bytes, entry.first);
            AppendInt32(bytes, entry.second);
        }
    }
    return bytes;
}

ClassSection Codes(const std::vector<std::string>& keys, int code) {
    ClassSection section;
    for (const std::string& key : keys) section.emplace_back(key, code);
    return section;
}

ClassSection Join(std::vector<ClassSection> parts) {
    ClassSection all;
    for (const ClassSection& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// last must be below the largest char value; otherwise c could never exceed it and the loop would
// not end.
std::vector<std::string> AsciiRange(char first, char last) {
    std::vector<std::string> keys;
    for (char c = first; c <= last; ++c) keys.push_back(std::string(1, c));
    return keys;
}

std::string CharClasses() {
    // Punctuation is a section of its own, written before the character classes; both use code 1,
    // but for different keys.
    const ClassSection punc = Codes({kComma, kStop, ",", ".", "!", "?", "(", ")"}, 1);
    // Keys of several codes share this one section. ASCII digits and the full-width zero have the
    // same code, as do ASCII letters and the full-width A.
    const ClassSection classes =
        Join({Codes(AsciiRange('0', '9'), 0), Codes({kWideZero}, 0), Codes({kYi, kEr, kSan, kShiTen}, 1),
              Codes({kBai, kWan}, 2), Codes(AsciiRange('a', 'z'), 3), Codes(AsciiRange('A', 'Z'), 3),
              Codes({kWideA}, 3), Codes({kNian, kYue, kRi}, 4)});
    const ClassSection names = {{kWang, 3}, {kLi, 0}, {kOu, 1}, {kMing, 2}, {kHua, 2}};
    // The four sections have to stay in this order, because ClassBytes writes nothing that
    // identifies them.
    return ClassBytes({punc, classes, names, Codes({kSi, kKe}, 1)});
}

// Values index the tag list in SegModel, where E comes before M.
enum SegTag { kB, kE, kM, kS };

// A few features are enough to make the search choose between tags: one character favours B but
// also gives S a small weight, and "9/535" raises B while lowering E.
MeSpec SegModel() {
    return {{"B", "E", "M", "S"},
            {{"2/" + kZhong, {{kB, 2.0}}},
             {"2/" + kGuo, {{kE, 2.0}}},
             {"2/" + kRen, {{kB, 1.5}, {kS, 0.2}}},
             {"2/" + kMin, {{kE, 1.5}}},
             {"2/" + kWo, {{kS, 2.0}}},
             {"2/" + kDe, {{kS, 2.0}}},
             {"2/" + kShi, {{kS, 1.0}}},
             {"4/" + kZhong + kGuo, {{kE, 1.0}}},
             {"5/" + kZhong + kGuo, {{kB, 1.0}}},
             {"7/1", {{kS, 3.0}}},
             {"8/000", {{kM, 1.0}}},
             {"8/333", {{kM, 1.0}}},
             {"9/535", {{kB, 0.5}, {kE, -0.5}}},
             {"10/010", {{kM, 0.5}}},
             {"1/B_0", {{kB, 0.3}}},
             {"3/E_0", {{kE, 0.3}, {kS, 0.3}}},
             {"6/B_0E_0", {{kS, 1.0}}}}};
}

LmEntry Unigram(const std::string& word, double prob, double bow) { return {{word}, prob, true, bow}; }
LmEntry Unigram(const std::string& word, double prob) { return {{word}, prob, false, 0.0}; }
LmEntry Bigram(const std::string& a, const std::string& b, double prob) { return {{a, b}, prob, false, 0.0}; }

// Has 22 unigrams and 10 bigrams, so the binary vocabulary holds 23 words, "NULL" being the only
// one without an entry. Two entries have -99 and exercise log zero, one as a unigram and one as a
// bigram. Some unigrams lack a back-off weight, which covers the shorter text line.
std::vector<LmEntry> SegLm() {
    return {Unigram("<s>", -99, -0.3),
            Unigram("</s>", -1.0),
            Unigram("<unk>", -2.0),
            Unigram(kZhong + "/B", -1.2, -0.2),
            Unigram(kGuo + "/E", -1.3, -0.2),
            Unigram(kRen + "/B", -1.5, -0.2),
            Unigram(kMin + "/E", -1.5, -0.2),
            Unigram(kWo + "/S", -1.0, -0.2),
            Unigram(kDe + "/S", -1.1, -0.2),
            Unigram(kComma + "/S", -1.2, -0.1),
            Unigram("0/B", -1.4, -0.2),
            Unigram("0/M", -1.4, -0.1),
            Unigram("0/E", -1.4),
            Unigram("0/S", -1.6),
            Unigram("1/B", -1.7),
            Unigram("1/E", -1.7),
            Unigram("3/B", -1.6, -0.2),
            Unigram("3/M", -1.6),
            Unigram("3/E", -1.6),
            Unigram("3/S", -1.8),
            Unigram("(/S", -1.9),
            Unigram(")/S", -1.9),
            Bigram("<s>", kWo + "/S", -0.3),
            Bigram(kZhong + "/B", kGuo + "/E", -0.2),
            Bigram(kRen + "/B", kMin + "/E", -0.2),
            Bigram(kGuo + "/E", kRen + "/B", -0.5),
            Bigram(kWo + "/S", kDe + "/S", -0.4),
            Bigram(kDe + "/S", kDe + "/S", -99),
            Bigram(kComma + "/S", "</s>", -0.3),
            Bigram("0/B", "0/M", -0.1),
            Bigram("0/M", "0/E", -0.1),
            Bigram("3/B", "3/E", -0.2)};
}

// Follows the tag list of PosModel. The fifth value is kMTag because unscoped enumerators share
// the namespace and SegTag already has kM.
enum PosTag { kN, kV, kR, kNs, kMTag, kW, kU };

MeSpec PosModel() {
    return {{"n", "v", "r", "ns", "m", "w", "u"},
            {{"2/" + kWo, {{kR, 2.0}}},
             {"2/" + kZhong + kGuo, {{kNs, 2.0}}},
             {"2/" + kRen + kMin, {{kN, 2.0}}},
             {"2/" + kShi, {{kV, 2.0}}},
             {"2/" + kDe, {{kU, 1.0}}},
             {"11/S/0", {{kMTag, 1.5}}},
             {"11/M/0", {{kMTag, 1.5}}},
             {"9/S/1", {{kW, 2.0}}},
             {"0/B_0", {{kR, 0.5}}},
             {"0/r", {{kV, 0.5}}},
             {"0/v", {{kN, 0.5}, {kNs, 0.2}}},
             {"7/M/" + kZhong, {{kNs, 0.5}}},
             {"12/S/5", {{kN, 0.2}}}}};
}

// Two lists, each led by its row count, and each count must change together with its rows. Here
// both are 5. A row is a word, a number and then any tags.
std::string PosDict() {
    // Character rows, one without tags; word rows, one with a repeated tag.
    return "5\n" + kZhong + " 1 ns n\n" + kRen + " 1 n\n" + kComma + " 1 w\n" + kDe + " 1 u\n" + kMin +
           " 1\n"
           "5\n" +
           kWo + " 1 r\n" + kZhong + kGuo + " 1 ns\n" + kRen + kMin + " 1 n\n123 1 m\n" + kShi + " 1 v v\n";
}

// Values index the tag list in EngModel, so "." is 6 and "," is 7.
enum EngTag { kNnp, kNn, kVb, kMd, kRb, kDt, kPeriod, kCommaTag, kPrp, kCd };

MeSpec EngModel() {
    return {{"NNP", "NN", "VB", "MD", "RB", "DT", ".", ",", "PRP", "CD"},
            {{"2/the", {{kDt, 2.0}}},
             {"2/.", {{kPeriod, 3.0}}},
             {"2/,", {{kCommaTag, 3.0}}},
             {"2/go", {{kVb, 2.0}}},
             {"16/1", {{kNnp, 1.0}}},
             {"15/1", {{kCd, 1.5}}},
             {"0/", {{kPrp, 0.3}, {kNnp, 0.2}}},
             {"0/DT", {{kNn, 1.0}}},
             {"0/MD", {{kRb, 1.0}}},
             {"0/RB", {{kVb, 1.0}}},
             {"11/s", {{kNn, 0.5}}},
             {"7/M", {{kNnp, 0.3}}}}};
}

enum EntityTag { kO, kSPer, kBOrg, kEOrg, kSLoc };

// Over both languages' words: the POS tag (6), the capitalisation (25) and
// the previous tag (0).
MeSpec EntityModel() {
    // The same specification serves both entity model files, which is why it has features for
    // Chinese tags such as ns beside English ones such as NNP. The strong weight from B-ORG to
    // E-ORG makes a two-word entity likely once one has begun.
    return {{"O", "S-PER", "B-ORG", "E-ORG", "S-LOC"},
            {{"6/ns", {{kSLoc, 2.0}}},
             {"6/NNP", {{kSPer, 1.0}, {kBOrg, 0.8}}},
             {"6/r", {{kSPer, 0.5}}},
             {"25/C", {{kSPer, 0.5}}},
             {"0/B_0", {{kO, 0.5}}},
             {"0/B-ORG", {{kEOrg, 3.0}}},
             {"0/O", {{kO, 1.0}}}}};
}

// Seven separators and then four abbreviations, each list after its own count. The abbreviations
// are written without a final period.
const char* const kAbbTitle = "7\n`\n(\n)\n\"\n!\n?\n;\n4\nMr\nDr\netc\nU.S\n";

// The line "empty 1" has no tag: that word takes every tag.
const char* const kEngDict = "8\nthe 1 DT\nMr. 1 NNP\nca 1 MD\nn't 1 RB\ngo 1 VB\n. 1 .\n, 1 ,\nempty 1\n";

}  // namespace

std::vector<std::string> TinyModels::FileNames() {
    // WriteAll writes exactly these names, so a new file needs an entry here as well as a branch
    // in FileBytes.
    return {"binarySource", "binarySegLM", "binarySegModel", "binaryPosModel",
            "Dict",         "abbtitle",    "binaryEngPosModel", "EngDict", "binaryNerModel", "binaryEngNerModel"};
}

std::string TinyModels::FileBytes(const std::string& name, Form form) {
    // Affects the language model and the maximum entropy models. The character classes, both
    // dictionaries and the abbreviation list have a single form and ignore it.
    const bool binary = form == Form::Binary;
    if (name == "binarySource") return CharClasses();
    if (name == "binarySegLM") return binary ? LmBinary(SegLm()) : LmText(SegLm());
    if (name == "binarySegModel") return binary ? MeBinary(SegModel()) : MeText(SegModel());
    if (name == "binaryPosModel") return binary ? MeBinary(PosModel()) : MeText(PosModel());
    if (name == "Dict") return PosDict();
    if (name == "binaryNerModel" || name == "binaryEngNerModel") {
        return binary ? MeBinary(EntityModel()) : MeText(EntityModel());
    }
    if (name == "abbtitle") return kAbbTitle;
    if (name == "binaryEngPosModel") return binary ? MeBinary(EngModel()) : MeText(EngModel());
    if (name == "EngDict") return kEngDict;
    // An unknown name gives no bytes, and WriteAll would turn that into an empty file.
    return "";
}

void TinyModels::WriteAll(const std::string& dataDir, Form form) {
    // Creates missing parents too and accepts a directory that already exists, so a second call
    // can replace one form with the other.
    std::filesystem::create_directories(dataDir);
    for (const std::string& name : FileNames()) WriteFile(dataDir + "/" + name, FileBytes(name, form));
}

const std::vector<std::string>& TinyModels::ChineseTags() {
    // Taken from the specification that the model file is written from, so the expected tags
    // cannot drift from the model. The static keeps the returned reference valid.
    static const std::vector<std::string> tags = PosModel().tags;
    return tags;
}

const std::vector<std::string>& TinyModels::EnglishTags() {
    static const std::vector<std::string> tags = EngModel().tags;
    return tags;
}

std::string TinyModels::Int32Bytes(int32_t value) {
    std::string bytes;
    AppendInt32(bytes, value);
    return bytes;
}

void TinyModels::WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line feeds and zero bytes as they are. The stream closes on return, so a
    // program started afterwards reads the finished file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tarnel::detail
