/*
 * Loads a maximum-entropy model from either of its file forms, translates between names and ids,
 * and checks the loaded parameters. LoadModel picks a loader by the kind of file; both loaders
 * fill the same name tables and parameter arrays and end with CheckParameters. The const lookups
 * then answer from that state without changing it, so loading has to come before any query.
 */
#include "model/MeModel.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "model/Common.h"
#include "util/FormatError.h"
#include "util/StrFun.h"

namespace tarnel::detail {

MeModel::MeModel()
    : _featSize(0),
      _tagSize(0),
      _lambdaSize(0),
      _featMap(std::make_unique<NameMap>()),
      _tagMap(std::make_unique<NameMap>()),
      _tagVec(std::make_unique<std::vector<std::string>>()),
      _lambdasVec(std::make_unique<HugePageVector<double>>()),
      _paramTagVec(std::make_unique<HugePageVector<int>>()),
      _featParamVec(std::make_unique<HugePageVector<int>>()),
      _templates(0) {}

MeModel::~MeModel() = default;

void MeModel::LoadModel(const std::string& path) {
    bool opened = false;
    const bool binary = IsBinaryModelFile(path, opened);
    if (!opened) throw FormatError(path, -1, 0, "\nCan not open the ME model File: " + path + "\n");
    if (binary) {
        LoadMaxEntBinaryModel(path);
    } else {
        LoadMaxEntModel(path);
    }
}

// The range test comes first because shifting a 64-bit value by a negative number or by 64 and
// more is undefined. A feature name "12/ab" sets bit 12 in NoteTemplate, so KnowsTemplate(12) is
// true from then on.
bool MeModel::KnowsTemplate(int number) const {
    return number >= 0 && number < 64 && (_templates >> number & 1) != 0;
}

void MeModel::SplitNumbers(const std::string& line, std::vector<int>& numbers) {
    numbers.clear();
    const char* p = line.c_str();
    for (;;) {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == '\0') return;
        // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
        // cut the line short.
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        // A token counts only if the number reaches the next space or the end: "2 5 7x" yields 2
        // and 5, because strtol stops at the x.
        const bool wholeToken = end != p && (*end == '\0' || std::isspace(static_cast<unsigned char>(*end)));
        if (!wholeToken || errno == ERANGE || value > INT_MAX || value < INT_MIN) return;
        numbers.push_back(static_cast<int>(value));
        p = end;
    }
}

int MeModel::GetFeatureId(const std::string& name) const { return _featMap->Find(name, -1); }

int MeModel::GetTagId(const std::string& name) const { return _tagMap->Find(name, -1); }

std::string MeModel::UnknownTagNote(const std::string& name) {
    static const std::string kRule = "####################################\n";
    return kRule + "There is no tag named: " + name + "\n" + kRule;
}

const std::string& MeModel::GetTag(int id) const {
    // Static, so the reference returned for an id out of range stays valid after the call.
    static const std::string kNone;
    if (id < 0 || id >= _tagSize || static_cast<size_t>(id) >= _tagVec->size()) return kNone;
    return (*_tagVec)[id];
}

int MeModel::GetTagSize() const { return _tagSize; }

// Evaluation indexes the parameter arrays without checks, so a model whose
// parameter lists disagree with its counts is refused at load time.
void MeModel::CheckParameters(const std::string& path) const {
    const size_t declared = static_cast<size_t>(_lambdaSize);
    // The last offset is the total length of all lists. Both readers size the array to features +
    // 1, so back() exists even for a model without features.
    const size_t listed = static_cast<size_t>(_featParamVec->back());
    if (listed != declared || _paramTagVec->size() != declared || _lambdasVec->size() != declared) {
        throw FormatError(path, -1, 0,
                          path + ": the parameter lists hold " + std::to_string(listed) + " parameters with " +
                              std::to_string(_paramTagVec->size()) + " tag ids, but " +
                              std::to_string(_lambdaSize) + " weights are declared\n");
    }
    // Tag ids index the caller's sums directly and are shift counts in ScaledRow, so each must lie
    // below _tagSize.
    for (int tag : *_paramTagVec) {
        if (tag < 0 || tag >= _tagSize) {
            throw FormatError(path, -1, 0,
                              path + ": parameter tag id " + std::to_string(tag) + " outside 0 to " +
                                  std::to_string(_tagSize - 1) + "\n");
        }
    }
}

}  // namespace tarnel::detail
