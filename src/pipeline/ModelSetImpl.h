#ifndef TARNEL_PIPELINE_MODELSETIMPL_H
#define TARNEL_PIPELINE_MODELSETIMPL_H

#include <memory>
#include <ostream>
#include <string>

#include "chinese/CharType.h"
#include "chinese/PosModel.h"
#include "chinese/SegModel.h"
#include "english/EngPosModel.h"
#include "english/EngToken.h"
#include "pipeline/SentenceSplitter.h"
#include "pipeline/SubWordLexicon.h"
#include "tarnel/Keywords.h"
#include "tarnel/ModelSet.h"
#include "util/HantTable.h"

namespace tarnel {

// The loaded models of a set, complete once Load returns and only read
// after: the analysers of every thread build their own scorers over them.
class ModelSet::Impl {
public:
    // Loads parts from directory, which ends in '/', showing the progress
    // texts on progress. A faulty or missing file throws a FormatError; a
    // search lexicon that cannot be read is kept as its error, which the
    // search granularity reports.
    void Load(const std::string& directory, const ModelParts& parts, std::ostream& progress);

    std::string directory;
    ModelParts parts;
    std::unique_ptr<const tarnel::detail::CharType> charType;
    // The open lexicon that models with lexicon templates take features
    // from; nullptr when the set has none (it is optional).
    std::shared_ptr<const tarnel::detail::Lexicon> lexicon;
    std::unique_ptr<const tarnel::detail::SegModel> segModel;
    std::unique_ptr<const tarnel::detail::PosModel> posModel;
    std::unique_ptr<const tarnel::detail::EngToken> engToken;
    std::unique_ptr<const tarnel::detail::EngPosModel> engPosModel;
    // Traditional to simplified; nullptr when the set has no table (it is optional).
    std::unique_ptr<const tarnel::detail::HantTable> hant;
    // The sentences of documents, with the English abbreviations of the
    // tokenizer or of sentenceLists (the same file, read for the splitter
    // of a set without the tokenizer); always there.
    std::unique_ptr<const tarnel::detail::EngToken> sentenceLists;
    std::unique_ptr<const tarnel::detail::SentenceSplitter> sentences;
    // nullptr when the set was loaded without it or has none (it is optional).
    std::shared_ptr<const tarnel::KeywordTable> keywords;

    // The lexicon of the search granularity in encoding. Throws LoadFailure
    // when the set was loaded without it or its dictionary could not be read.
    const tarnel::detail::SubWordLexicon& SubWords(Encoding encoding) const;

private:
    void LoadChinese(std::ostream& progress);
    void LoadEnglish(std::ostream& progress);
    void LoadHant();
    void LoadLexicon();
    void LoadSubWords();
    void LoadSentences();
    void LoadKeywords();

    std::unique_ptr<const tarnel::detail::SubWordLexicon> _subWordsGbk;
    std::unique_ptr<const tarnel::detail::SubWordLexicon> _subWordsUtf8;
    LoadError _subWordsError;
};

}  // namespace tarnel

#endif
