#ifndef TARNEL_MODEL_MEMODEL_H
#define TARNEL_MODEL_MEMODEL_H

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/StrFun.h"

namespace Tarnel {

class BinaryReader;
class BinaryWriter;
class LineReader;

// Orders outcome pairs by descending log probability.
bool cmp_outcome(const std::pair<std::string, double>& a, const std::pair<std::string, double>& b);

// Conditional maximum-entropy classifier: named features, named tags and
// one run of (tag, weight) parameters per feature. Loaded once, then read.
class MeModel {
public:
    typedef std::unordered_map<std::string, int, StringKeyHash> NameMap;

    MeModel();
    ~MeModel();
    MeModel(const MeModel&) = delete;
    MeModel& operator=(const MeModel&) = delete;

    // Text or binary form, chosen by the first 10 bytes.
    bool LoadModel(std::string& path);
    bool LoadMaxEntModel(std::string& path);
    bool LoadMaxEntBinaryModel(std::string& path);
    bool ConvertToBinaryModel(std::string& textPath, std::string& binaryPath);
    void SpiltLine(std::string line, std::vector<int>* numbers);

    int GetFeatureId(std::string& name);
    int GetTagId(std::string& name);
    std::string GetTag(int& id);
    int GetTagSize();

    double eval(std::vector<std::pair<int, double>>& features, int tag);
    void eval_all(std::vector<std::pair<std::string, double>>& features,
                  std::vector<std::pair<std::string, double>>& outcomes, bool sortOutcomes);
    void eval_all(std::vector<std::string>& features, std::vector<std::pair<std::string, double>>& outcomes,
                  bool sortOutcomes);
    double eval(std::vector<std::pair<std::string, double>>& features, std::string tag);
    double eval(std::vector<std::string>& features, std::string tag);

private:
    bool ReadTextSections(LineReader& lines);
    bool ReadTextParameters(LineReader& lines);
    bool ReadBinarySections(BinaryReader& in);
    bool ReadBinaryNames(BinaryReader& in, int count, bool tags);
    bool WriteBinarySections(LineReader& lines, BinaryWriter& out);
    bool CopyNames(LineReader& lines, BinaryWriter& out, int count, const char* what);
    bool CopyParameters(LineReader& lines, BinaryWriter& out, int features, int tags, int& total);
    bool CheckParameters(const std::string& path);
    void AddFeature(int id, double value, std::vector<double>& scores);
    std::vector<double>& ScoresOf(std::vector<std::pair<std::string, double>>& features);
    std::vector<double>& ScoresOf(std::vector<std::string>& features);
    std::vector<double>& ClearedScores();
    static double ShiftAndSum(std::vector<double>& scores);
    static double LogProbability(double shifted, double sum);
    static double LogProbabilityOf(std::vector<double>& scores, int tag);
    void FillOutcomes(std::vector<double>& scores, std::vector<std::pair<std::string, double>>& outcomes,
                      bool sortOutcomes);

    int _featSize;
    int _tagSize;
    int _lambdaSize;
    NameMap* _featMap;
    NameMap* _tagMap;
    std::vector<std::string>* _tagVec;
    std::vector<double>* _lambdasVec;
    std::vector<int>* _paramTagVec;
    std::vector<int>* _featParamVec;
};

}  // namespace Tarnel

#endif
