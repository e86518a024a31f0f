#ifndef TARNEL_MODEL_MEMODEL_H
#define TARNEL_MODEL_MEMODEL_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/HugePageAllocator.h"
#include "model/NameTable.h"

namespace tarnel::detail {

class BinaryReader;
class BinaryWriter;
class LineReader;

// Conditional maximum-entropy classifier: named features, named tags and
// one run of (tag, weight) parameters per feature. Loaded once, then read.
class MeModel {
public:
    typedef NameTable NameMap;

    MeModel();
    ~MeModel();
    MeModel(const MeModel&) = delete;
    MeModel& operator=(const MeModel&) = delete;

    // Text or binary form, chosen by the first 10 bytes. A fault throws a FormatError.
    void LoadModel(const std::string& path);
    void LoadMaxEntModel(const std::string& path);
    void LoadMaxEntBinaryModel(const std::string& path);
    // Throws a FormatError when the text model is faulty, a WriteError when
    // the binary one cannot be written; no binary file is left then.
    void ConvertToBinaryModel(const std::string& textPath, const std::string& binaryPath);
    // The integers of line up to its first token that is not one.
    static void SplitNumbers(const std::string& line, std::vector<int>& numbers);

    int GetFeatureId(const std::string& name) const;
    // -1 when the model has no tag of that name.
    int GetTagId(const std::string& name) const;
    // The lines a loader prints for a tag name its model does not know.
    static std::string UnknownTagNote(const std::string& name);
    const std::string& GetTag(int id) const;
    int GetTagSize() const;
    // Whether some feature name starts with number + "/"; the scorers build
    // the texts of a template only when their model knows it. Numbers from 0
    // to 63 are recorded.
    bool KnowsTemplate(int number) const;

    // What the searches read. A loaded model is shared by threads, so the
    // scratch room of a query is the caller's.
    int GetFeatureId(const char* name, size_t length) const;
    // sums = one zero per tag, then value times the weights of every listed
    // feature added in list order.
    void SumWeights(const std::pair<int, double>* features, size_t count, std::vector<double>& sums) const;
    // Adds value times the weights of one feature; an id outside the model adds nothing.
    void AddWeights(int feature, double value, std::vector<double>& sums) const;
    // GetFeatureId of many names, their memory waits overlapped; hashes is scratch.
    void GetFeatureIds(const NameTable::NameView* names, size_t count, int* ids, std::vector<uint32_t>& hashes) const;
    void GetFeatureIds(const std::vector<std::pair<std::string, double>>& texts, std::vector<int>& ids,
                       std::vector<uint32_t>& hashes) const;
    // The parameter arrays as a scorer's hot loop reads them: Add adds what
    // AddWeights adds, inline.
    struct WeightView {
        const int* ranges;
        size_t features;
        const int* tags;
        const double* weights;

        void Add(int feature, double value, double* sums) const {
            if (feature < 0 || static_cast<size_t>(feature) >= features) return;
            for (int k = ranges[feature], end = ranges[feature + 1]; k < end; ++k) sums[tags[k]] += weights[k] * value;
        }
        void Prefetch(int feature) const {
            if (feature >= 0 && static_cast<size_t>(feature) < features) __builtin_prefetch(ranges + feature);
        }
    };
    WeightView Weights() const;
    const NameTable& FeatureNames() const { return *_featMap; }
    // value times the weights of feature into row[tag] for every tag, 0.0
    // for a tag without one, so that adding the row adds what AddWeights
    // adds (a sum never being -0.0, adding 0.0 leaves it as it is). False
    // when the model has other than width tags or more than 64, or a tag
    // repeats in the feature's list, where the row would change the order of
    // the sums.
    bool ScaledRow(int feature, double value, double* row, size_t width) const;
    // Starts fetching the weights of the features, for SumWeights soon after.
    void PrefetchWeights(const std::pair<int, double>* features, size_t count) const;

private:
    void ReadTextSections(LineReader& lines);
    void ReadTextParameters(LineReader& lines);
    void ReadBinarySections(BinaryReader& in);
    void ReadBinaryNames(BinaryReader& in, int count, bool tags);
    void WriteBinarySections(LineReader& lines, BinaryWriter& out);
    void CopyNames(LineReader& lines, BinaryWriter& out, int count, const char* what);
    void CopyParameters(LineReader& lines, BinaryWriter& out, int features, int tags, int& total);
    void CheckParameters(const std::string& path) const;
    // scores[tag] += weight * value over parameters first .. end - 1.
    void AddParameters(int first, int end, double value, double* scores) const;

    // Records the template number that a feature name starts with.
    void NoteTemplate(const char* name, size_t length) {
        int number = 0;
        size_t i = 0;
        for (; i < length && i < 2 && name[i] >= '0' && name[i] <= '9'; ++i) number = number * 10 + (name[i] - '0');
        if (i > 0 && i < length && name[i] == '/' && number < 64) _templates |= uint64_t(1) << number;
    }

    int _featSize;
    int _tagSize;
    int _lambdaSize;
    std::unique_ptr<NameMap> _featMap;
    std::unique_ptr<NameMap> _tagMap;
    std::unique_ptr<std::vector<std::string>> _tagVec;
    std::unique_ptr<HugePageVector<double>> _lambdasVec;
    std::unique_ptr<HugePageVector<int>> _paramTagVec;
    std::unique_ptr<HugePageVector<int>> _featParamVec;
    uint64_t _templates;
};

}  // namespace tarnel::detail

#endif
