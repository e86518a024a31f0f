#ifndef TARNEL_ENGLISH_ENGPOSSCORE_H
#define TARNEL_ENGLISH_ENGPOSSCORE_H

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/MeModel.h"
#include "model/StrFun.h"

namespace Tarnel {

// English POS scorer: affix, shape and window features of a token, the
// previous-tag feature, and the dictionary that limits candidate tags.
class EngPosScore {
public:
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;

    EngPosScore();
    ~EngPosScore();
    EngPosScore(const EngPosScore&) = delete;
    EngPosScore& operator=(const EngPosScore&) = delete;

    bool Initialize(std::string& modelPath, std::string& dictPath);
    bool LoadDict(std::string& path);
    bool GetPossiblePos(std::string& word, std::vector<int>& tags);
    void GenerateFeture(std::deque<std::string>& window, std::vector<std::pair<int, double>>& features);
    double GetScore(std::vector<std::pair<int, double>>& features, std::deque<int>& context);
    // For the search: the previous-tag feature GetScore adds for a context
    // (-1 for none), and the distribution over all tags that it reads.
    int PrevTagFeatureId(const int* context, size_t size) const;
    void ScoreTags(const std::vector<std::pair<int, double>>& features, int prevTagFeature,
                   TagDistribution& out) const;
    void SplitLine(std::string& line, std::vector<std::string>& fields);
    std::string GetPos(int& tagId);
    int GetPosSize();

    // The static feature texts of window[1] with their values, in template
    // order; reuses the strings already in texts.
    static void BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts);
    // "0/" + the previous tag's name (empty before the first token).
    static std::string PrevTagFeature(const std::string& prevTagName);

private:
    void CachePrevTagFeatures();
    int PrevTagFeatureOf(int first, bool secondStartsSentence) const;
    void AddDictLine(std::string& line, std::vector<std::string>& fields);

    NameTable* _wordIndex;
    std::vector<std::vector<int>>* _wordTags;
    MeModel* _model;
    // Scratch texts of GenerateFeture, kept to reuse their storage.
    FeatureTexts _texts;
    std::vector<int> _ids;
    // Feature ids of the previous-tag texts, resolved once after loading:
    // per tag id, for a context that starts the sentence, and for an
    // unnamed previous tag.
    std::vector<int> _prevTagFeatureIds;
    int _sentenceStartFeatureId;
    int _unnamedPrevFeatureId;
};

}  // namespace Tarnel

#endif
