#ifndef TARNEL_MODEL_BIGRAMINDEX_H
#define TARNEL_MODEL_BIGRAMINDEX_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "util/HugePageAllocator.h"
#include "model/BigramGrid.h"
#include "model/NgramTrie.h"
#include "model/Vocab.h"

namespace tarnel::detail {

// The two lowest levels of an n-gram trie (unigrams, and the contexts of
// one word) in flat arrays, answering the back-off probability of a word
// after one history word exactly as the trie walk does.
//
// Words are grouped by their text up to its last "/" (a character/tag
// token "X/B" falls in the group of X), and the stored bigrams are filed by
// the pair of groups of their two words. The segmenter asks for every tag
// of one character after every tag of the previous one, so all the
// questions of one step share one group pair: one probe finds the few
// bigrams they can hit, and the rest back off to small per-word tables.
// Built once after loading.
class BigramIndex {
public:
    BigramIndex() : _ready(false), _unknownProb(0.0), _mask(0) {}

    // unknownIndex: the vocabulary index of "<unk>"; floor: the value of a
    // word without either unigram. Leaves the index unused (Ready() false)
    // when the trie's indices are negative or too sparse for arrays, or its
    // groups too many for the table's compact slots.
    void Build(const NgramTrie& trie, const Vocab& vocab, int unknownIndex, double floor);
    bool Ready() const { return _ready; }
    // log10 P(word | prev) with back-off; Ready() must hold.
    double Prob(int prev, int word) const;
    // Prob of every cell asked of each grid, probs[g * BigramGrid::kCells +
    // cell] (the other cells untouched), in passes that first fetch what the
    // next reads, so the memory waits of the grids overlap.
    void ProbGrids(const BigramGrid* grids, size_t count, double* probs) const;

private:
    // What the index keeps of one word: its group, its unigram value (the
    // "<unk>" value or the floor when it has none) and, as a context, its
    // back-off weight.
    struct Word {
        int32_t group;
        bool isContext;
        double unigram;
        double bow;
    };
    // The bigrams of one group pair: entries [first, first + count), in
    // eight bytes so the table stays small.
    struct Slot {
        uint32_t key;
        uint32_t first : 20;
        uint32_t count : 12;
    };
    // pair: PairBits of the bigram's two words, so one comparison finds it.
    struct Entry {
        uint64_t pair;
        double prob;
    };
    static const uint32_t kEmpty = ~0u;

    static bool Dense(const NgramTrie& trie, size_t& size);
    bool GroupByText(const Vocab& vocab, size_t size);
    bool FileBigrams(const NgramTrie& trie);
    static uint64_t PairBits(int prev, int word);
    const Word* WordOf(int index) const;
    static uint32_t PairKey(const Word* prev, const Word* word);
    size_t Home(uint32_t key) const;
    size_t SlotOf(uint32_t key) const;
    const Slot* Find(uint32_t key) const;
    double Lookup(int prev, int word, const Word* context, const Word* next, const Slot* slot) const;
    static double Stored(const Entry& entry);
    double BackedOff(const Word* context, const Word* next) const;
    uint32_t FillStored(const BigramGrid& grid, const Slot& slot, double* out) const;

    bool _ready;
    double _unknownProb;
    HugePageVector<Word> _words;
    HugePageVector<Slot> _slots;
    size_t _mask;
    HugePageVector<Entry> _entries;
};

}  // namespace tarnel::detail

#endif
