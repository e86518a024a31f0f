#ifndef TARNEL_TOOLS_TRAIN_ENGEVENTS_H
#define TARNEL_TOOLS_TRAIN_ENGEVENTS_H

#include <deque>
#include <string>
#include <vector>

#include "EventSet.h"
#include "english/EngPosScore.h"

namespace tarnel::detail {

// Events of the English POS model: one per token of a tagged sentence, with the
// static features of its window and the feature of the gold previous tag.
class EngEvents {
public:
    // lexicon (nullptr for none) must outlive the events.
    EngEvents(EngPosScore::TemplateSet extra, const EngLexicon* lexicon) : _extra(extra), _lexicon(lexicon) {}
    void AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events);

private:
    EngPosScore::TemplateSet _extra;
    const EngLexicon* _lexicon;
    std::deque<std::string> _window;
    EventSet::FeatureTexts _features;
};

}  // namespace tarnel::detail

#endif
