#ifndef TARNEL_CHINESE_LIKELYWORDS_H
#define TARNEL_CHINESE_LIKELYWORDS_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "chinese/LexiconMarks.h"
#include "model/Lexicon.h"

namespace tarnel::detail {

// The pull of a user's likely words on the segmentation: each occurrence of
// a word in a sentence adds a bonus to the log score of the tags that keep
// it whole (B, M..., E), the larger the more frequent the word, so that a
// frequent word comes out whole unless its context speaks strongly against
// it, and a rare or wrong one only tips a close call. Holds one sentence's
// bonuses; one per thread.
class LikelyWords {
public:
    // Tag slots, in the order B, E, M, S.
    static const size_t kSlots = 4;

    // The bonus of a word of frequency bucket (Lexicon::Entry) bucket.
    static double Strength(int bucket);

    // Finds the words of lexicon in chars (the engine's characters); those
    // inside a longer word that marks (of chars, by the models' lexicon and
    // lexicon) show pull nothing.
    void MarkSentence(const std::vector<std::string>& chars, const Lexicon& lexicon, const LexiconMarks& marks);
    // The bonus of tag slot slot (0 to 3) at character i; 0 where no word is.
    double At(size_t i, size_t slot) const { return _bonuses[i][slot]; }
    // Whether the last sentence holds a word.
    bool Any() const { return _any; }
    // Gives back the room of a huge sentence.
    void Release();

private:
    void Add(size_t start, size_t length, double bonus);

    // Floats: a huge line holds one set per character.
    std::vector<std::array<float, kSlots>> _bonuses;
    // By character: the furthest last character of the words that start
    // before it (0 for none).
    std::vector<size_t> _before;
    bool _any = false;
};

}  // namespace tarnel::detail

#endif
