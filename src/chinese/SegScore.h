#ifndef TARNEL_CHINESE_SEGSCORE_H
#define TARNEL_CHINESE_SEGSCORE_H

#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/LexiconMarks.h"
#include "model/BigramGrid.h"
#include "model/Lexicon.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "model/TagDistribution.h"

namespace tarnel::detail {

// The two scores of the segmentation search: the tag distribution of a
// character in its window (ME model) and the LM score of a character/tag
// token after the previous one (bigram model).
class SegScore {
public:
    typedef std::vector<std::pair<std::string, double>> NamedValues;

    explicit SegScore(const CharType* charType);
    // A scorer of its own (scratch room, caches) over the models that loaded
    // has loaded, which both then share: one per thread.
    SegScore(const SegScore& loaded, const CharType* charType);
    ~SegScore();
    SegScore(const SegScore&) = delete;
    SegScore& operator=(const SegScore&) = delete;

    // Loads both models, its progress on progress; lexicon is the set's
    // open lexicon (nullptr when it has none). A faulty file, an ME model
    // that lacks some of the tags B, E, M and S, or one with lexicon
    // templates but no lexicon throws a FormatError.
    void Initialize(const std::string& lmPath, const std::string& mePath, std::ostream& progress,
                    std::shared_ptr<const Lexicon> lexicon = nullptr);
    // A user's likely words, marked as the lexicon's are; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words) { _userLexicon = words; }
    bool UsesLexicon() const { return _lexicon != nullptr; }

    // Bit n set: template n of the extra ones, 11 (C-2 C-1) and 12 (C1 C2),
    // is built. The lexicon templates 13, 14 and 15 give the length (5 for
    // 5 or more) of the longest lexicon word that begins, ends or holds
    // inside the character; 16 the three together.
    typedef uint32_t TemplateSet;
    static const TemplateSet kExtraTemplates = 3u << 11;
    static const TemplateSet kLexiconTemplates = 15u << 13;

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

    // The ME log10 probabilities of characters first .. last - 1 of a
    // sentence in their windows of previous, current and next character
    // (BuildFeatures): scores[(i - first) * tags + t] for character i and
    // tag id t. What depends on one character alone is looked up once per
    // character.
    void MeScores(const std::vector<std::string>& chars, size_t first, size_t last, std::vector<double>& scores);
    // The LM score (log10, an unknown token charged) of every cell asked of
    // the grids of (previous, current) tokens, looked up together:
    // scores[g * BigramGrid::kCells + cell]; a cell not asked keeps what it held.
    void GetScores(const std::vector<BigramGrid>& grids, std::vector<double>& scores);

    int GetWordIndex(const std::string& token) const;
    int GetTagIndex(const std::string& tag) const;
    int GetTagCount() const;
    // The ids of the segmentation tags, found at load; -1 for one the model lacks.
    struct SegTags {
        int b = -1;
        int e = -1;
        int m = -1;
        int s = -1;
    };
    const SegTags& Tags() const { return _tags; }
    int GetSenBIndex() const;
    int GetSenEIndex() const;

private:
    // The id of a feature and, where the model allows (MeModel::ScaledRow),
    // its weights times its value by tag, added with no lookup.
    static const size_t kRowTags = 4;
    struct WeightRow {
        int id;
        bool dense;
        double weights[kRowTags];
    };
    void MakeRow(int id, double value, WeightRow& row) const;
    // The row of a feature the model lacks.
    static constexpr WeightRow kNoRow = {-1, false, {}};
    void MakeLexiconRows(const MeModel& model);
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

    // Throws, naming each, when the ME model at mePath lacks segmentation tags.
    void FindTags(const std::string& mePath);

    // Loaded once and then only read, shared by the scorers of all threads.
    int _unkIndex;
    std::shared_ptr<const Vocab> _vocab;
    std::shared_ptr<const Ngram> _ngram;
    std::shared_ptr<const MeModel> _meModel;
    SegTags _tags;
    const CharType* _charType;
    // The extra templates the model knows, found once at load, and how many.
    TemplateSet _extra = 0;
    size_t _extraCount = 0;
    // The lexicon templates' features (and rows) by length 2 to 5; template
    // 16's by its three lengths (0, or 2 to 5 each).
    static const size_t kLexiconTemplateCount = 3;
    static const size_t kLexiconLengths = 4;
    WeightRow _lexiconRows[kLexiconTemplateCount][kLexiconLengths] = {};
    std::vector<WeightRow> _tripleRows;
    std::shared_ptr<const Lexicon> _lexicon;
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
