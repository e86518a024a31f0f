#include "model/BigramIndex.h"

#include <unordered_map>

#include "model/HashMix.h"

namespace Tarnel {

namespace {

// Arrays may be this much longer than the number of stored indices.
const size_t kMaxSparseness = 4;
const size_t kMinArray = 1024;

}  // namespace

uint64_t BigramIndex::Key(int prev, int word) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(prev)) << 32) | static_cast<uint32_t>(word);
}

bool BigramIndex::Dense(const NgramTrie& trie, size_t& size) {
    size = 0;
    int top = -1;
    for (const std::pair<const int, double>& entry : trie._node._probs) {
        if (entry.first < 0) return false;
        if (entry.first > top) top = entry.first;
    }
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        if (child.first < 0) return false;
        if (child.first > top) top = child.first;
    }
    size = static_cast<size_t>(top) + 1;
    const size_t stored = trie._node._probs.size() + trie._children.size();
    return size <= kMinArray || size <= kMaxSparseness * stored;
}

void BigramIndex::Build(const NgramTrie& trie, int unknownIndex, double floor) {
    size_t size = 0;
    _ready = Dense(trie, size);
    if (!_ready) return;
    _unigram.assign(size, 0.0);
    _hasUnigram.assign(size, 0);
    _contextBow.assign(size, 0.0);
    _hasContext.assign(size, 0);
    size_t bigrams = 0;
    for (const std::pair<const int, double>& entry : trie._node._probs) {
        _unigram[entry.first] = entry.second;
        _hasUnigram[entry.first] = 1;
    }
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        _contextBow[child.first] = child.second._node._bow;
        _hasContext[child.first] = 1;
        bigrams += child.second._node._probs.size();
    }
    std::unordered_map<int, double>::const_iterator unknown = trie._node._probs.find(unknownIndex);
    _unknownProb = unknown == trie._node._probs.end() ? floor : unknown->second;
    size_t capacity = 16;
    while (capacity / 3 * 2 < bigrams) capacity *= 2;
    _slots.assign(capacity, Slot{kEmpty, 0.0});
    _mask = capacity - 1;
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        for (const std::pair<const int, double>& entry : child.second._node._probs) {
            Insert(Key(child.first, entry.first), entry.second);
        }
    }
}

double BigramIndex::Unigram(int word) const {
    if (word >= 0 && static_cast<size_t>(word) < _unigram.size() && _hasUnigram[word]) return _unigram[word];
    return _unknownProb;
}

const BigramIndex::Slot& BigramIndex::Find(uint64_t key) const {
    size_t i = HashMix(key) & _mask;
    while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
    return _slots[i];
}

void BigramIndex::Insert(uint64_t key, double prob) {
    size_t i = HashMix(key) & _mask;
    while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
    _slots[i] = Slot{key, prob};
}

void BigramIndex::Prefetch(int prev, int word) const {
    if (prev < 0 || static_cast<size_t>(prev) >= _hasContext.size()) return;
    __builtin_prefetch(&_slots[HashMix(Key(prev, word)) & _mask]);
}

// The trie walk of one history word: the bigram if stored, else the
// context's back-off weight (when the context exists) plus the unigram.
double BigramIndex::Prob(int prev, int word) const {
    const double backOffBase = 0.0;
    if (prev < 0 || static_cast<size_t>(prev) >= _hasContext.size() || !_hasContext[prev]) {
        return backOffBase + Unigram(word);
    }
    const Slot& slot = Find(Key(prev, word));
    if (slot.key != kEmpty) return backOffBase + slot.prob;
    return (backOffBase + _contextBow[prev]) + Unigram(word);
}

}  // namespace Tarnel
