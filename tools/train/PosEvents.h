#ifndef TARNEL_TOOLS_TRAIN_POSEVENTS_H
#define TARNEL_TOOLS_TRAIN_POSEVENTS_H

#include <deque>
#include <string>
#include <vector>

#include "EventSet.h"
#include "chinese/CharType.h"
#include "chinese/PosScore.h"

namespace tarnel::detail {

// Events of the Chinese POS model: one per word of a tagged sentence, with the
// static features of its window and the feature of the gold previous tag.
class PosEvents {
public:
    // lexicon: the open lexicon of the lexicon template (nullptr: none).
    PosEvents(CharType* charType, PosScore::TemplateSet extra, const Lexicon* lexicon = nullptr);

    void AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events);

private:
    CharType* _charType;
    PosScore::TemplateSet _extra;
    const Lexicon* _lexicon;
    std::deque<std::string> _window;
    EventSet::FeatureTexts _features;
};

}  // namespace tarnel::detail

#endif
