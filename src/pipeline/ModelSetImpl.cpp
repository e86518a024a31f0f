#include "pipeline/ModelSetImpl.h"

#include <fstream>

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
}

// Each part is loaded into an object of its own and kept, const, once it
// has loaded: from then on the analysers of every thread only read it.
void ModelSet::Impl::LoadChinese(std::ostream& progress) {
    parts.segmentation = true;
    progress << "Initializing ......" << std::endl;
    std::unique_ptr<tarnel::detail::CharType> classes(new tarnel::detail::CharType);
    classes->LoadBinaryFile(ModelPath(directory, ModelFile::CharClasses));
    charType = std::move(classes);
    LoadLexicon();
    std::unique_ptr<tarnel::detail::SegScore> seg(new tarnel::detail::SegScore(charType.get()));
    seg->Initialize(ModelPath(directory, ModelFile::SegLm), ModelPath(directory, ModelFile::SegModel), progress,
                    lexicon);
    segScore = std::move(seg);
    if (parts.chinesePos) {
        std::unique_ptr<tarnel::detail::PosScore> pos(new tarnel::detail::PosScore(charType.get()));
        pos->Initialize(ModelPath(directory, ModelFile::PosModel), ModelPath(directory, ModelFile::PosDict), progress,
                        lexicon);
        posScore = std::move(pos);
    }
    LoadHant();
    progress << "Initialization is finished." << std::endl;
}

// The table is optional: a set without it analyses every line as it is.
void ModelSet::Impl::LoadHant() {
    const std::string path = ModelPath(directory, ModelFile::Hant);
    if (!std::ifstream(path)) return;
    std::unique_ptr<tarnel::detail::HantTable> table(new tarnel::detail::HantTable);
    table->Load(path);
    hant = std::move(table);
}

void ModelSet::Impl::LoadLexicon() {
    const std::string path = ModelPath(directory, ModelFile::Lexicon);
    if (!std::ifstream(path)) return;
    std::shared_ptr<tarnel::detail::Lexicon> words = std::make_shared<tarnel::detail::Lexicon>();
    words->Load(path);
    lexicon = std::move(words);
}

void ModelSet::Impl::LoadEnglish(std::ostream& progress) {
    parts.tokenizer = true;
    std::unique_ptr<tarnel::detail::EngToken> tokenizer(new tarnel::detail::EngToken);
    try {
        tokenizer->LoadLists(ModelPath(directory, ModelFile::EngLists));
    } catch (const FormatError& fault) {
        throw fault.WithNote("Tokenizer Initialize Failed!\n");
    }
    engToken = std::move(tokenizer);
    if (parts.englishPos) {
        std::unique_ptr<tarnel::detail::EngPosScore> pos(new tarnel::detail::EngPosScore);
        pos->Initialize(ModelPath(directory, ModelFile::EngPosModel), ModelPath(directory, ModelFile::EngDict),
                        progress);
        engPosScore = std::move(pos);
    }
}

}  // namespace tarnel
