#ifndef TARNEL_PIPELINE_SENTENCEANALYZER_H
#define TARNEL_PIPELINE_SENTENCEANALYZER_H

#include <memory>
#include <string>
#include <vector>

#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"
#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngToken.h"
#include "pipeline/ModelSetImpl.h"
#include "tarnel/Analyzer.h"

namespace tarnel::detail {

// The search state and scratch room of one thread over a shared model set,
// with the exact output line of every task. Holds the parts the set has.
class SentenceAnalyzer {
public:
    explicit SentenceAnalyzer(const tarnel::ModelSet::Impl& models);
    SentenceAnalyzer(const SentenceAnalyzer&) = delete;
    SentenceAnalyzer& operator=(const SentenceAnalyzer&) = delete;

    // Whether the set holds what task needs.
    bool Supports(tarnel::Task task) const;
    // out = the output line of task for line; line is trimmed in place.
    void Run(tarnel::Task task, std::string& line, std::string& out);
    // tokpos on a line that is already tokenized (tokens between white space).
    void TagTokens(std::string& line, std::string& out);
    // Words that come out whole and keep their tags; nullptr for none. Not owned.
    void SetUserDictionary(const UserWordTrie* words);

private:
    void SegmentAndTag(std::string& line, std::string& out);

    std::unique_ptr<SegScore> _segScore;
    std::unique_ptr<Segmentor> _segmentor;
    std::unique_ptr<PosScore> _posScore;
    std::unique_ptr<PosTagger> _posTagger;
    std::unique_ptr<EngToken> _engToken;
    std::unique_ptr<EngPosScore> _engPosScore;
    std::unique_ptr<EngPosTagger> _engPosTagger;
    std::vector<std::string> _words;
};

}  // namespace tarnel::detail

#endif
