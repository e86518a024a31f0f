/*
 * Runs the tasks of one sentence over the models of a set: segmentation, tokenizing, tagging and
 * entities. The constructor builds scorers and taggers for the models that are there, and Supports
 * tells which tasks they allow. Analyze turns a text into spans of byte offsets, and Format writes
 * those spans out; Run does both. Entities travel beside the spans in _entities, so for the entity
 * tasks Format must follow the Analyze of the same text. Working buffers are members and are
 * reused, so one object serves one thread at a time.
 */
#include "pipeline/SentenceAnalyzer.h"

#include "chinese/ChineseEntityWord.h"
#include "english/EnglishEntityWord.h"
#include "pipeline/EngineSettings.h"

namespace tarnel::detail {

// The scorers and taggers refer to the models without owning them, so the model set must outlive
// this object. Each scorer is made before the part that reads it.
SentenceAnalyzer::SentenceAnalyzer(const tarnel::ModelSet::Impl& models) {
    if (models.segModel) {
        _segScore.reset(new SegScore(*models.segModel));
        _segmentor.reset(new Segmentor(*_segScore, kSegLmWeight));
    } else if (models.fastSegModel) {
        _fastSegScore.reset(new FastSegScore(*models.fastSegModel));
        _segmentor.reset(new Segmentor(*_fastSegScore));
    }
    // The abbreviations are used even when the set has no tokenizer part; _engToken below is set
    // only with that part, which keeps Supports from offering Tok on a Chinese set that merely has
    // the lists.
    if (_segmentor && models.engToken) _segmentor->SetAbbreviations(&models.engToken->Abbreviations());
    if (models.posModel) {
        _posScore.reset(new PosScore(*models.posModel));
        _posTagger.reset(new PosTagger(*_posScore, kPosOrder));
    }
    if (models.parts.tokenizer) _engToken = models.engToken.get();
    if (_engToken) _engTokenizer.reset(new EngTokenizer(_engToken));
    if (models.engPosModel) {
        _engPosScore.reset(new EngPosScore(*models.engPosModel));
        _engPosTagger.reset(new EngPosTagger(_engToken, *_engPosScore, kPosOrder));
    }
    if (models.subWords) _subWords.reset(new SubWords(*models.subWords));
    _charType = models.charType.get();
    _lexicon = models.lexicon.get();
    // Entities are found from tagged words, so an entity model is of use only beside the tagger of
    // its language.
    if (models.entityModel && _posTagger) {
        _entityScore.reset(new EntityScore(*models.entityModel));
        _entityTagger.reset(new EntityTagger(*_entityScore, kPosOrder));
    }
    if (models.engEntityModel && _engPosTagger) {
        _engEntityScore.reset(new EntityScore(*models.engEntityModel));
        _engEntityTagger.reset(new EntityTagger(*_engEntityScore, kPosOrder));
    }
}

// Analyze uses the parts of a task without testing them, so this has to be true first. The POS
// tagger alone answers for SegPos, since a set that loads the Chinese POS model loads a
// segmentation model too.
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
        case tarnel::Task::Ner:
            return _entityTagger != nullptr;
        case tarnel::Task::TokNer:
            return _engEntityTagger != nullptr;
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
            // Pos takes the words as the text already separates them and only tags them; the
            // segmentor has no part in it.
            if (_posSplitsWideSpaces) {
                SplitSpansAndWideSpaces(text, spans);
            } else {
                SplitSpans(text, spans);
            }
            _posTagger->TagSpans(text, spans);
            break;
        case tarnel::Task::Tok:
            _engTokenizer->TokenSpans(text, Span::kNoTag, true, spans);
            break;
        case tarnel::Task::TokPos:
            _engPosTagger->TagSpans(text, false, spans);
            break;
        case tarnel::Task::Ner:
            SegmentAndTag(text, spans);
            FindEntities(true, text, spans);
            break;
        case tarnel::Task::TokNer:
            _engPosTagger->TagSpans(text, false, spans);
            FindEntities(false, text, spans);
            break;
    }
}

// Needs a set loaded with its search lexicon, as _subWords is empty otherwise.
void SentenceAnalyzer::AddSubWords(tarnel::Task task, const std::string& text,
                                   const std::vector<std::string>* standIns, std::vector<Span>& spans) {
    _subWords->Add(text, standIns, tarnel::IsTagged(task), spans);
}

void SentenceAnalyzer::AnalyzeTokens(const std::string& text, std::vector<Span>& spans) {
    _engPosTagger->TagSpans(text, true, spans);
}

const std::string& SentenceAnalyzer::TagName(tarnel::Task task, int tag) const {
    // Tag ids count within the model that gave them, so the task decides which tagger can name
    // one.
    const bool english = task == tarnel::Task::TokPos || task == tarnel::Task::TokNer;
    return english ? _engPosTagger->TagName(tag) : _posTagger->TagName(tag);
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
        case tarnel::Task::Ner:
        case tarnel::Task::TokNer:
            AppendEntities(text, spans, task, out);
            break;
    }
}

