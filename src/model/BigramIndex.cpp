#include "model/BigramIndex.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "util/HashMix.h"

namespace tarnel::detail {

namespace {

// Arrays may be this much longer than the number of stored indices.
const size_t kMaxSparseness = 4;
const size_t kMinArray = 1024;
// Grids whose lookups are overlapped.
const size_t kGridChunk = 16;
// Group ids fit in 16 bits, entry offsets in 20 and runs in 12; the group
// of an index outside the word table is the largest id.
const uint32_t kGroupBits = 16;
const uint32_t kNoGroup = (1u << kGroupBits) - 1;
const size_t kMaxEntries = size_t(1) << 20;
const uint32_t kMaxRun = (1u << 12) - 1;

// A word's text up to its last "/", or all of it.
std::string GroupText(const std::string& text) {
    const std::string::size_type slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(0, slash);
}

}  // namespace

bool BigramIndex::Dense(const NgramTrie& trie, size_t& size) {
    size = 0;
    int top = -1;
    for (const std::pair<const int, double>& entry : trie._node._probs) {
        if (entry.first < 0) return false;
        top = std::max(top, entry.first);
    }
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        if (child.first < 0) return false;
        top = std::max(top, child.first);
    }
    size = static_cast<size_t>(top) + 1;
    const size_t stored = trie._node._probs.size() + trie._children.size();
    return size <= kMinArray || size <= kMaxSparseness * stored;
}

void BigramIndex::Build(const NgramTrie& trie, const Vocab& vocab, int unknownIndex, double floor) {
    size_t size = 0;
    _ready = Dense(trie, size);
    if (!_ready) return;
    std::unordered_map<int, double>::const_iterator unknown = trie._node._probs.find(unknownIndex);
    _unknownProb = unknown == trie._node._probs.end() ? floor : unknown->second;
    _words.assign(size, Word{0, false, _unknownProb, 0.0});
    for (const std::pair<const int, double>& entry : trie._node._probs) _words[entry.first].unigram = entry.second;
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        _words[child.first].isContext = true;
        _words[child.first].bow = child.second._node._bow;
    }
    _ready = GroupByText(vocab, size) && FileBigrams(trie);
}

// Words of one group text get one group id; a word without a text is a
// group of its own.
bool BigramIndex::GroupByText(const Vocab& vocab, size_t size) {
    std::vector<std::pair<std::string, int>> groups;
    groups.reserve(size);
    for (size_t w = 0; w < size; ++w) {
        const Vocab::WordMap::const_iterator text = vocab.Words().find(static_cast<int>(w));
        if (text == vocab.Words().end()) {
            groups.emplace_back(std::string(1, '\0') + std::to_string(w), static_cast<int>(w));
        } else {
            groups.emplace_back(GroupText(text->second), static_cast<int>(w));
        }
    }
    std::sort(groups.begin(), groups.end());
    int32_t group = -1;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i == 0 || groups[i].first != groups[i - 1].first) ++group;
        _words[groups[i].second].group = group;
    }
    return static_cast<uint32_t>(group) < kNoGroup;
}

// The bigrams are read out of the trie once; then two passes over them
// count the bigrams of every group pair and place each one in its pair's
// run of entries.
bool BigramIndex::FileBigrams(const NgramTrie& trie) {
    size_t total = 0;
    for (const std::pair<const int, NgramTrie>& child : trie._children) total += child.second._node._probs.size();
    if (total >= kMaxEntries) return false;
    std::vector<std::pair<uint32_t, Entry>> bigrams;
    bigrams.reserve(total);
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        for (const std::pair<const int, double>& bigram : child.second._node._probs) {
            bigrams.emplace_back(PairKey(WordOf(child.first), WordOf(bigram.first)),
                                 Entry{PairBits(child.first, bigram.first), bigram.second});
        }
    }
    size_t capacity = 16;
    while (capacity / 3 * 2 < bigrams.size()) capacity *= 2;
    _slots.assign(capacity, Slot{kEmpty, 0, 0});
    _mask = capacity - 1;
    // The slot of each bigram, found once: the table does not move after.
    std::vector<uint32_t> slotOf(bigrams.size());
    for (size_t b = 0; b < bigrams.size(); ++b) {
        const size_t at = SlotOf(bigrams[b].first);
        Slot& slot = _slots[at];
        if (slot.count == kMaxRun) return false;
        slot.key = bigrams[b].first;
        ++slot.count;
        slotOf[b] = static_cast<uint32_t>(at);
    }
    uint32_t first = 0;
    for (Slot& slot : _slots) {
        slot.first = first;
        first += slot.count;
        slot.count = 0;
    }
    _entries.resize(bigrams.size());
    for (size_t b = 0; b < bigrams.size(); ++b) {
        Slot& slot = _slots[slotOf[b]];
        _entries[slot.first + slot.count] = bigrams[b].second;
        ++slot.count;
    }
    return true;
}

inline uint64_t BigramIndex::PairBits(int prev, int word) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(prev)) << 32) | static_cast<uint32_t>(word);
}

inline const BigramIndex::Word* BigramIndex::WordOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _words.size()) return nullptr;
    return &_words[static_cast<size_t>(index)];
}

inline uint32_t BigramIndex::PairKey(const Word* prev, const Word* word) {
    const uint32_t high = prev ? static_cast<uint32_t>(prev->group) : kNoGroup;
    const uint32_t low = word ? static_cast<uint32_t>(word->group) : kNoGroup;
    return (high << kGroupBits) | low;
}

inline size_t BigramIndex::Home(uint32_t key) const { return static_cast<size_t>(HashMix(key)) & _mask; }

