/*
 * Turns a bracketed entity line into training events, one per word. AddSentence works on copies
 * because ReadBrackets strips the brackets in place; the word texts and the gold entity tags are
 * then derived from the stripped copies, so index i means the same word in each list. The member
 * vectors are work buffers shared by successive calls, so one object cannot serve two threads at
 * once.
 */
#include "NerEvents.h"

#include "EntityLine.h"
#include "WordWindow.h"
#include "chinese/ChineseEntityWord.h"
#include "english/EnglishEntityWord.h"
#include "model/EntityScore.h"

namespace tarnel::detail {

std::string EntityTypeOf(const std::string& bracket) {
    return bracket == "PER" || bracket == "LOC" || bracket == "ORG" ? bracket : std::string();
}

void NerEvents::WordTexts(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                          std::vector<std::string>& texts) const {
    texts.resize(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        if (_classes != nullptr) {
            ChineseEntityWord(*_classes, _lexicon, words[k], tags[k], texts[k]);
        } else {
            EnglishEntityWord(words[k], tags[k], texts[k]);
        }
    }
}

void NerEvents::AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                            EventSet& events) {
    _words = words;
    _tags = tags;
    ReadBrackets(_words, _tags, EntityTypeOf, _entities);
    WordTexts(_words, _tags, _texts);
    EntityTagsOf(_words.size(), _entities, _entityTags);
    for (size_t i = 0; i < _texts.size(); ++i) {
        FillWordWindow(_texts, i, _window);
        EntityScore::BuildFeatureTexts(_window, _features);
        // The history is the gold tag of the word before, not a predicted one; the first word has
        // none and uses "B_0".
        _features.emplace_back(EntityScore::PrevTagFeature(i == 0 ? "B_0" : _entityTags[i - 1]), 1.0);
        events.Add(_features, _entityTags[i]);
    }
}

}  // namespace tarnel::detail
