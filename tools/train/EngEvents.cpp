/*
 * Turns each token of a tagged sentence into one training event, with its own tag as the outcome,
 * reusing the window and feature buffers between tokens.
 */
#include "EngEvents.h"

#include "english/EngPosScore.h"
#include "WordWindow.h"

namespace tarnel::detail {

void EngEvents::AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                            EventSet& events) {
    for (size_t i = 0; i < words.size(); ++i) {
        FillWordWindow(words, i, _window);
        EngPosScore::BuildFeatureTexts(_window, _features, _extra, _lexicon);
        // The first token has no predecessor and gets the feature of an empty tag.
        _features.emplace_back(EngPosScore::PrevTagFeature(i == 0 ? std::string() : tags[i - 1]), 1.0);
        events.Add(_features, tags[i]);
    }
}

}  // namespace tarnel::detail
