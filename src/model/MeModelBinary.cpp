#include <algorithm>
#include <climits>
#include <cstdlib>

#include "model/Common.h"
#include "model/MeModel.h"
#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/FormatError.h"
#include "util/LineReader.h"

namespace tarnel::detail {

namespace {

const int32_t kMaxNameLength = 256;
const size_t kMaxTextLineLength = 254;
// Every name record starts with its 4-byte length, every id is 4 bytes, every weight 8.
const size_t kMinNameRecord = 4;
const size_t kIdBytes = 4;
const size_t kWeightBytes = 8;
// Room reserved per name before the names are read.
const size_t kTypicalNameLength = 8;
// Names whose slots are fetched ahead of their insertion.
const int kInsertAhead = 16;

}  // namespace

void MeModel::LoadMaxEntBinaryModel(const std::string& path) {
    BinaryReader in;
    if (!in.Open(path)) throw FormatError(path, -1, 0, "Can not open the Model File: " + path + "\n");
    ReadBinarySections(in);
    CheckParameters(path);
}

void MeModel::ReadBinarySections(BinaryReader& in) {
    int32_t count = 0;
    in.Skip(kHeaderLength, "marker");
    in.ReadCount(count, kMinNameRecord, "features");
    _featSize = count;
    ReadBinaryNames(in, _featSize, false);
    in.ReadCount(count, kMinNameRecord, "tags");
    _tagSize = count;
    ReadBinaryNames(in, _tagSize, true);
    _featParamVec->assign(static_cast<size_t>(_featSize) + 1, 0);
    // Room for as many ids as the rest of the file could hold; pages never
    // written cost nothing, and the list is not copied as it grows.
    _paramTagVec->reserve(in.Remaining() / kIdBytes);
    for (int f = 0; f < _featSize; ++f) {
        in.ReadCount(count, kIdBytes, "parameter list");
        (*_featParamVec)[f + 1] = (*_featParamVec)[f] + count;
        int32_t tag = 0;
        for (int32_t k = 0; k < count; ++k) {
            in.ReadInt32(tag, "parameter list");
            _paramTagVec->push_back(tag);
        }
    }
    in.ReadCount(count, kWeightBytes, "weights");
    _lambdaSize = count;
    _lambdasVec->resize(static_cast<size_t>(count));
    in.ReadDoubles(_lambdasVec->size(), _lambdasVec->data(), "weights");
}

// Names go in through a short queue: each name's slot is fetched while the
// names before it are inserted, in file order, so the first of two equal
// names keeps its id.
void MeModel::ReadBinaryNames(BinaryReader& in, int count, bool tags) {
    const char* what = tags ? "tag name" : "feature name";
    NameMap& names = tags ? *_tagMap : *_featMap;
    names.Reserve(static_cast<size_t>(count), static_cast<size_t>(count) * kTypicalNameLength);
    if (tags) _tagVec->reserve(static_cast<size_t>(count));
    NameTable::Entry queue[kInsertAhead];
    int32_t length = 0;
    const char* name = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i >= kInsertAhead) names.InsertEntry(queue[i % kInsertAhead], i - kInsertAhead);
        in.ReadLength(length, kMaxNameLength, what);
        in.ReadView(static_cast<size_t>(length), name, what);
        NameTable::Entry& entry = queue[i % kInsertAhead];
        if (!names.MakeEntry(name, static_cast<size_t>(length), entry)) in.Fail("too many names");
        names.Prefetch(entry.hash);
        if (tags) {
            _tagVec->emplace_back(name, static_cast<size_t>(length));
        } else {
            NoteTemplate(name, static_cast<size_t>(length));
        }
    }
    for (int id = std::max(0, count - kInsertAhead); id < count; ++id) names.InsertEntry(queue[id % kInsertAhead], id);
}

void MeModel::ConvertToBinaryModel(const std::string& textPath, const std::string& binaryPath) {
    LineReader lines;
    if (!lines.Open(textPath, kMaxTextLineLength)) {
        throw FormatError(textPath, -1, 0, "Can not open the Model File: " + textPath + "\n");
    }
    BinaryWriter out;
    out.Create(binaryPath);
    WriteBinarySections(lines, out);
    out.Finish();
}

void MeModel::WriteBinarySections(LineReader& lines, BinaryWriter& out) {
    std::string line;
    int features = 0;
    int tags = 0;
    int weights = 0;
    int listed = 0;
    out.WriteBytes(kModelHeader);
    lines.NextRequired(line, "the first line");
    lines.NextCount(features, "features");
    out.WriteInt32(features);
    CopyNames(lines, out, features, "feature names");
    lines.NextCount(tags, "tags");
    out.WriteInt32(tags);
    CopyNames(lines, out, tags, "tag names");
    CopyParameters(lines, out, features, tags, listed);
    lines.NextCount(weights, "weights");
    if (weights != listed) {
        lines.Fail(std::to_string(weights) + " weights declared, the parameter lists hold " + std::to_string(listed));
    }
    out.WriteInt32(weights);
    for (int k = 0; k < weights; ++k) {
        lines.NextRequired(line, "weights");
        out.WriteDouble(std::strtod(line.c_str(), nullptr));
    }
}

void MeModel::CopyNames(LineReader& lines, BinaryWriter& out, int count, const char* what) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        lines.NextRequired(line, what);
        out.WriteInt32(static_cast<int32_t>(line.size()));
        out.WriteBytes(line);
    }
}

// The binary reader takes the first number of a list as its length, so every
// list must hold exactly that many tag ids, each naming a tag.
void MeModel::CopyParameters(LineReader& lines, BinaryWriter& out, int features, int tags, int& total) {
    std::string line;
    std::vector<int> numbers;
    total = 0;
    for (int f = 0; f < features; ++f) {
        lines.NextRequired(line, "parameter lists");
        SplitNumbers(line, numbers);
        if (numbers.empty()) numbers.push_back(0);
        const int count = numbers[0];
        if (count < 0 || static_cast<size_t>(count) != numbers.size() - 1) {
            lines.Fail("parameter list of " + std::to_string(count) + " holds " + std::to_string(numbers.size() - 1) +
                       " tag ids");
        }
        for (size_t k = 1; k < numbers.size(); ++k) {
            if (numbers[k] < 0 || numbers[k] >= tags) {
                lines.Fail("tag id " + std::to_string(numbers[k]) + " outside 0 to " + std::to_string(tags - 1));
            }
        }
        if (count > INT_MAX - total) lines.Fail("parameter lists hold more than " + std::to_string(INT_MAX) + " ids");
        for (int n : numbers) out.WriteInt32(n);
        total += count;
    }
}

}  // namespace tarnel::detail
