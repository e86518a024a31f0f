#ifndef TARNEL_CHINESE_POSSCORE_H
#define TARNEL_CHINESE_POSSCORE_H

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "model/MeModel.h"
#include "model/StrFun.h"

namespace Tarnel {

// Features and scores of the Chinese POS tagger, and the dictionary that
// limits the candidate tags of a word.
class PosScore {
public:
    typedef std::vector<std::pair<int, double>> FeatureList;
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;
    typedef NameTable RowIndex;
    typedef std::vector<std::vector<int>> Rows;

    explicit PosScore(CharType* charType);
    ~PosScore();
    PosScore(const PosScore&) = delete;
    PosScore& operator=(const PosScore&) = delete;

    // The twelve static feature texts of window[1] with their values; the
    // trainer builds its events with this same function.
    static void BuildFeatureTexts(CharType* charType, const std::deque<std::string>& window, FeatureTexts& texts);
    // The previous-tag feature text.
    static std::string PrevTagFeature(bool atSentenceStart, const std::string& prevTagName);

    void GenerateFeture(std::deque<std::string>& window, FeatureList& features);
    // Score of context.back() after context.front(); features is unchanged on return.
    double GetScore(FeatureList& features, std::deque<int>& context);
    // For the search: the previous-tag feature GetScore adds for a context
    // (-1 for none), and the distribution over all tags that it reads.
    int PrevTagFeatureId(const int* context, size_t size) const;
    void ScoreTags(const FeatureList& features, int prevTagFeature, TagDistribution& out) const;

    static int SplitWord(const std::string& word, std::vector<std::string>& pieces);
    static void SplitLine(const std::string& line, std::vector<std::string>& fields);
    std::string GetPos(int& tagId);
    int GetPosSize();

    bool Initialize(std::string& modelPath, std::string& dictPath);
    bool LoadDict(std::string& path);
    bool GetPossiblePos(std::string& word, std::vector<int>& tags);

private:
    bool LoadSection(std::istream& in, const std::string& path, RowIndex& index, Rows& rows);
    void ResolveTags(const std::vector<std::string>& fields, std::vector<int>& row);
    void CachePrevTagFeatures();
    int PrevTagFeatureOf(int prevTag) const;

    RowIndex _charIndex;
    Rows _charTags;
    RowIndex _wordIndex;
    Rows _wordTags;
    CharType* _charType;
    std::unique_ptr<MeModel> _model;

    // Feature id of the previous-tag text, by previous tag id + 1 (slot 0 is
    // the sentence start), and for an id outside the model.
    std::vector<int> _prevTagFeatureIds;
    int _outsidePrevTagFeatureId;
    FeatureTexts _texts;
    std::vector<int> _ids;
    std::vector<std::string> _pieces;
};

}  // namespace Tarnel

#endif
