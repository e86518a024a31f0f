#ifndef TARNEL_MODEL_BIGRAMINDEX_H
#define TARNEL_MODEL_BIGRAMINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/SegNgramTrie.h"

namespace Tarnel {

// The two lowest levels of an n-gram trie (unigrams, and the contexts of
// one word) in flat arrays and one open-addressing table, so that the
// back-off probability of a word after one history word costs one probe.
// Built once after loading; answers exactly as the trie walk does.
class BigramIndex {
public:
    BigramIndex() : _ready(false), _unknownProb(0.0), _mask(0) {}

    // unknownIndex: the vocabulary index of "<unk>"; floor: the value of a
    // word without either unigram. Leaves the index unused (Ready() false)
    // when the trie's indices are negative or too sparse for arrays.
    void Build(const NgramTrie& trie, int unknownIndex, double floor);
    bool Ready() const { return _ready; }
    // log10 P(word | prev) with back-off; Ready() must hold.
    double Prob(int prev, int word) const;
    // Starts fetching what Prob(prev, word) will read.
    void Prefetch(int prev, int word) const;

private:
    struct Slot {
        uint64_t key;
        double prob;
    };
    static const uint64_t kEmpty = ~0ull;

    static uint64_t Key(int prev, int word);
    static bool Dense(const NgramTrie& trie, size_t& size);
    double Unigram(int word) const;
    const Slot& Find(uint64_t key) const;
    void Insert(uint64_t key, double prob);

    bool _ready;
    double _unknownProb;
    // Per word index: its unigram, whether it has one, and the back-off
    // weight of its one-word context (present when hasContext).
    std::vector<double> _unigram;
    std::vector<char> _hasUnigram;
    std::vector<double> _contextBow;
    std::vector<char> _hasContext;
    std::vector<Slot> _slots;
    size_t _mask;
};

}  // namespace Tarnel

#endif
