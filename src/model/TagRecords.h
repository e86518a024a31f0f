#ifndef TARNEL_MODEL_TAGRECORDS_H
#define TARNEL_MODEL_TAGRECORDS_H

#include <utility>
#include <vector>

namespace tarnel::detail {

// Records of the POS tagging search, shared by the Chinese and English taggers.
struct PosAlt {
    int tag;
};

struct PosNode {
    int index;
    std::vector<std::pair<int, double>> features;
    std::vector<PosAlt> alts;
};

}  // namespace tarnel::detail

#endif
