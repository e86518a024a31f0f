#ifndef TARNEL_CHINESE_FASTSEGFEATURES_H
#define TARNEL_CHINESE_FASTSEGFEATURES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/LexiconMarks.h"

namespace tarnel::detail {

// The features of the linear-chain segmentation model, built by this one
// class for its trainer and its runtime. A feature is an observation of the
// text at a position (a character, a pair of neighbours, the classes around
// it, its lexicon mark) with a row of weights: the 4 tag weights of each
// position it speaks for, side by side. A character speaks for the five
// positions around it, a pair for the four around it, the rest for their own.
class FastSegFeatures {
public:
    // The tags of the model, in the order of a row's weights.
    enum Tag { kB = 0, kM = 1, kE = 2, kS = 3 };
    static const int kTags = 4;

    // Observation kinds: the top byte of a key.
    enum Kind : uint8_t {
        kChar = 1,      // the character at j
        kPair = 2,      // the characters at j and j + 1
        kSkip = 3,      // the characters at j - 1 and j + 1
        kClasses = 4,   // the classes of j - 1, j and j + 1
        kOwnClass = 5,  // every class of j
        kLexicon = 6,   // the lexicon mark of j (with nullptr marks: none)
    };
    static const int kKinds = 7;
    // Positions a row of the kind speaks for, and the first of them relative to j.
    static int Width(Kind kind) { return kind == kChar ? 5 : kind == kPair ? 4 : 1; }
    static int FirstOffset(Kind kind) { return kind == kChar ? -2 : kind == kPair ? -1 : 0; }
    // The widest row, in weights.
    static const int kMaxRow = 5 * kTags;

    // What a character gives: its table slot and its four class codes packed.
    struct CharCodes {
        uint32_t slot;
        uint32_t classes;
    };
    // The codes of the two pads before a sentence and the two after it.
    static const uint32_t kPadBefore = 256 + 65536;
    static const uint32_t kPadAfter = kPadBefore + 1;
    static const uint32_t kSlots = kPadAfter + 1;

    static CharCodes CodesOf(const CharType& classes, const std::string& ch);

    // An observation at position j of the sentence (j may lie in the two
    // pads on each side) with its key.
    struct Observation {
        uint64_t key;
        int32_t at;
    };
    // The observations of a sentence of codes.size() characters whose rows
    // speak for positions first .. last - 1 (0 and the size: all of them),
    // each kind in position order; marks: the sentence's lexicon marks
    // (nullptr: none).
    static void Observe(const std::vector<CharCodes>& codes, const LexiconMarks* marks, size_t first, size_t last,
                        std::vector<Observation>& observations);

    static Kind KindOf(uint64_t key) { return static_cast<Kind>(key >> 56); }
    static uint64_t Key(Kind kind, uint64_t payload) { return static_cast<uint64_t>(kind) << 56 | payload; }
};

}  // namespace tarnel::detail

#endif
