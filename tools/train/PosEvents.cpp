/*
 * Turns a tagged sentence into training events, one per word, pairing the window's features and
 * the gold tag before the word with the word's own tag as outcome. Both lists are read at the same
 * index, so tags needs an entry for each word.
 */
#include "PosEvents.h"

#include "chinese/PosScore.h"
#include "WordWindow.h"

namespace tarnel::detail {

PosEvents::PosEvents(CharType* charType, PosScore::TemplateSet extra, const Lexicon* lexicon)
    : _charType(charType), _extra(extra), _lexicon(lexicon) {}

void PosEvents::AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                            EventSet& events) {
    for (size_t i = 0; i < words.size(); ++i) {
        FillWordWindow(words, i, _window);
        PosScore::BuildFeatureTexts(_charType, _window, _features, _extra, _lexicon);
        _features.emplace_back(PosScore::PrevTagFeature(i == 0, i == 0 ? std::string() : tags[i - 1]), 1.0);
        events.Add(_features, tags[i]);
    }
}

}  // namespace tarnel::detail
