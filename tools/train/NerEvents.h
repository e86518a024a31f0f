#ifndef TARNEL_TOOLS_TRAIN_NEREVENTS_H
#define TARNEL_TOOLS_TRAIN_NEREVENTS_H

#include <deque>
#include <string>
#include <vector>

#include "EventSet.h"
#include "chinese/CharType.h"
#include "model/EntityTags.h"
#include "model/Lexicon.h"

namespace tarnel::detail {

// Events of the entity model: one per word of a bracketed entity line
// (EntityLine.h), with the static features of its window and the feature of
// the gold previous BIOES tag. Chinese words are written with their
// character classes and lexicon tags, English ones with their shapes.
class NerEvents {
public:
    // classes: the Chinese name-character classes, nullptr for English;
    // lexicon: the Chinese open lexicon (nullptr: none).
    NerEvents(const CharType* classes, const Lexicon* lexicon) : _classes(classes), _lexicon(lexicon) {}

    // words and tags as CorpusReader gives a bracketed line.
    void AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events);

    // The scorer's text of every tagged word.
    void WordTexts(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                   std::vector<std::string>& texts) const;

private:
    const CharType* _classes;
    const Lexicon* _lexicon;
    std::vector<std::string> _words;
    std::vector<std::string> _tags;
    std::vector<std::string> _texts;
    std::vector<std::string> _entityTags;
    std::vector<WordEntity> _entities;
    std::deque<std::string> _window;
    EventSet::FeatureTexts _features;
};

// The entity type of a bracket of an entity line: PER, LOC or ORG as they are, else none.
std::string EntityTypeOf(const std::string& bracket);

}  // namespace tarnel::detail

#endif