// The slot of a key, or the empty slot where it belongs.
inline size_t BigramIndex::SlotOf(uint32_t key) const {
    size_t i = Home(key);
    while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
    return i;
}

inline const BigramIndex::Slot* BigramIndex::Find(uint32_t key) const {
    const Slot& slot = _slots[SlotOf(key)];
    return slot.key == kEmpty ? nullptr : &slot;
}

// The trie walk of one history word: the bigram if stored (among the
// bigrams of the pair's groups, slot), else BackedOff. context and next:
// the words of prev and word (WordOf).
inline double BigramIndex::Lookup(int prev, int word, const Word* context, const Word* next, const Slot* slot) const {
    if (slot != nullptr && context != nullptr && context->isContext) {
        const uint64_t pair = PairBits(prev, word);
        const Entry* entry = &_entries[slot->first];
        for (const Entry* end = entry + slot->count; entry != end; ++entry) {
            if (entry->pair == pair) return Stored(*entry);
        }
    }
    return BackedOff(context, next);
}

// A stored bigram's value, as the trie walk sums it.
inline double BigramIndex::Stored(const Entry& entry) {
    const double backOffBase = 0.0;
    return backOffBase + entry.prob;
}

// A bigram not stored: the context's back-off weight (when the context
// exists) plus the unigram.
inline double BigramIndex::BackedOff(const Word* context, const Word* next) const {
    const double backOffBase = 0.0;
    const double unigram = next ? next->unigram : _unknownProb;
    if (context == nullptr || !context->isContext) return backOffBase + unigram;
    return (backOffBase + context->bow) + unigram;
}

double BigramIndex::Prob(int prev, int word) const {
    const Word* context = WordOf(prev);
    const Word* next = WordOf(word);
    return Lookup(prev, word, context, next, Find(PairKey(context, next)));
}

// One pass over the bigrams of a grid's group pair: each fills the cells
// asked of its two words (a word may stand in more than one place). The
// cells filled.
inline uint32_t BigramIndex::FillStored(const BigramGrid& grid, const Slot& slot, double* out) const {
    uint32_t filled = 0;
    const Entry* entry = &_entries[slot.first];
    for (const Entry* end = entry + slot.count; entry != end; ++entry) {
        const uint32_t prev = static_cast<uint32_t>(entry->pair >> 32);
        const uint32_t word = static_cast<uint32_t>(entry->pair);
        uint32_t rows = 0;
        uint32_t columns = 0;
        for (size_t k = 0; k < BigramGrid::kSide; ++k) {
            rows |= static_cast<uint32_t>(static_cast<uint32_t>(grid.prevs[k]) == prev) * BigramGrid::RowCells(k);
            columns |= static_cast<uint32_t>(static_cast<uint32_t>(grid.words[k]) == word) << k;
        }
        uint32_t hits = rows & BigramGrid::CellsOfColumns(columns) & grid.cells;
        filled |= hits;
        for (; hits != 0; hits &= hits - 1) out[__builtin_ctz(hits)] = Stored(*entry);
    }
    return filled;
}

// A chunk of grids at a time: fetch the slot of each grid's group pair (that
// of its first cell: one character's tags share a group), then its entries,
// then look the cells up. A cell of another group pair finds its own slot.
void BigramIndex::ProbGrids(const BigramGrid* grids, size_t count, double* probs) const {
    const size_t side = BigramGrid::kSide;
    uint32_t keys[kGridChunk];
    const Slot* slots[kGridChunk];
    const Word* contexts[kGridChunk][BigramGrid::kSide];
    const Word* nexts[kGridChunk][BigramGrid::kSide];
    for (size_t begin = 0; begin < count; begin += kGridChunk) {
        const size_t size = std::min(kGridChunk, count - begin);
        const BigramGrid* chunk = grids + begin;
        for (size_t g = 0; g < size; ++g) {
            for (size_t k = 0; k < side; ++k) {
                contexts[g][k] = WordOf(chunk[g].prevs[k]);
                nexts[g][k] = WordOf(chunk[g].words[k]);
            }
            if (chunk[g].cells == 0) continue;
            const size_t cell = static_cast<size_t>(__builtin_ctz(chunk[g].cells));
            keys[g] = PairKey(contexts[g][cell / side], nexts[g][cell % side]);
            __builtin_prefetch(&_slots[Home(keys[g])]);
        }
        for (size_t g = 0; g < size; ++g) {
            if (chunk[g].cells == 0) continue;
            slots[g] = Find(keys[g]);
            if (slots[g] != nullptr) __builtin_prefetch(&_entries[slots[g]->first]);
        }
        for (size_t g = 0; g < size; ++g) {
            if (chunk[g].cells == 0) continue;
            double* out = probs + (begin + g) * BigramGrid::kCells;
            const uint32_t stored = slots[g] == nullptr ? 0 : FillStored(chunk[g], *slots[g], out);
            for (uint32_t cells = chunk[g].cells & ~stored; cells != 0; cells &= cells - 1) {
                const size_t cell = static_cast<size_t>(__builtin_ctz(cells));
                const Word* context = contexts[g][cell / side];
                const Word* next = nexts[g][cell % side];
                const uint32_t key = PairKey(context, next);
                // A cell of the grid's group pair that no entry filled is not stored.
                out[cell] = key == keys[g] ? BackedOff(context, next)
                                           : Lookup(chunk[g].prevs[cell / side], chunk[g].words[cell % side], context,
                                                    next, Find(key));
            }
        }
    }
}

}  // namespace tarnel::detail
