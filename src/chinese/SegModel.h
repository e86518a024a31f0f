#ifndef TARNEL_CHINESE_SEGMODEL_H
#define TARNEL_CHINESE_SEGMODEL_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/LexiconMarks.h"
#include "model/Lexicon.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"

namespace tarnel::detail {

// The loaded models of segmentation: the ME tag model of a character in its
// window, the character/tag bigram LM, and what is worked out from them
// once. Complete when built and only read after: the scorers of every
// thread (SegScore) share one.
class SegModel {
public:
    // Bit n set: template n of the extra ones, 11 (C-2 C-1) and 12 (C1 C2),
    // is built. The lexicon templates 13, 14 and 15 give the length (5 for
    // 5 or more) of the longest lexicon word that begins, ends or holds
    // inside the character; 16 the three together.
    typedef uint32_t TemplateSet;
    static const TemplateSet kExtraTemplates = 3u << 11;
    static const TemplateSet kLexiconTemplates = 15u << 13;
    static const int kFirstLexiconTemplate = 13;
    static const size_t kLexiconTemplateCount = 3;
    // Lengths 2 to 5 of the lexicon templates.
    static const size_t kLexiconLengths = 4;
    static const size_t kLongestBucket = 5;

    // Loads both models, its progress on progress; charType (not owned)
    // must outlive it; lexicon is the set's open lexicon (nullptr when it
    // has none). A faulty file, an ME model that lacks some of the tags B,
    // E, M and S, or one with lexicon templates but no lexicon throws a
    // FormatError.
    SegModel(const std::string& lmPath, const std::string& mePath, const CharType& charType,
             std::ostream& progress, std::shared_ptr<const Lexicon> lexicon = nullptr);
    SegModel(const SegModel&) = delete;
    SegModel& operator=(const SegModel&) = delete;

    // The ids of the segmentation tags.
    struct SegTags {
        int b = -1;
        int e = -1;
        int m = -1;
        int s = -1;
    };
    const SegTags& Tags() const { return _tags; }
    int GetWordIndex(const std::string& token) const;
    int GetTagIndex(const std::string& tag) const { return _me.GetTagId(tag); }
    int GetTagCount() const { return _me.GetTagSize(); }
    int GetSenBIndex() const { return Vocab::kBeginIndex; }
    int GetSenEIndex() const { return Vocab::kEndIndex; }
    int UnknownIndex() const { return Vocab::kUnknownIndex; }

    const CharType& Classes() const { return _charType; }
    const MeModel& Me() const { return _me; }
    const Ngram& Lm() const { return _ngram; }
    // The extra templates the model knows, and how many.
    TemplateSet Extra() const { return _extra; }
    size_t ExtraCount() const { return _extraCount; }
    // The lexicon of the lexicon templates; nullptr for a model without them.
    const Lexicon* OpenLexicon() const { return _lexicon.get(); }

    // The id of a feature and, where the model allows (MeModel::ScaledRow),
    // its weights times its value by tag, added with no lookup.
    static const size_t kRowTags = 4;
    struct WeightRow {
        int id;
        bool dense;
        double weights[kRowTags];
    };
    void MakeRow(int id, double value, WeightRow& row) const;
    // The row of lexicon template kFirstLexiconTemplate + t for a word of
    // length 2 to 5, and template 16's for the three lengths of a mark.
    const WeightRow& LexiconRow(size_t t, size_t length) const { return _lexiconRows[t][length - 2]; }
    const WeightRow& TripleRow(const LexiconMarks::Mark& mark) const;

    // The lexicon mark of a character by template kFirstLexiconTemplate + t,
    // and its length bucket.
    static uint8_t MarkOf(const LexiconMarks::Mark& mark, size_t t) {
        return t == 0 ? mark.begin : t == 1 ? mark.end : mark.inside;
    }
    static size_t Bucket(size_t length) { return length < kLongestBucket ? length : kLongestBucket; }
    // The feature texts of the lexicon templates.
    static std::string LexiconFeature(size_t t, size_t length);
    static std::string TripleFeature(const LexiconMarks::Mark& mark);

private:
    void FindExtraTemplates();
    void MakeLexiconRows();
    // Throws, naming each, when the ME model at mePath lacks segmentation tags.
    void FindTags(const std::string& mePath);

    Vocab _vocab;
    Ngram _ngram;
    MeModel _me;
    const CharType& _charType;
    SegTags _tags;
    TemplateSet _extra = 0;
    size_t _extraCount = 0;
    std::shared_ptr<const Lexicon> _lexicon;
    WeightRow _lexiconRows[kLexiconTemplateCount][kLexiconLengths] = {};
    // By TripleIndex of a mark.
    std::vector<WeightRow> _tripleRows;
};

}  // namespace tarnel::detail

#endif
