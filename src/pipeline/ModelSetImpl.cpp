#include "pipeline/ModelSetImpl.h"

#include <fstream>

#include "pipeline/KeywordTableImpl.h"
#include "pipeline/ModelManifest.h"
#include "util/FormatError.h"

namespace tarnel {

using tarnel::detail::FormatError;
using tarnel::detail::ModelFile;
using tarnel::detail::ModelPath;

void ModelSet::Impl::Load(const std::string& dir, const ModelParts& wanted, std::ostream& progress) {
    directory = dir;
    parts = wanted;
    if (parts.segmentation || parts.chinesePos) LoadChinese(progress);
    if (parts.tokenizer || parts.englishPos) LoadEnglish(progress);
    LoadSentences();
    if (parts.keywords) LoadKeywords();
}

// The English list is optional: a Chinese set may come without it.
void ModelSet::Impl::LoadSentences() {
    if (!engToken && parts.sentences && std::ifstream(ModelPath(directory, ModelFile::EngLists))) LoadTokenizer();
    sentences.reset(new tarnel::detail::SentenceSplitter(engToken.get()));
}

// Either file is optional: without Idf every word weighs alike, without StopWords none is stopped.
void ModelSet::Impl::LoadKeywords() {
    std::shared_ptr<KeywordTable::Impl> table = std::make_shared<KeywordTable::Impl>();
    const std::string idf = ModelPath(directory, ModelFile::Idf);
    const std::string stopWords = ModelPath(directory, ModelFile::StopWords);
    if (std::ifstream(idf)) table->ReadIdf(idf);
    if (std::ifstream(stopWords)) table->ReadStopWords(stopWords);
    keywords = std::make_shared<const KeywordTable>(std::move(table));
}

void ModelSet::Impl::LoadChinese(std::ostream& progress) {
    parts.segmentation = true;
    progress << "Initializing ......" << std::endl;
    std::unique_ptr<tarnel::detail::CharType> classes(new tarnel::detail::CharType);
    classes->LoadBinaryFile(ModelPath(directory, ModelFile::CharClasses));
    charType = std::move(classes);
    LoadLexicon();
    LoadSegmentation(progress);
    if (parts.chinesePos) {
        posModel.reset(new tarnel::detail::PosModel(ModelPath(directory, ModelFile::PosModel),
                                                    ModelPath(directory, ModelFile::PosDict), *charType, progress,
                                                    lexicon));
        if (parts.entities) {
            entityModel.reset(new tarnel::detail::EntityModel(ModelPath(directory, ModelFile::EntityModel), progress));
        }
    }
    LoadHant();
    if (parts.searchLexicon) LoadSubWords();
    progress << "Initialization is finished." << std::endl;
    LoadAbbreviations();
}

// The segmentation keeps the full stop of an English abbreviation: it reads
// the tokenizer's lists when the set has them (a set without them keeps none).
void ModelSet::Impl::LoadAbbreviations() {
    if (std::ifstream(ModelPath(directory, ModelFile::EngLists))) LoadTokenizer();
}

// A set that holds the linear-chain model segments with it alone.
void ModelSet::Impl::LoadSegmentation(std::ostream& progress) {
    const std::string fastPath = ModelPath(directory, ModelFile::FastSegModel);
    if (std::ifstream(fastPath)) {
        fastSegModel.reset(new tarnel::detail::FastSegModel(fastPath, *charType, lexicon));
        return;
    }
    segModel.reset(new tarnel::detail::SegModel(ModelPath(directory, ModelFile::SegLm),
                                                ModelPath(directory, ModelFile::SegModel), *charType, progress,
                                                lexicon));
}

// The table is optional: a set without it analyses every line as it is.
void ModelSet::Impl::LoadHant() {
    const std::string path = ModelPath(directory, ModelFile::Hant);
    if (!std::ifstream(path)) return;
    std::unique_ptr<tarnel::detail::HantTable> table(new tarnel::detail::HantTable);
    table->Load(path);
    hant = std::move(table);
}

// The dictionary's words, with the POS model's ids of their tags when the set has one.
void ModelSet::Impl::LoadSubWords() {
    std::unique_ptr<tarnel::detail::SubWordLexicon> words(new tarnel::detail::SubWordLexicon);
    words->Load(ModelPath(directory, ModelFile::PosDict), posModel.get());
    subWords = std::move(words);
}

void ModelSet::Impl::LoadLexicon() {
    const std::string path = ModelPath(directory, ModelFile::Lexicon);
    if (!std::ifstream(path)) return;
    std::shared_ptr<tarnel::detail::Lexicon> words = std::make_shared<tarnel::detail::Lexicon>();
    words->Load(path);
    lexicon = std::move(words);
}

void ModelSet::Impl::LoadTokenizer() {
    try {
        engToken.reset(new tarnel::detail::EngToken(ModelPath(directory, ModelFile::EngLists)));
    } catch (const FormatError& fault) {
        throw fault.WithNote("Tokenizer Initialize Failed!\n");
    }
}

void ModelSet::Impl::LoadEnglish(std::ostream& progress) {
    parts.tokenizer = true;
    if (!engToken) LoadTokenizer();
    if (parts.englishPos) {
        engPosModel.reset(new tarnel::detail::EngPosModel(ModelPath(directory, ModelFile::EngPosModel),
                                                          ModelPath(directory, ModelFile::EngDict), progress,
                                                          ModelPath(directory, ModelFile::EngLexicon)));
        if (parts.entities) {
            engEntityModel.reset(
                new tarnel::detail::EntityModel(ModelPath(directory, ModelFile::EngEntityModel), progress));
        }
    }
}

}  // namespace tarnel
