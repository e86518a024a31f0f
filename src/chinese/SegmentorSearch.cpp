#include <algorithm>
#include <utility>

#include "chinese/Segmentor.h"

namespace tarnel::detail {

// The steps of the search by tag slot (TagSlot; kEdge for the sentence's
// start or end): B or S starts the sentence, E or S ends it, and in between
// the transition table decides.
void Segmentor::FillStepTable() {
    const int tags[kMaxAlts] = {_tagB, _tagE, _tagM, _tagS};
    for (size_t p = 0; p <= kEdge; ++p) {
        for (size_t q = 0; q <= kEdge; ++q) {
            bool may = false;
            if (p == kEdge && q != kEdge) may = tags[q] == _tagB || tags[q] == _tagS;
            if (p != kEdge && q == kEdge) may = tags[p] == _tagE || tags[p] == _tagS;
            if (p != kEdge && q != kEdge) may = MayFollow(tags[p], tags[q]);
            _mayStep[p][q] = may;
        }
    }
}

// Every step the search may take: into alternative b of position i (the
// sentence end at i = n) from alternative a of position i - 1 (a = 0, the
// sentence start, at i = 0), a grid per position, for the positions first ..
// last. The LM scores of all their steps are looked up together, so that
// their memory waits overlap; a block at a time keeps the grids few however
// long the sentence.
void Segmentor::ListSteps(size_t first, size_t last) {
    const size_t n = _searchChars->size();
    const int start = _segScore->Model().GetSenBIndex();
    const int end = _segScore->Model().GetSenEIndex();
    _stepFirst = first;
    _stepLast = last;
    _stepGrids.resize(last - first + 1);
    for (size_t i = first; i <= last; ++i) {
        BigramGrid& grid = _stepGrids[i - first];
        size_t prevSlots[kMaxAlts] = {kEdge};
        size_t slots[kMaxAlts] = {kEdge};
        const size_t prevCount = i == 0 ? 1 : WordsOf(Node(i - 1), grid.prevs, prevSlots);
        const size_t count = i == n ? 1 : WordsOf(Node(i), grid.words, slots);
        if (i == 0) grid.prevs[0] = start;
        if (i == n) grid.words[0] = end;
        for (size_t k = prevCount; k < kMaxAlts; ++k) grid.prevs[k] = grid.prevs[0];
        for (size_t k = count; k < kMaxAlts; ++k) grid.words[k] = grid.words[0];
        grid.cells = 0;
        for (size_t a = 0; a < prevCount; ++a) {
            const bool* may = _mayStep[prevSlots[a]];
            for (size_t b = 0; b < count; ++b) {
                if (may[slots[b]]) grid.cells |= 1u << (a * BigramGrid::kSide + b);
            }
        }
    }
    _segScore->GetScores(_stepGrids, _stepScores);
}

// The LM tokens and tag slots of a node's alternatives; how many.
size_t Segmentor::WordsOf(const SegNode& node, int* words, size_t* slots) {
    const size_t count = node.alts.size();
    for (size_t k = 0; k < count; ++k) {
        words[k] = node.alts[k].word;
        slots[k] = static_cast<size_t>(node.alts[k].slot);
    }
    return count;
}

// Lists the steps into position i and the block after it, unless listed,
// and builds the block's nodes first. Blocks start at multiples of
// kStepBlock, so a block's nodes are contiguous in the ring and leave the
// node before them in place.
void Segmentor::ListStepsFrom(size_t i) {
    if (i >= _stepFirst && i <= _stepLast) return;
    const size_t n = _searchChars->size();
    const size_t last = std::min(n, i + kStepBlock - 1);
    if (i < n) BuildNodes(*_searchChars, i, std::min(n, last + 1), &_ring[i & (kRingNodes - 1)]);
    ListSteps(i, last);
}

bool Segmentor::BestTags(const std::vector<std::string>& chars) {
    if (_fastScore) return BestFastTags(chars);
    const size_t n = chars.size();
    if (_ring.empty()) _ring.resize(kRingNodes);
    NoteSentence(chars);
    _searchChars = &chars;
    _traceSlots.clear();
    _tracePrevs.clear();
    _stageSizes.clear();
    _stepFirst = 1;
    _stepLast = 0;
    const int best = SearchBigram();
    _searchChars = nullptr;
    if (best < 0) return false;
    const int tags[kMaxAlts] = {_tagB, _tagE, _tagM, _tagS};
    _pathTags.resize(n);
    size_t end = _traceSlots.size();
    int k = best;
    for (size_t s = n; s-- > 0;) {
        const size_t start = end - _stageSizes[s];
        _pathTags[s] = tags[static_cast<size_t>(_traceSlots[start + static_cast<size_t>(k)])];
        k = _tracePrevs[start + static_cast<size_t>(k)];
        end = start;
    }
    ReleaseHugeSearch();
    return true;
}

}  // namespace tarnel::detail
