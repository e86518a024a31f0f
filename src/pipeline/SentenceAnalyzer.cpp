#include "pipeline/SentenceAnalyzer.h"

#include "pipeline/EngineSettings.h"
#include "util/StrFun.h"

namespace tarnel::detail {

namespace {

// The tagger has always read the segmented words as a C string: up to the
// first zero byte.
void CutAtZeroByte(std::vector<std::string>& words) {
    for (size_t k = 0; k < words.size(); ++k) {
        const size_t zero = words[k].find('\0');
        if (zero == std::string::npos) continue;
        words[k].resize(zero);
        words.resize(zero == 0 ? k : k + 1);
        return;
    }
}

}  // namespace

SentenceAnalyzer::SentenceAnalyzer(const tarnel::ModelSet::Impl& models) {
    if (models.segScore) {
        _segScore.reset(new SegScore(*models.segScore, models.charType.get()));
        _segmentor.reset(new Segmentor(_segScore.get(), models.charType.get(), kSegLmWeight));
        _segmentor->Initialize();
    }
    if (models.posScore) {
        _posScore.reset(new PosScore(*models.posScore, models.charType.get()));
        _posTagger.reset(new PosTagger(_posScore.get(), kPosOrder));
        _posTagger->Initialize();
    }
    if (models.engToken) _engToken.reset(new EngToken(*models.engToken));
    if (models.engPosScore) {
        _engPosScore.reset(new EngPosScore(*models.engPosScore));
        _engPosTagger.reset(new EngPosTagger(kPosOrder));
        _engPosTagger->Initialize(_engToken.get(), _engPosScore.get());
    }
}

bool SentenceAnalyzer::Supports(tarnel::Task task) const {
    switch (task) {
        case tarnel::Task::Seg:
            return _segmentor != nullptr;
        case tarnel::Task::SegPos:
        case tarnel::Task::Pos:
            return _posTagger != nullptr;
        case tarnel::Task::Tok:
            return _engToken != nullptr;
        case tarnel::Task::TokPos:
            return _engPosTagger != nullptr;
    }
    return false;
}

void SentenceAnalyzer::Run(tarnel::Task task, std::string& line, std::string& out) {
    out.clear();
    TrimLine(line);
    if (line.empty()) return;
    switch (task) {
        case tarnel::Task::Seg:
            _segmentor->SegSentence(line, out);
            break;
        case tarnel::Task::SegPos:
            SegmentAndTag(line, out);
            break;
        case tarnel::Task::Pos:
            _posTagger->TagSentence(line, out);
            break;
        case tarnel::Task::Tok:
            _engToken->TokenizeSentence(line, out);
            break;
        case tarnel::Task::TokPos:
            _engPosTagger->TagSentence(line, out, false);
            break;
    }
}

void SentenceAnalyzer::TagTokens(std::string& line, std::string& out) {
    out.clear();
    TrimLine(line);
    if (!line.empty()) _engPosTagger->TagSentence(line, out, true);
}

void SentenceAnalyzer::SetUserDictionary(const UserWordTrie* words) {
    if (_segmentor) _segmentor->SetUserDictionary(words);
    if (_posScore) _posScore->SetUserDictionary(words);
}

void SentenceAnalyzer::SegmentAndTag(std::string& line, std::string& out) {
    _segmentor->SegmentWords(line, _words);
    CutAtZeroByte(_words);
    _posTagger->TagWords(_words, out);
}

}  // namespace tarnel::detail
