#ifndef TARNEL_PIPELINE_MODELSETIMPL_H
#define TARNEL_PIPELINE_MODELSETIMPL_H

#include <memory>
#include <ostream>
#include <mutex>
#include <string>

#include "chinese/CharType.h"
#include "chinese/PosScore.h"
#include "chinese/SegScore.h"
#include "english/EngPosScore.h"
#include "english/EngToken.h"
#include "pipeline/SubWordLexicon.h"
#include "tarnel/ModelSet.h"
#include "util/HantTable.h"

namespace tarnel {

// The loaded models of a set, const once loaded. Each scorer here is only a
// loader and a source of shared models: the analysers build their own
// scorers over them.
class ModelSet::Impl {
public:
    // Loads parts from directory, which ends in '/', showing the progress
    // texts on progress. A faulty or missing file throws a FormatError.
    void Load(const std::string& directory, const ModelParts& parts, std::ostream& progress);

    std::string directory;
    ModelParts parts;
    std::unique_ptr<const tarnel::detail::CharType> charType;
    std::unique_ptr<const tarnel::detail::SegScore> segScore;
    std::unique_ptr<const tarnel::detail::PosScore> posScore;
    std::unique_ptr<const tarnel::detail::EngToken> engToken;
    std::unique_ptr<const tarnel::detail::EngPosScore> engPosScore;
    // Traditional to simplified; nullptr when the set has no table (it is optional).
    std::unique_ptr<const tarnel::detail::HantTable> hant;
    // The open lexicon that models with lexicon templates take features
    // from; nullptr when the set has none (it is optional).
    std::shared_ptr<const tarnel::detail::Lexicon> lexicon;

    // The lexicon of the search granularity in encoding, read from the
    // set's dictionary when first asked for (by any thread). nullptr, with
    // error filled, when the dictionary cannot be read.
    const tarnel::detail::SubWordLexicon* SubWords(Encoding encoding, LoadError& error) const;

private:
    struct SubWordLexicons {
        std::once_flag once;
        std::unique_ptr<tarnel::detail::SubWordLexicon> gbk;
        std::unique_ptr<tarnel::detail::SubWordLexicon> utf8;
        LoadError error;
    };
    mutable SubWordLexicons _subWords;

    void LoadChinese(std::ostream& progress);
    void LoadEnglish(std::ostream& progress);
    void LoadHant();
    void LoadLexicon();
};

}  // namespace tarnel

#endif
