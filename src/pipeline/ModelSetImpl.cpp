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

bool ModelSet::Impl::LoadChinese(std::string& failedFile) {
    parts.segmentation = true;
    tarnel::detail::Diag() << "Initializing ......" << std::endl;
    charType.reset(new tarnel::detail::CharType);
    failedFile = ModelPath(directory, ModelFile::CharClasses);
    if (!charType->LoadBinaryFile(failedFile)) return false;
    segScore.reset(new tarnel::detail::SegScore(charType.get()));
    failedFile = ModelPath(directory, ModelFile::SegModel);
    if (!segScore->Initialize(ModelPath(directory, ModelFile::SegLm), failedFile)) return false;
    if (parts.chinesePos) {
        posScore.reset(new tarnel::detail::PosScore(charType.get()));
        failedFile = ModelPath(directory, ModelFile::PosModel);
        if (!posScore->Initialize(failedFile, ModelPath(directory, ModelFile::PosDict))) return false;
    }
    tarnel::detail::Diag() << "Initialization is finished." << std::endl;
    failedFile.clear();
    return true;
}

bool ModelSet::Impl::LoadEnglish(std::string& failedFile) {
    parts.tokenizer = true;
    engToken.reset(new tarnel::detail::EngToken);
    failedFile = ModelPath(directory, ModelFile::EngLists);
    if (!engToken->LoadLists(failedFile)) {
        tarnel::detail::Diag() << "Tokenizer Initialize Failed!" << std::endl;
        return false;
    }
    if (parts.englishPos) {
        engPosScore.reset(new tarnel::detail::EngPosScore);
        failedFile = ModelPath(directory, ModelFile::EngPosModel);
        if (!engPosScore->Initialize(failedFile, ModelPath(directory, ModelFile::EngDict))) return false;
    }
    failedFile.clear();
    return true;
}

}  // namespace tarnel
