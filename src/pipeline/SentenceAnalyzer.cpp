#include "pipeline/SentenceAnalyzer.h"

#include "pipeline/EngineSettings.h"

namespace tarnel::detail {

SentenceAnalyzer::SentenceAnalyzer(const tarnel::ModelSet::Impl& models) {
    if (models.segModel) {
        _segScore.reset(new SegScore(*models.segModel));
        _segmentor.reset(new Segmentor(*_segScore, kSegLmWeight));
    }
    if (models.posModel) {
        _posScore.reset(new PosScore(*models.posModel));
        _posTagger.reset(new PosTagger(*_posScore, kPosOrder));
    }
    _engToken = models.engToken.get();
    if (models.engPosModel) {
        _engPosScore.reset(new EngPosScore(*models.engPosModel));
        _engPosTagger.reset(new EngPosTagger(_engToken, *_engPosScore, kPosOrder));
    }
}

bool SentenceAnalyzer::Supports(tarnel::Task task) const {
    switch (task) {
        case tarnel::Task::Seg:
            return _segmentor != nullptr;
        case tarnel::Task::SegPos:
        case tarnel::Task::Pos:
        case tarnel::Task::Keywords:
            return _posTagger != nullptr;
        case tarnel::Task::Tok:
            return _engToken != nullptr;
        case tarnel::Task::TokPos:
            return _engPosTagger != nullptr;
    }
    return false;
}

void SentenceAnalyzer::Analyze(tarnel::Task task, const std::string& text, std::vector<Span>& spans) {
    switch (task) {
        case tarnel::Task::Seg:
            _segmentor->SegmentSpans(text, spans);
            break;
        case tarnel::Task::SegPos:
        case tarnel::Task::Keywords:
            SegmentAndTag(text, spans);
            break;
        case tarnel::Task::Pos:
            SplitSpans(text, spans);
            _posTagger->TagSpans(text, spans);
            break;
        case tarnel::Task::Tok:
            _engToken->TokenSpans(text, spans);
            break;
        case tarnel::Task::TokPos:
            _engPosTagger->TagSpans(text, false, spans);
            break;
    }
}

void SentenceAnalyzer::AnalyzeTokens(const std::string& text, std::vector<Span>& spans) {
    _engPosTagger->TagSpans(text, true, spans);
}

const std::string& SentenceAnalyzer::TagName(tarnel::Task task, int tag) const {
    return task == tarnel::Task::TokPos ? _engPosTagger->TagName(tag) : _posTagger->TagName(tag);
}

void SentenceAnalyzer::Format(tarnel::Task task, const std::string& text, const std::vector<Span>& spans,
                              std::string& out) const {
    switch (task) {
        case tarnel::Task::Seg:
            AppendWords(text, spans, out);
            break;
        case tarnel::Task::Tok:
            AppendJoined(text, spans, out);
            break;
        case tarnel::Task::SegPos:
        case tarnel::Task::Pos:
        case tarnel::Task::TokPos:
        case tarnel::Task::Keywords:
            AppendTagged(text, spans, [&](int tag) -> const std::string& { return TagName(task, tag); }, out);
            break;
    }
}

void SentenceAnalyzer::Run(tarnel::Task task, const std::string& line, std::string& out) {
    out.clear();
    Analyze(task, line, _spans);
    Format(task, line, _spans, out);
}

void SentenceAnalyzer::SetUserDictionary(const UserWordTrie* words) {
    if (_segmentor) _segmentor->SetUserDictionary(words);
    if (_posScore) _posScore->SetUserDictionary(words);
}

void SentenceAnalyzer::SetUserLexicon(const Lexicon* words) {
    if (_segScore) _segScore->SetUserLexicon(words);
    if (_posScore) _posScore->SetUserLexicon(words);
}

void SentenceAnalyzer::SetRules(bool web, const std::vector<std::string>* standIns) {
    if (_segmentor) _segmentor->SetRules(web, standIns);
    if (_engPosTagger) _engPosTagger->SetRules(web);
}

void SentenceAnalyzer::SegmentAndTag(const std::string& text, std::vector<Span>& spans) {
    _segmentor->SegmentSpans(text, spans);
    FixRuleTags(spans);
    _posTagger->TagSpans(text, spans);
}

void SentenceAnalyzer::FixRuleTags(std::vector<Span>& spans) {
    const std::vector<Segmentor::RuleWord>& rules = _segmentor->RuleWords();
    size_t k = 0;
    for (const Segmentor::RuleWord& rule : rules) {
        while (k < spans.size() && spans[k].begin < rule.begin) ++k;
        if (k == spans.size()) return;
        if (spans[k].begin == rule.begin && spans[k].end == rule.end) spans[k].tag = RuleTagId(rule.tag);
    }
}

// A model without the tag leaves the word to the tagger.
int SentenceAnalyzer::RuleTagId(const char* name) {
    for (const std::pair<const char*, int>& known : _ruleTagIds) {
        if (known.first == name) return known.second;
    }
    _ruleTagIds.emplace_back(name, _posScore->FindTag(name));
    return _ruleTagIds.back().second;
}

}  // namespace tarnel::detail
