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
// sentence start, at i = 0), listed by (i, a) in the order of b, for the
// positions first .. last. The LM scores of all listed steps are looked up
// together, so that their memory waits overlap; a block at a
// time keeps the lists small however long the sentence.
void Segmentor::ListSteps(size_t first, size_t last) {
    const size_t n = _searchChars->size();
    const int start = _segScore->GetSenBIndex();
    const int end = _segScore->GetSenEIndex();
    const size_t positions = last - first + 1;
    _stepFirst = first;
    _stepLast = last;
    // Room for every pair of alternatives; the steps are a subset.
    _stepRows.assign(positions * kMaxAlts * kMaxAlts, -1);
    _stepPairs.resize(positions * kMaxAlts * kMaxAlts);
    size_t count = 0;
    for (size_t i = first; i <= last; ++i) {
        const SegAlt* prevAlts = i == 0 ? nullptr : Node(i - 1).alts.data();
        const SegAlt* alts = i == n ? nullptr : Node(i).alts.data();
        const size_t prevCount = i == 0 ? 1 : Node(i - 1).alts.size();
        const size_t nextCount = i == n ? 1 : Node(i).alts.size();
        for (size_t a = 0; a < prevCount; ++a) {
            int* row = &_stepRows[((i - first) * kMaxAlts + a) * kMaxAlts];
            const SegAlt* prev = prevAlts ? prevAlts + a : nullptr;
            const bool* may = _mayStep[prev ? static_cast<size_t>(prev->slot) : kEdge];
            for (size_t b = 0; b < nextCount; ++b) {
                const SegAlt* next = alts ? alts + b : nullptr;
                if (!may[next ? static_cast<size_t>(next->slot) : kEdge]) continue;
                row[b] = static_cast<int>(count);
                _stepPairs[count] = std::make_pair(prev ? prev->word : start, next ? next->word : end);
                ++count;
            }
        }
    }
    _stepPairs.resize(count);
    _segScore->GetScores(_stepPairs, _stepScores);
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
