#include "model/BigramIndex.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "model/HashMix.h"

namespace Tarnel {

namespace {

// Arrays may be this much longer than the number of stored indices.
const size_t kMaxSparseness = 4;
const size_t kMinArray = 1024;
// Regions are kept at most half full, so a word not in one ends its probe soon.
const size_t kRegionMinSize = 2;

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

void BigramIndex::RankByText(const Vocab& vocab, size_t size) {
    static const std::string kNoText;
    std::vector<std::pair<const std::string*, int>> words(size);
    for (size_t w = 0; w < size; ++w) {
        std::unordered_map<int, std::string>::const_iterator text = vocab._indexToWord.find(static_cast<int>(w));
        words[w] = std::make_pair(text == vocab._indexToWord.end() ? &kNoText : &text->second, static_cast<int>(w));
    }
    std::sort(words.begin(), words.end(),
              [](const std::pair<const std::string*, int>& a, const std::pair<const std::string*, int>& b) {
                  return *a.first < *b.first || (*a.first == *b.first && a.second < b.second);
              });
    _rank.assign(size, 0);
    for (size_t r = 0; r < size; ++r) _rank[words[r].second] = static_cast<int32_t>(r);
}

void BigramIndex::Build(const NgramTrie& trie, const Vocab& vocab, int unknownIndex, double floor) {
    size_t size = 0;
    _ready = Dense(trie, size);
    if (!_ready) return;
    std::unordered_map<int, double>::const_iterator unknown = trie._node._probs.find(unknownIndex);
    _unknownProb = unknown == trie._node._probs.end() ? floor : unknown->second;
    RankByText(vocab, size);
    _unigram.assign(size, _unknownProb);
    for (const std::pair<const int, double>& entry : trie._node._probs) _unigram[_rank[entry.first]] = entry.second;
    _contexts.assign(size, Context{0.0, 0, 0, false, false});
    std::vector<std::pair<int32_t, const NgramNode*>> byRank;
    byRank.reserve(trie._children.size());
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        byRank.emplace_back(_rank[child.first], &child.second._node);
    }
    std::sort(byRank.begin(), byRank.end());
    _slots.clear();
    for (const std::pair<int32_t, const NgramNode*>& context : byRank) {
        AddRegion(*context.second, _contexts[static_cast<size_t>(context.first)]);
    }
}

size_t BigramIndex::RegionSlot(int word, uint32_t mask) {
    return static_cast<size_t>(HashMix(static_cast<uint32_t>(word)) & mask);
}

void BigramIndex::AddRegion(const NgramNode& node, Context& context) {
    context.present = true;
    context.bow = node._bow;
    if (node._probs.empty()) return;
    size_t capacity = kRegionMinSize;
    while (capacity / 2 < node._probs.size()) capacity *= 2;
    context.hasRegion = true;
    context.regionStart = static_cast<uint32_t>(_slots.size());
    context.regionMask = static_cast<uint32_t>(capacity - 1);
    _slots.resize(_slots.size() + capacity, Slot{0, false, 0.0});
    Slot* region = &_slots[context.regionStart];
    for (const std::pair<const int, double>& bigram : node._probs) {
        size_t i = RegionSlot(bigram.first, context.regionMask);
        while (region[i].used) i = (i + 1) & context.regionMask;
        region[i] = Slot{bigram.first, true, bigram.second};
    }
}

const BigramIndex::Context* BigramIndex::ContextOf(int prev) const {
    if (prev < 0 || static_cast<size_t>(prev) >= _rank.size()) return nullptr;
    const Context& context = _contexts[static_cast<size_t>(_rank[prev])];
    return context.present ? &context : nullptr;
}

double BigramIndex::Unigram(int word) const {
    if (word < 0 || static_cast<size_t>(word) >= _rank.size()) return _unknownProb;
    return _unigram[static_cast<size_t>(_rank[word])];
}

// Three passes over the pairs: fetch the contexts and unigrams, then the
// region slots the contexts point to, then look everything up.
void BigramIndex::ProbAll(const std::pair<int, int>* pairs, size_t count, double* probs) const {
    const size_t size = _rank.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t prev = static_cast<size_t>(pairs[i].first);
        const size_t word = static_cast<size_t>(pairs[i].second);
        if (prev < size) __builtin_prefetch(&_contexts[static_cast<size_t>(_rank[prev])]);
        if (word < size) __builtin_prefetch(&_unigram[static_cast<size_t>(_rank[word])]);
    }
    for (size_t i = 0; i < count; ++i) {
        const Context* context = ContextOf(pairs[i].first);
        if (context != nullptr && context->hasRegion) {
            __builtin_prefetch(&_slots[context->regionStart + RegionSlot(pairs[i].second, context->regionMask)]);
        }
    }
    for (size_t i = 0; i < count; ++i) probs[i] = Prob(pairs[i].first, pairs[i].second);
}

// The trie walk of one history word: the bigram if stored, else the
// context's back-off weight (when the context exists) plus the unigram.
double BigramIndex::Prob(int prev, int word) const {
    const double backOffBase = 0.0;
    const Context* context = ContextOf(prev);
    if (context == nullptr) return backOffBase + Unigram(word);
    if (context->hasRegion) {
        const Slot* region = &_slots[context->regionStart];
        for (size_t i = RegionSlot(word, context->regionMask); region[i].used; i = (i + 1) & context->regionMask) {
            if (region[i].word == word) return backOffBase + region[i].prob;
        }
    }
    return (backOffBase + context->bow) + Unigram(word);
}

}  // namespace Tarnel
