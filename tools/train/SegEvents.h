#ifndef TARNEL_TOOLS_TRAIN_SEGEVENTS_H
#define TARNEL_TOOLS_TRAIN_SEGEVENTS_H

#include <string>
#include <vector>

#include "EventSet.h"
#include "chinese/CharType.h"
#include "chinese/SegScore.h"

namespace tarnel::detail {

// Events of the segmentation tag model: one per character of a segmented
// sentence, with the features the segmenter builds for that character's
// window and the gold tag B, M, E or S from the word boundaries.
class SegEvents {
public:
    // lexicon: the open lexicon of the lexicon templates (nullptr: none).
    SegEvents(CharType* charType, SegScore::TemplateSet extra, const Lexicon* lexicon = nullptr);

    // False (nothing added) when a character would span two words, which only
    // a word ending in a lone lead byte can cause.
    bool AddSentence(const std::vector<std::string>& words, EventSet& events);

    // The gold tags of the characters of the words' concatenated text, split as
    // the segmenter splits a line; false when a character spans two words.
    static bool GoldTags(const std::vector<std::string>& words, std::vector<std::string>& chars,
                         std::vector<std::string>& tags);

private:
    CharType* _charType;
    SegScore::TemplateSet _extra;
    const Lexicon* _lexicon;
    LexiconMarks _marks;
    std::vector<std::string> _chars;
    std::vector<std::string> _tags;
    EventSet::FeatureTexts _features;
};

}  // namespace tarnel::detail

#endif
