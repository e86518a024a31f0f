#ifndef TARNEL_MODEL_BIGRAMINDEX_H
#define TARNEL_MODEL_BIGRAMINDEX_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/SegNgramTrie.h"
#include "model/SegVocab.h"

namespace Tarnel {

// The two lowest levels of an n-gram trie (unigrams, and the contexts of
// one word) in flat arrays, so that the back-off probability of a word
// after one history word costs one or two probes. The words that follow a
// context sit in one small open-addressing region of their own, and the
// regions are laid out in the text order of their context words, so the
// contexts of one character ("X/B", "X/E", ...) share a page or two.
// Built once after loading; answers exactly as the trie walk does.
class BigramIndex {
public:
    BigramIndex() : _ready(false), _unknownProb(0.0) {}

    // unknownIndex: the vocabulary index of "<unk>"; floor: the value of a
    // word without either unigram. Leaves the index unused (Ready() false)
    // when the trie's indices are negative or too sparse for arrays.
    void Build(const NgramTrie& trie, const Vocab& vocab, int unknownIndex, double floor);
    bool Ready() const { return _ready; }
    // log10 P(word | prev) with back-off; Ready() must hold.
    double Prob(int prev, int word) const;
    // Prob of every pair, in two passes: the first starts fetching what the
    // second reads, so the memory waits of the pairs overlap.
    void ProbAll(const std::pair<int, int>* pairs, size_t count, double* probs) const;

private:
    // A word index as a context: its back-off weight and its region of
    // following words.
    struct Context {
        double bow;
        uint32_t regionStart;
        uint32_t regionMask;
        bool present;
        bool hasRegion;
    };
    struct Slot {
        int32_t word;
        bool used;
        double prob;
    };

    static bool Dense(const NgramTrie& trie, size_t& size);
    static size_t RegionSlot(int word, uint32_t mask);
    void RankByText(const Vocab& vocab, size_t size);
    void AddRegion(const NgramNode& node, Context& context);
    const Context* ContextOf(int prev) const;
    double Unigram(int word) const;

    bool _ready;
    double _unknownProb;
    // Word index -> its place in the text order of the words, so that the
    // tokens of one character sit side by side in the two tables below.
    std::vector<int32_t> _rank;
    // By rank: the unigram value of the word (the "<unk>" value or the
    // floor when it has none), and the word as a context.
    std::vector<double> _unigram;
    std::vector<Context> _contexts;
    std::vector<Slot> _slots;
};

}  // namespace Tarnel

#endif
