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

std::vector<int> BigramIndex::ContextsInTextOrder(const NgramTrie& trie, const Vocab& vocab) const {
    static const std::string kNoText;
    std::vector<std::pair<const std::string*, int>> contexts;
    contexts.reserve(trie._children.size());
    for (const std::pair<const int, NgramTrie>& child : trie._children) {
        std::unordered_map<int, std::string>::const_iterator text = vocab._indexToWord.find(child.first);
        contexts.emplace_back(text == vocab._indexToWord.end() ? &kNoText : &text->second, child.first);
    }
    std::sort(contexts.begin(), contexts.end(),
              [](const std::pair<const std::string*, int>& a, const std::pair<const std::string*, int>& b) {
                  return *a.first < *b.first || (*a.first == *b.first && a.second < b.second);
              });
    std::vector<int> order;
    order.reserve(contexts.size());
    for (const std::pair<const std::string*, int>& context : contexts) order.push_back(context.second);
    return order;
}

void BigramIndex::Build(const NgramTrie& trie, const Vocab& vocab, int unknownIndex, double floor) {
    size_t size = 0;
    _ready = Dense(trie, size);
    if (!_ready) return;
    _words.assign(size, Word{0.0, 0.0, 0, 0, false, false, false});
    for (const std::pair<const int, double>& entry : trie._node._probs) {
        _words[entry.first].unigram = entry.second;
        _words[entry.first].hasUnigram = true;
    }
    std::unordered_map<int, double>::const_iterator unknown = trie._node._probs.find(unknownIndex);
    _unknownProb = unknown == trie._node._probs.end() ? floor : unknown->second;
    _slots.clear();
    for (int context : ContextsInTextOrder(trie, vocab)) AddRegion(context, trie._children.at(context)._node);
}

size_t BigramIndex::RegionSlot(int word, uint32_t mask) {
    return static_cast<size_t>(HashMix(static_cast<uint32_t>(word)) & mask);
}

void BigramIndex::AddRegion(int context, const NgramNode& node) {
    Word& entry = _words[context];
    entry.hasContext = true;
    entry.bow = node._bow;
    if (node._probs.empty()) return;
    size_t capacity = kRegionMinSize;
    while (capacity / 2 < node._probs.size()) capacity *= 2;
    entry.hasRegion = true;
    entry.regionStart = static_cast<uint32_t>(_slots.size());
    entry.regionMask = static_cast<uint32_t>(capacity - 1);
    _slots.resize(_slots.size() + capacity, Slot{0, false, 0.0});
    Slot* region = &_slots[entry.regionStart];
    for (const std::pair<const int, double>& bigram : node._probs) {
        size_t i = RegionSlot(bigram.first, entry.regionMask);
        while (region[i].used) i = (i + 1) & entry.regionMask;
        region[i] = Slot{bigram.first, true, bigram.second};
    }
}

const BigramIndex::Word* BigramIndex::Context(int prev) const {
    if (prev < 0 || static_cast<size_t>(prev) >= _words.size() || !_words[prev].hasContext) return nullptr;
    return &_words[prev];
}

double BigramIndex::Unigram(int word) const {
    if (word >= 0 && static_cast<size_t>(word) < _words.size() && _words[word].hasUnigram) {
        return _words[word].unigram;
    }
    return _unknownProb;
}

void BigramIndex::ProbAll(const std::pair<int, int>* pairs, size_t count, double* probs) const {
    for (size_t i = 0; i < count; ++i) {
        const Word* context = Context(pairs[i].first);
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
    const Word* context = Context(prev);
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
