#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "model/Common.h"
#include "model/Ngram.h"
#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/FormatError.h"
#include "util/LineReader.h"

namespace tarnel::detail {

namespace {

const int32_t kMaxWordLength = 32;
const size_t kMaxArpaLineLength = 255;
// A vocabulary record holds at least its 4-byte length and its 4-byte index.
const size_t kMinVocabRecord = 8;

// Decimal text by stream extraction; 0.0 when the field does not start with a number.
double FieldValue(const std::string& field) {
    std::istringstream in(field);
    double value = 0.0;
    if (!(in >> value)) return 0.0;
    return value;
}

// The reader refuses longer vocabulary words, so the converter must not write them.
void CheckWordsFit(const Vocab& vocab, const std::string& arpaPath) {
    for (const auto& entry : vocab.Indices()) {
        if (entry.first.size() > static_cast<size_t>(kMaxWordLength)) {
            throw FormatError(arpaPath, -1, 0,
                              arpaPath + ": the word " + entry.first + " is longer than " +
                                  std::to_string(kMaxWordLength) + " bytes\n");
        }
    }
}

}  // namespace

// What the converter has seen so far: the declared counts, the section it is
// in, per order, the records written and the lines it could not write, and
// the stream of its warnings.
struct Ngram::ArpaConversion {
    std::ostream* warnings = nullptr;
    std::vector<int> declared;
    int orders = 0;
    int section = 0;
    std::vector<int> written;
    std::vector<int> wrongLines;
};

double Ngram::LogValue(double value) { return value == kLogZero ? -std::numeric_limits<double>::infinity() : value; }

void Ngram::ReadBinaryFile(const char* path) {
    BinaryReader in;
    if (!in.Open(path)) {
        throw FormatError(path, -1, 0, std::string("Can not open the Language Model File: ") + path + "\n");
    }
    int32_t orders = 0;
    in.Skip(kHeaderLength, "marker");
    ReadBinaryVocab(in);
    in.ReadInt32(orders, "order");
    if (orders <= 0 || orders > kMaxOrder) throw FormatError(path, -1, 0, "reading the lm order wrong!\n");
    int32_t counts[kMaxOrder];
    for (int k = 0; k < orders; ++k) in.ReadInt32(counts[k], "n-gram counts");
    ContextCache context;
    for (int k = 1; k <= orders; ++k) {
        for (int32_t r = 0; r < counts[k - 1]; ++r) ReadBinaryNgram(in, k, orders, context);
    }
}

void Ngram::ReadBinaryVocab(BinaryReader& in) {
    int32_t size = 0;
    in.ReadCount(size, kMinVocabRecord, "vocabulary");
    _vocab->Reserve(static_cast<size_t>(size));
    int32_t length = 0;
    int32_t index = 0;
    std::string word;
    for (int32_t i = 0; i < size; ++i) {
        in.ReadLength(length, kMaxWordLength, "vocabulary word");
        in.ReadBytes(static_cast<size_t>(length), word, "vocabulary word");
        in.ReadInt32(index, "vocabulary index");
        _vocab->AddRecord(word, index);
    }
}

// The n-grams of a file come sorted by their history, so most share the
// node of the one before.
NgramTrie* Ngram::ContextNode(const int32_t* context, int length, ContextCache& cache) {
    if (cache.node == nullptr || cache.length != length || !std::equal(context, context + length, cache.keys)) {
        int32_t keys[kMaxOrder + 1];
        std::copy(context, context + length, keys);
        keys[length] = kNoIndex;
        cache.node = _trie.findTrie(keys);
        cache.length = length;
        std::copy(context, context + length, cache.keys);
    }
    return cache.node;
}

void Ngram::ReadBinaryNgram(BinaryReader& in, int order, int orders, ContextCache& cache) {
    double prob = 0.0;
    double bow = 0.0;
    int32_t wids[kMaxOrder + 1];
    in.ReadDouble(prob, "n-gram records");
    for (int j = order - 1; j >= 0; --j) in.ReadInt32(wids[j], "n-gram records");
    wids[order] = kNoIndex;
    if (order < orders) {
        in.ReadDouble(bow, "n-gram records");
        if (bow != 0.0) _trie.findTrie(wids)->_node._bow = bow;
    }
    ContextNode(wids + 1, order - 1, cache)->_node._probs.emplace(wids[0], prob);
}

void Ngram::ConvertToBinaryFile(const std::string& arpaPath, const std::string& binaryPath, std::ostream& warnings) {
    // The line conversion below finds the faults of its own; the read gives the vocabulary.
    try {
        ReadFile(arpaPath.c_str(), warnings);
    } catch (const FormatError& fault) {
        warnings << fault.what();
    }
    CheckWordsFit(*_vocab, arpaPath);
    LineReader lines;
    if (!lines.Open(arpaPath, kMaxArpaLineLength)) {
        throw FormatError(arpaPath, -1, 0, "Can not open the Language Model File: " + arpaPath + "\n");
    }
    BinaryWriter out;
    out.Create(binaryPath);
    out.WriteBytes(kModelHeader);
    out.WriteInt32(_vocab->Size());
    _vocab->WriteVocabIndex(out);
    ArpaConversion conversion;
    conversion.warnings = &warnings;
    std::string line;
    while (lines.Next(line)) ConvertArpaLine(line, lines, conversion, out);
    CheckConversion(conversion, arpaPath);
    out.Finish();
}

void Ngram::ConvertArpaLine(const std::string& line, LineReader& lines, ArpaConversion& conversion, BinaryWriter& out) {
    if (line.empty() || line.find("\\data\\") != std::string::npos || line.find("\\end\\") != std::string::npos) {
        return;
    }
    if (line.find("ngram ") != std::string::npos && line.find('=') != std::string::npos) {
        std::istringstream count(line.substr(line.find('=') + 1));
        int declared = 0;
        if (!(count >> declared)) declared = 0;
        conversion.declared.push_back(declared);
        return;
    }
    if (line.find("-grams:") != std::string::npos) {
        if (++conversion.section > 1) return;
        conversion.orders = static_cast<int>(conversion.declared.size());
        if (conversion.orders < 1 || conversion.orders > kMaxOrder) {
            lines.Fail(std::to_string(conversion.orders) + " n-gram orders declared, 1 to " +
                       std::to_string(kMaxOrder) + " allowed");
        }
        out.WriteInt32(conversion.orders);
        for (int declared : conversion.declared) out.WriteInt32(declared);
        return;
    }
    WriteNgramRecord(line, lines, conversion, out);
}

// Records of one order: probability, word indices and, below the highest
// order, the back-off weight. A line with the wrong number of words is not
// written; the conversion fails at its end.
void Ngram::WriteNgramRecord(const std::string& line, LineReader& lines, ArpaConversion& conversion,
                             BinaryWriter& out) {
    const int order = conversion.section;
    if (order < 1) lines.Fail("n-gram line before the first n-gram section");
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    const bool hasBow = fields.size() == static_cast<size_t>(order) + 2;
    const size_t words = fields.size() - (hasBow ? 2 : 1);
    if (conversion.written.size() <= static_cast<size_t>(order)) {
        conversion.written.resize(order + 1, 0);
        conversion.wrongLines.resize(order + 1, 0);
    }
    if (words != static_cast<size_t>(order)) {
        *conversion.warnings << "Error!" << std::endl;
        ++conversion.wrongLines[order];
        return;
    }
    out.WriteDouble(LogValue(FieldValue(fields[0])));
    for (size_t w = 1; w <= words; ++w) out.WriteInt32(IndexOf(fields[w]));
    if (order < conversion.orders) {
        out.WriteDouble(hasBow ? LogValue(FieldValue(fields.back())) : 0.0);
    }
    ++conversion.written[order];
}

// The reader trusts the declared counts, so the binary file is kept only
// when every order holds exactly its declared number of records.
void Ngram::CheckConversion(const ArpaConversion& conversion, const std::string& arpaPath) {
    if (conversion.section < 1) throw FormatError(arpaPath, -1, 0, arpaPath + ": no n-gram section\n");
    std::ostringstream faults;
    const size_t orders = std::max(static_cast<size_t>(conversion.orders) + 1, conversion.written.size());
    for (size_t k = 1; k < orders; ++k) {
        const int declared = k <= static_cast<size_t>(conversion.orders) ? conversion.declared[k - 1] : 0;
        const int written = k < conversion.written.size() ? conversion.written[k] : 0;
        const int wrong = k < conversion.wrongLines.size() ? conversion.wrongLines[k] : 0;
        if (wrong > 0) {
            faults << arpaPath << ": " << k << "-grams: " << wrong << " lines with a wrong number of words\n";
        } else if (written != declared) {
            faults << arpaPath << ": " << k << "-grams: " << written << " records written, " << declared
                   << " declared\n";
        }
    }
    if (!faults.str().empty()) throw FormatError(arpaPath, -1, 0, faults.str());
}

}  // namespace tarnel::detail
