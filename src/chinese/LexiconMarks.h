#ifndef TARNEL_CHINESE_LEXICONMARKS_H
#define TARNEL_CHINESE_LEXICONMARKS_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/Lexicon.h"

namespace tarnel::detail {

// What the lexicon says of each character of a sentence: the length of the
// longest lexicon word that begins there, that ends there, and that holds it
// inside (0 for none). The segmentation features of the trainer and of the
// runtime are made from these, so both mark a sentence with this one class.
class LexiconMarks {
public:
    struct Mark {
        uint8_t begin;
        uint8_t end;
        uint8_t inside;
    };

    // Marks chars (the engine's GBK characters) by the words of lexicon and
    // of extra (a user's likely words; nullptr for none).
    void MarkSentence(const std::vector<std::string>& chars, const Lexicon& lexicon, const Lexicon* extra);
    const Mark& At(size_t i) const { return _marks[i]; }

private:
    // Start characters whose walks go on together.
    static const size_t kStretch = 4096;
    void MarkWords(const Lexicon& lexicon);
    // Takes the walks of _walks on to their ends.
    void WalkOn(const Lexicon& lexicon);
    // A word of length characters from start.
    void MarkWord(size_t start, size_t length);

    // A walk of the lexicon from a start character: where it has reached.
    struct Walk {
        uint32_t start;
        uint32_t node;
        Lexicon::Probe probe;
    };

    std::vector<int> _codes;
    std::vector<Mark> _marks;
    std::vector<Walk> _walks;
    std::vector<Walk> _next;
};

}  // namespace tarnel::detail

#endif
