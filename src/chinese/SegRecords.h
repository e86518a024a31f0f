#ifndef TARNEL_CHINESE_SEGRECORDS_H
#define TARNEL_CHINESE_SEGRECORDS_H

#include <vector>

namespace Tarnel {

// One tag candidate of a character.
struct SegAlt {
    int word;
    int tag;
    double meScore;
};

// The candidates of one character.
struct SegNode {
    int index;
    std::vector<SegAlt> alts;
};

// The last few token or tag indices of a hypothesis, oldest first. Inline
// storage keeps the states of the search free of allocation.
struct SegWindow {
    static const int kCapacity = 4;

    int size = 0;
    int items[kCapacity] = {};

    void Fill(int count, int value) {
        size = count;
        for (int i = 0; i < count; ++i) items[i] = value;
    }
    void Push(int value) { items[size++] = value; }
    // Drops the oldest entry and appends value.
    void Shift(int value) {
        for (int i = 1; i < size; ++i) items[i - 1] = items[i];
        items[size - 1] = value;
    }
    int Last() const { return items[size - 1]; }
};

// One hypothesis of the search.
struct SegState {
    const SegAlt* alt;
    SegWindow words;
    SegWindow tags;
    int prev;
    double score;
};

// The surviving hypotheses after one character.
struct SegStage {
    std::vector<SegState> states;
};

// What the back-tracking needs of a surviving hypothesis.
struct SegTrace {
    int prev;
    int tag;
};

inline bool cmp_seg_state(const SegState& a, const SegState& b) { return a.score > b.score; }

}  // namespace Tarnel

#endif