// begin and end of an entity are indexes of spans, with end one past the last. For words a b c d,
// an entity from 1 to 3 of type T and a tag x, the output is "a/x [b/x c/x]T d/x ". One index
// walks the list, so the entities must be in order and must not overlap.
void SentenceAnalyzer::AppendEntities(const std::string& text, const std::vector<Span>& spans, tarnel::Task task,
                                      std::string& out) const {
    size_t next = 0;
    for (size_t k = 0; k < spans.size(); ++k) {
        if (next < _entities.size() && _entities[next].begin == k) out += '[';
        out.append(text, spans[k].begin, spans[k].end - spans[k].begin).append(1, '/').append(TagName(task, spans[k].tag));
        if (next < _entities.size() && _entities[next].end == k + 1) out.append(1, ']').append(_entities[next++].type);
        out += ' ';
    }
}

void SentenceAnalyzer::Run(tarnel::Task task, const std::string& line, std::string& out) {
    out.clear();
    Analyze(task, line, _spans);
    Format(task, line, _spans, out);
}

// The pointer is kept for UserEntityType as well, so the words must stay alive until another
// dictionary or nullptr is set.
void SentenceAnalyzer::SetUserDictionary(const UserWordTrie* words) {
    _userWords = words;
    if (_segmentor) _segmentor->SetUserDictionary(words);
    if (_posScore) _posScore->SetUserDictionary(words);
}

void SentenceAnalyzer::SetDeletedWords(const UserWordTrie* words) {
    if (_segmentor) _segmentor->SetDeletedWords(words);
}

void SentenceAnalyzer::SetUserLexicon(const Lexicon* words) {
    if (_segScore) _segScore->SetUserLexicon(words);
    // Only models trained with the lexicon features read likely words: the
    // ME model with a pull towards keeping them whole, the linear-chain
    // model through its lexicon marks.
    if (_segScore) _segmentor->SetLikelyWords(_segScore->Model().OpenLexicon() != nullptr ? words : nullptr);
    if (_fastSegScore) _fastSegScore->SetUserLexicon(words);
    if (_posScore) _posScore->SetUserLexicon(words);
}

// The Chinese side knows rules only as on or off, while the English side tells Ud from Web and
// takes other values as None.
void SentenceAnalyzer::SetRules(tarnel::Rules rules, const std::vector<std::string>* standIns) {
    if (_segmentor) _segmentor->SetRules(rules != tarnel::Rules::None, standIns);
    const EngRules english = rules == tarnel::Rules::Ud    ? EngRules::Ud
                             : rules == tarnel::Rules::Web ? EngRules::Web
                                                           : EngRules::None;
    // Tok uses the tokenizer and TokPos the tagger, so both have to be told or the two tasks would
    // split the same text differently.
    if (_engTokenizer) _engTokenizer->SetRules(english);
    if (_engPosTagger) _engPosTagger->SetRules(english);
}

void SentenceAnalyzer::SegmentAndTag(const std::string& text, std::vector<Span>& spans) {
    // The order matters: the rule words come from this segmentation, and their tags must be in the
    // spans before the tagger runs.
    _segmentor->SegmentSpans(text, spans);
    FixRuleTags(spans);
    _posTagger->TagSpans(text, spans);
}

// Walks rule words and spans together in one pass, which relies on both being in text order. With
// spans 0-3, 3-6 and 6-9, a rule word at 6-9 moves k to 2 and sets that tag; had the last span
// been 6-12, the ends would differ and the word would get no rule tag.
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
        // Compares the pointers, not the letters, so names must stay valid and unchanged, as
        // string literals do. The same name at another address only adds a second entry with the
        // same id.
        if (known.first == name) return known.second;
    }
    _ruleTagIds.emplace_back(name, _posScore->FindTag(name));
    return _ruleTagIds.back().second;
}

void SentenceAnalyzer::FindEntities(bool chinese, const std::string& text, const std::vector<Span>& spans) {
    // Spans must be tagged by now, as each tag name goes into the description of its word. The
    // fixed types are cleared for each sentence, so that none is left from the one before.
    _entityWords.resize(spans.size());
    _fixedTypes.assign(spans.size(), std::string());
    for (size_t k = 0; k < spans.size(); ++k) {
        const std::string word = text.substr(spans[k].begin, spans[k].end - spans[k].begin);
        if (chinese) {
            ChineseEntityWord(*_charType, _lexicon, word, _posTagger->TagName(spans[k].tag), _entityWords[k]);
            // Only Chinese words get a type from the user dictionary; for English the entries stay
            // empty.
            _fixedTypes[k] = UserEntityType(word);
        } else {
            EnglishEntityWord(word, _engPosTagger->TagName(spans[k].tag), _entityWords[k]);
        }
    }
    EntityTagger& tagger = chinese ? *_entityTagger : *_engEntityTagger;
    tagger.Find(_entityWords, _userWords != nullptr ? &_fixedTypes : nullptr, _entities);
}

std::string SentenceAnalyzer::UserEntityType(const std::string& word) const {
    if (_userWords == nullptr) return std::string();
    const UserWordTrie::Entry* entry = _userWords->Find(word);
    // A word that is not in the dictionary, or is there without a tag, fixes no type; the negative
    // tag must be caught before it serves as an index.
    if (entry == nullptr || entry->tag < 0) return std::string();
    return EntityTypeOfUserTag(_userWords->TagNames()[static_cast<size_t>(entry->tag)]);
}

}  // namespace tarnel::detail
