#ifndef TARNEL_PIPELINE_MODELSETIMPL_H
#define TARNEL_PIPELINE_MODELSETIMPL_H

#include <memory>
#include <ostream>
#include <string>

#include "chinese/CharType.h"
#include "chinese/FastSegModel.h"
#include "chinese/PosModel.h"
#include "chinese/SegModel.h"
#include "english/EngPosModel.h"
#include "english/EngToken.h"
#include "model/EntityModel.h"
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
    // texts on progress. A faulty or missing file throws a FormatError.
    void Load(const std::string& directory, const ModelParts& parts, std::ostream& progress);

    std::string directory;
    ModelParts parts;
    std::unique_ptr<const tarnel::detail::CharType> charType;
    // The open lexicon that models with lexicon templates take features
    // from; nullptr when the set has none (it is optional).
    std::shared_ptr<const tarnel::detail::Lexicon> lexicon;
    // The segmentation model: the ME and LM pair, or the linear-chain model
    // that a set holds instead (its file fastSegModel).
    std::unique_ptr<const tarnel::detail::SegModel> segModel;
    std::unique_ptr<const tarnel::detail::FastSegModel> fastSegModel;
    std::unique_ptr<const tarnel::detail::PosModel> posModel;
    // Also in a set of the Chinese parts alone when its directory has the
    // tokenizer's lists: their abbreviations serve the segmentation.
    std::unique_ptr<const tarnel::detail::EngToken> engToken;
    std::unique_ptr<const tarnel::detail::EngPosModel> engPosModel;
    // The entity models, loaded when parts.entities asks for them.
    std::unique_ptr<const tarnel::detail::EntityModel> entityModel;
    std::unique_ptr<const tarnel::detail::EntityModel> engEntityModel;
    // Traditional to simplified; nullptr when the set has no table (it is optional).
    std::unique_ptr<const tarnel::detail::HantTable> hant;
    // The lexicon of the search granularity; nullptr when parts leave it out.
    std::unique_ptr<const tarnel::detail::SubWordLexicon> subWords;
    // The sentences of documents, with the English abbreviations of the
    // tokenizer when the set has its lists; always there.
    std::unique_ptr<const tarnel::detail::SentenceSplitter> sentences;
    // nullptr when the set was loaded without it or has none (it is optional).
    std::shared_ptr<const tarnel::KeywordTable> keywords;

private:
    void LoadChinese(std::ostream& progress);
    void LoadSegmentation(std::ostream& progress);
    void LoadEnglish(std::ostream& progress);
    void LoadAbbreviations();
    void LoadTokenizer();
    void LoadHant();
    void LoadLexicon();
    void LoadSubWords();
    void LoadSentences();
    void LoadKeywords();
};

}  // namespace tarnel

#endif
