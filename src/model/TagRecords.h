#ifndef TARNEL_MODEL_TAGRECORDS_H
#define TARNEL_MODEL_TAGRECORDS_H

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Tarnel {

// Records of the POS tagging search, shared by the Chinese and English taggers.
struct PosAlt {
    std::string word;
    int tag;
};

struct PosNode {
    int index;
    std::vector<std::pair<int, double>> features;
    std::vector<PosAlt> alts;
};

struct PosState {
    const PosAlt* alt;
    std::deque<int> context;
    int prev;
    double score;
};

struct PosStage {
    std::vector<PosState> states;
};

inline bool cmp_pos_state(const PosState& a, const PosState& b) { return a.score > b.score; }

}  // namespace Tarnel

#endif
