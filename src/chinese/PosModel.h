#ifndef TARNEL_CHINESE_POSMODEL_H
#define TARNEL_CHINESE_POSMODEL_H

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "model/Lexicon.h"
#include "model/PairWords.h"
#include "model/TagModel.h"
#include "model/TagRows.h"

namespace tarnel::detail {

// The loaded Chinese POS model: the ME model with the word section of the
// dictionary, its character section, and what is worked out from them
// once. Complete when built and only read after: the scorers of every
// thread (PosScore) share one.
class PosModel {
public:
    // Bit n set: template n of the extra ones, 13 to 19 and 23 to 26, is built. The
    // lexicon templates: 20 the word's tag in the open lexicon, 21 that tag
    // with the word's last character, 22 the lexicon tags of the words
    // before and after ("-" for none).
    typedef uint32_t TemplateSet;
    // The templates of a word's characters: 23 its first two and 24 its
    // last two (three characters or more), 25 the Chinese-name codes of its
    // first four with its length, 26 whether none, some or all are
    // foreign-name characters with its length; of the lexicon, 27 and 28
    // the tag and length of the longest lexicon word that ends or begins it.
    static const TemplateSet kShapeTemplates = 0x3Fu << 23;
    static const TemplateSet kExtraTemplates = 0x7Fu << 13 | 0xFu << 23;
    static const TemplateSet kLexiconTemplates = 7u << 20 | 3u << 27;

    // Loads the model and the dictionary, its progress and warnings on
    // progress; charType (not owned) must outlive it; lexicon is the set's
    // open lexicon (nullptr when it has none). A fault, or a model with the
    // lexicon template but no lexicon, throws a FormatError.
    PosModel(const std::string& modelPath, const std::string& dictPath, const CharType& charType,
             std::ostream& progress, std::shared_ptr<const Lexicon> lexicon = nullptr);
    PosModel(const PosModel&) = delete;
    PosModel& operator=(const PosModel&) = delete;

    const TagModel& Tags() const { return _tags; }
    const TagRows& CharRows() const { return _charRows; }
    // The parts of the model's pair feature names.
    const PairWords& Pairs() const { return _pairWords; }
    const CharType& Classes() const { return _charType; }
    // The extra templates the model knows.
    TemplateSet Extra() const { return _extra; }
    // With template 20: the lexicon, and the model's tag id of each of its
    // tags (-1: one the model lacks), which unknown words may also take;
    // nullptr and none without.
    const Lexicon* OpenLexicon() const { return _lexicon.get(); }
    const std::vector<int>& LexiconTags() const { return _lexiconTags; }
    // The id of a tag name, or -1 without a message.
    int FindTag(const std::string& name) const;

    // The prefixes of the pair templates whose words' places PairWords keeps.
    static const std::vector<std::string>& PairPrefixes();

private:
    void LoadDict(const std::string& path, std::ostream& warnings);
    static void LoadSection(std::istream& in, const std::string& path, const TagModel& tags, TagRows& rows,
                            std::ostream& warnings);
    void FindExtraTemplates();
    void TakeLexicon(const std::string& modelPath, std::shared_ptr<const Lexicon> lexicon);

    TagModel _tags;
    TagRows _charRows;
    PairWords _pairWords;
    const CharType& _charType;
    TemplateSet _extra = 0;
    std::shared_ptr<const Lexicon> _lexicon;
    std::vector<int> _lexiconTags;
};

}  // namespace tarnel::detail

#endif
