#ifndef TARNEL_CHINESE_SEGSCORE_H
#define TARNEL_CHINESE_SEGSCORE_H

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/LexiconMarks.h"
#include "chinese/SegModel.h"
#include "model/BigramGrid.h"
#include "model/Lexicon.h"
#include "model/MeModel.h"
#include "model/TagDistribution.h"

namespace tarnel::detail {

// The two scores of the segmentation search over a loaded SegModel: the
// tag distribution of a character in its window (ME model) and the LM score
// of a character/tag token after the previous one (bigram model). One per
// thread: it holds only that thread's caches and scratch room.
class SegScore {
public:
    typedef std::vector<std::pair<std::string, double>> NamedValues;
    typedef SegModel::TemplateSet TemplateSet;
    static const TemplateSet kExtraTemplates = SegModel::kExtraTemplates;
    static const TemplateSet kLexiconTemplates = SegModel::kLexiconTemplates;

    // model must outlive the scorer.
    explicit SegScore(const SegModel& model);
    ~SegScore();
    SegScore(const SegScore&) = delete;
    SegScore& operator=(const SegScore&) = delete;

    const SegModel& Model() const { return _model; }
    // A user's likely words, marked as the lexicon's are; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words) { _userLexicon = words; }

    // The ten window features with their values; the trainer builds its
    // events with this same function.
    static void BuildFeatures(const CharType* charType, const std::string& prev, const std::string& cur,
                              const std::string& next, NamedValues& features);
    // The same ten, then the extra templates asked for, over five
    // characters; mark is the lexicon's of the middle one (nullptr: none).
    static void BuildFeatures(const CharType* charType, const std::string* window5, TemplateSet extra,
                              NamedValues& features, const LexiconMarks::Mark* mark = nullptr);

    // Marks the lexicon's words in the sentence whose characters MeScores
    // then scores; nothing without lexicon templates.
    void NoteSentence(const std::vector<std::string>& chars);
    // The marks of the last NoteSentence; meaningful with an open lexicon.
    const LexiconMarks& Marks() const { return _marks; }

    // The ME log10 probabilities of characters first .. last - 1 of a
    // sentence in their windows of previous, current and next character
    // (BuildFeatures): scores[(i - first) * tags + t] for character i and
    // tag id t. What depends on one character alone is looked up once per
    // character.
    void MeScores(const std::vector<std::string>& chars, size_t first, size_t last, std::vector<double>& scores);
    // The LM score (log10, an unknown token charged) of every cell asked of
    // the grids of (previous, current) tokens, looked up together:
    // scores[g * BigramGrid::kCells + cell]; a cell not asked keeps what it held.
    void GetScores(const std::vector<BigramGrid>& grids, std::vector<double>& scores) const;

private:
    typedef SegModel::WeightRow WeightRow;
    static const size_t kRowTags = SegModel::kRowTags;
    // The row of a feature the model lacks.
    static constexpr WeightRow kNoRow = {-1, false, {}};
    // Feature slot slot of the block takes row's id, and its weights when dense.
    void UseRow(const WeightRow& row, size_t slot);
    // What the features take from one character (or pad): its templates 1
    // to 3, its four class codes and its bytes packed for the pair
    // templates' names (length: its byte count).
    struct CharFeatures {
        WeightRow unigram[3];
        int punc;
        int charType;
        int cName;
        int fName;
        uint64_t bytes;
        size_t length;
    };

    // The cached features of a character, or those of another string worked out into room.
    const CharFeatures& FeaturesOf(const std::string& ch, CharFeatures& room);
    void LookUpFeatures(const std::string& ch, CharFeatures& features);
    void GatherFeatures(const std::vector<std::string>& chars, size_t begin, size_t end);
    // The name key of template prefix over characters a and b (window
    // positions), or its text into the slow list when it is too long to pack.
    struct PairPrefix {
        const char* text;
        uint64_t bytes;
        size_t length;
    };
    static const PairPrefix kPrefix4, kPrefix5, kPrefix6, kPrefix11, kPrefix12;
    void AddPairFeature(size_t feature, const PairPrefix& prefix, size_t a, size_t b);
    void FindPairFeatures(const MeModel::WeightView& weights);
    // The id of a class-code template into id, its row (or nullptr) into row.
    void CodeFeature(int number, const int* codes, int count, int& id, const double*& row);
    int LookUpCode(int number, const int* codes, int count);

    const SegModel& _model;
    const Lexicon* _userLexicon = nullptr;
    LexiconMarks _marks;

    // Per character slot, then the two pads: where in _seenFeatures its
    // features are, -1 before it is met. The features of the characters met
    // take room only for them, and never move.
    std::vector<int> _charFeatures;
    std::deque<CharFeatures> _seenFeatures;
    // Ids of the class-code templates 7 to 10 by their three digits.
    std::vector<WeightRow> _codeFeatures;
    // One block of characters: the feature ids of each, kFeatureCount then
    // _extraCount, in the order of BuildFeatures.
    std::vector<int> _blockIds;
    // Their rows where they have one, nullptr elsewhere.
    std::vector<const double*> _blockRows;
    // The pair features with packed names: where, their keys and hashes.
    struct PackedFeature {
        size_t feature;
        uint64_t key;
        uint32_t hash;
    };
    std::vector<PackedFeature> _packedFeatures;
    // The pair features whose names are too long to pack: where, and their texts.
    std::vector<size_t> _slowFeatures;
    std::vector<std::string> _slowTexts;
    // The characters of the block with two before and two after, their
    // features, and room for those of strings that are not cached.
    std::vector<const std::string*> _windowTexts;
    std::vector<const CharFeatures*> _window;
    std::vector<CharFeatures> _windowFeatures;
    std::vector<double> _sums;
    TagDistribution _distribution;
    std::string _text;
};

}  // namespace tarnel::detail

#endif
