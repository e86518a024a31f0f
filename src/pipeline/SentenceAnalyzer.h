#ifndef TARNEL_PIPELINE_SENTENCEANALYZER_H
#define TARNEL_PIPELINE_SENTENCEANALYZER_H

#include <memory>
#include <string>
#include <vector>

#include "chinese/FastSegScore.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"
#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngToken.h"
#include "english/EngTokenizer.h"
#include "model/EntityScore.h"
#include "model/EntityTagger.h"
#include "model/EntityTags.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/SubWords.h"
#include "tarnel/Analyzer.h"
#include "util/Span.h"

namespace tarnel::detail {

// The per-thread side of a shared model set: a scorer and a search over each
// of its models, with the exact output line of every task. Holds the parts
// the set has; the set must outlive it.
class SentenceAnalyzer {
public:
    explicit SentenceAnalyzer(const tarnel::ModelSet::Impl& models);
    SentenceAnalyzer(const SentenceAnalyzer&) = delete;
    SentenceAnalyzer& operator=(const SentenceAnalyzer&) = delete;

    // Whether the set holds what task needs.
    bool Supports(tarnel::Task task) const;
    // The words or tokens of task in text, white space at both ends left
    // out, as spans of text; tagged for the tagging tasks. Tok's spans keep
    // the tokenizer's empty pieces.
    void Analyze(tarnel::Task task, const std::string& text, std::vector<Span>& spans);
    // Whether the set holds the lexicon of the search granularity.
    bool HasSubWords() const { return _subWords != nullptr; }
    // The search granularity of the seg or segpos spans that Analyze gave
    // for text: each word's sub-words before it (see SubWords::Add).
    void AddSubWords(tarnel::Task task, const std::string& text, const std::vector<std::string>* standIns,
                     std::vector<Span>& spans);
    // tokpos's spans for a text already tokenized (tokens between white space).
    void AnalyzeTokens(const std::string& text, std::vector<Span>& spans);
    // The entities that the last Analyze of ner or tokner found, over its spans.
    const std::vector<WordEntity>& Entities() const { return _entities; }
    // The name of a tag that Analyze set for task.
    const std::string& TagName(tarnel::Task task, int tag) const;
    // The output line of task for the spans of text that Analyze gave, appended to out.
    void Format(tarnel::Task task, const std::string& text, const std::vector<Span>& spans, std::string& out) const;

    // out = the output line of task for line.
    void Run(tarnel::Task task, const std::string& line, std::string& out);
    // Words that come out whole and keep their tags; nullptr for none. Not owned.
    void SetUserDictionary(const UserWordTrie* words);
    // Words that segmentation never gives whole; nullptr for none. Not owned.
    void SetDeletedWords(const UserWordTrie* words);
    // Likely words that segmentation marks as it marks the set's lexicon; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words);
    // The rules of the tasks: under Web and Ud seg and segpos keep the spans
    // of TextRules whole (segpos with their tags), and tok and tokpos take
    // EngTokenizer's rules of the same name; standIns as TextRules::Find
    // takes them. Not owned.
    void SetRules(tarnel::Rules rules, const std::vector<std::string>* standIns);
    // Whether pos splits its words at the ideographic space as seg does:
    // for UTF-8 lines, whose GBK form the engine reads; GBK lines split at
    // white space alone.
    void SetPosSplitsWideSpaces(bool splits) { _posSplitsWideSpaces = splits; }

private:
    void SegmentAndTag(const std::string& text, std::vector<Span>& spans);
    // The bracketed line of ner and tokner: "[江/nr 泽民/nr]PER ".
    void AppendEntities(const std::string& text, const std::vector<Span>& spans, tarnel::Task task,
                        std::string& out) const;
    // Presets the tag of each word that is a span of the rules.
    void FixRuleTags(std::vector<Span>& spans);
    int RuleTagId(const char* name);
    // The entities of the tagged spans of text (Chinese or English).
    void FindEntities(bool chinese, const std::string& text, const std::vector<Span>& spans);
    // The entity type of a user word alone: its tag nr, ns or nt, or a type
    // given as its tag; "" for none.
    std::string UserEntityType(const std::string& word) const;

    // One of the two segmentation scorers, by the set's model.
    std::unique_ptr<SegScore> _segScore;
    std::unique_ptr<FastSegScore> _fastSegScore;
    std::unique_ptr<Segmentor> _segmentor;
    std::unique_ptr<PosScore> _posScore;
    std::unique_ptr<PosTagger> _posTagger;
    // The set's own: a tokenizer holds no per-thread state.
    const EngToken* _engToken = nullptr;
    // tok's tokens, under the rules set.
    std::unique_ptr<EngTokenizer> _engTokenizer;
    std::unique_ptr<EngPosScore> _engPosScore;
    std::unique_ptr<EngPosTagger> _engPosTagger;
    std::unique_ptr<SubWords> _subWords;
    std::unique_ptr<EntityScore> _entityScore;
    std::unique_ptr<EntityTagger> _entityTagger;
    std::unique_ptr<EntityScore> _engEntityScore;
    std::unique_ptr<EntityTagger> _engEntityTagger;
    // What the Chinese entity words are written with (ChineseEntityWord).
    const CharType* _charType = nullptr;
    const Lexicon* _lexicon = nullptr;
    const UserWordTrie* _userWords = nullptr;
    std::vector<std::string> _entityWords;
    std::vector<std::string> _fixedTypes;
    std::vector<WordEntity> _entities;
    std::vector<Span> _spans;
    bool _posSplitsWideSpaces = false;
    // The POS tag ids of the rules' tag names, found once.
    std::vector<std::pair<const char*, int>> _ruleTagIds;
};

}  // namespace tarnel::detail

#endif
