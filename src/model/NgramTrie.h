#ifndef TARNEL_MODEL_NGRAMTRIE_H
#define TARNEL_MODEL_NGRAMTRIE_H

#include <map>
#include <unordered_map>

namespace tarnel::detail {

// The data of one context: its back-off weight and the log10 probabilities
// of the words that follow it.
struct NgramNode {
    NgramNode() : _bow(0.0), _probs(100) {}
    double _bow;
    std::unordered_map<int, double> _probs;
};

// One node of the context trie; children extend the context into the past.
class NgramTrie {
public:
    // The node reached by a kNoIndex-terminated key list, created on demand.
    NgramTrie* findTrie(const int* keys);

    NgramNode _node;
    std::map<int, NgramTrie> _children;
};

}  // namespace tarnel::detail

#endif
