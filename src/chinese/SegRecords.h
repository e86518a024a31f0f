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

// What the back-tracking needs of a surviving hypothesis.
struct SegTrace {
    int prev;
    int tag;
};

}  // namespace Tarnel

#endif
