#include "pipeline/ModelSetImpl.h"

#include "chinese/PosTagger.h"
#include "chinese/Segmentor.h"
#include "pipeline/EngineSettings.h"
#include "util/Diagnostics.h"

namespace tarnel {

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
    failedFile = directory + "binarySource";
    if (!charType->Initialize(directory, true)) return false;
    segScore.reset(new tarnel::detail::SegScore(charType.get()));
    failedFile = directory + "binarySegModel";
    if (!segScore->Initialize(directory + "binarySegLM", failedFile)) return false;
    // The tag check of the segmenter is the model's, done once here.
    tarnel::detail::Segmentor segmentor(segScore.get(), charType.get(), tarnel::detail::kSegLmWeight);
    if (!segmentor.Initialize()) return false;
    if (parts.chinesePos) {
        posScore.reset(new tarnel::detail::PosScore(charType.get()));
        failedFile = directory + "binaryPosModel";
        if (!posScore->Initialize(failedFile, directory + "Dict")) return false;
    }
    tarnel::detail::Diag() << "Initialization is finished." << std::endl;
    failedFile.clear();
    return true;
}

bool ModelSet::Impl::LoadEnglish(std::string& failedFile) {
    parts.tokenizer = true;
    engToken.reset(new tarnel::detail::EngToken);
    failedFile = directory + "abbtitle";
    if (!engToken->Initialize(directory)) {
        tarnel::detail::Diag() << "Tokenizer Initialize Failed!" << std::endl;
        return false;
    }
    if (parts.englishPos) {
        engPosScore.reset(new tarnel::detail::EngPosScore);
        failedFile = directory + "binaryEngPosModel";
        if (!engPosScore->Initialize(failedFile, directory + "EngDict")) return false;
    }
    failedFile.clear();
    return true;
}

}  // namespace tarnel
