#include "pipeline/ModelSetImpl.h"

#include "pipeline/ModelManifest.h"
#include "util/Diagnostics.h"

namespace tarnel {

using tarnel::detail::ModelFile;
using tarnel::detail::ModelPath;

bool ModelSet::Impl::Load(const std::string& dir, const ModelParts& wanted, std::string& failedFile) {
    directory = dir;
    parts = wanted;
    if ((parts.segmentation || parts.chinesePos) && !LoadChinese(failedFile)) return false;
    if ((parts.tokenizer || parts.englishPos) && !LoadEnglish(failedFile)) return false;
    return true;
}

// Each part is loaded into an object of its own and kept, const, once it
// has loaded: from then on the analysers of every thread only read it.
bool ModelSet::Impl::LoadChinese(std::string& failedFile) {
    parts.segmentation = true;
    tarnel::detail::Diag() << "Initializing ......" << std::endl;
    std::unique_ptr<tarnel::detail::CharType> classes(new tarnel::detail::CharType);
    failedFile = ModelPath(directory, ModelFile::CharClasses);
    if (!classes->LoadBinaryFile(failedFile)) return false;
    charType = std::move(classes);
    std::unique_ptr<tarnel::detail::SegScore> seg(new tarnel::detail::SegScore(charType.get()));
    failedFile = ModelPath(directory, ModelFile::SegModel);
    if (!seg->Initialize(ModelPath(directory, ModelFile::SegLm), failedFile)) return false;
    segScore = std::move(seg);
    if (parts.chinesePos) {
        std::unique_ptr<tarnel::detail::PosScore> pos(new tarnel::detail::PosScore(charType.get()));
        failedFile = ModelPath(directory, ModelFile::PosModel);
        if (!pos->Initialize(failedFile, ModelPath(directory, ModelFile::PosDict))) return false;
        posScore = std::move(pos);
    }
    tarnel::detail::Diag() << "Initialization is finished." << std::endl;
    failedFile.clear();
    return true;
}

bool ModelSet::Impl::LoadEnglish(std::string& failedFile) {
    parts.tokenizer = true;
    std::unique_ptr<tarnel::detail::EngToken> tokenizer(new tarnel::detail::EngToken);
    failedFile = ModelPath(directory, ModelFile::EngLists);
    if (!tokenizer->LoadLists(failedFile)) {
        tarnel::detail::Diag() << "Tokenizer Initialize Failed!" << std::endl;
        return false;
    }
    engToken = std::move(tokenizer);
    if (parts.englishPos) {
        std::unique_ptr<tarnel::detail::EngPosScore> pos(new tarnel::detail::EngPosScore);
        failedFile = ModelPath(directory, ModelFile::EngPosModel);
        if (!pos->Initialize(failedFile, ModelPath(directory, ModelFile::EngDict))) return false;
        engPosScore = std::move(pos);
    }
    failedFile.clear();
    return true;
}

}  // namespace tarnel
