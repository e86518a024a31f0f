#include <algorithm>

#include "chinese/Segmentor.h"

namespace tarnel::detail {

// The beam search over tag sequences for a bigram LM, on small hypotheses:
// with two-token windows a hypothesis is its alternative, its previous tag,
// its back-pointer and its score, and the LM scores of all steps are already
// in _stepScores. Every comparison, sum and ordering is the one a general
// search over token and tag windows makes on the same hypotheses (the
// tests keep one), so both find the same path.
int Segmentor::SearchBigram() {
    const size_t n = _searchChars->size();
    _before->count = 0;
    for (size_t i = 0; i < n; ++i) {
        ListStepsFrom(i);
        if (!FastStage(i)) {
            for (KeptHyps& kept : _kept) kept.count = 0;
            _offered = 0;
            if (i == 0) {
                StartHyps();
            } else {
                ExtendHyps(i);
            }
            CollectKept();
        }
        _stageSizes.push_back(static_cast<unsigned char>(_current->count));
        for (size_t k = 0; k < _current->count; ++k) {
            _traceSlots.push_back(_current->hyps[k].slot);
            _tracePrevs.push_back(_current->hyps[k].prev);
        }
        std::swap(_before, _current);
    }
    ListStepsFrom(n);
    int best = -1;
    double bestScore = 0.0;
    for (size_t j = 0; j < _before->count; ++j) {
        const SegHyp& p = _before->hyps[j];
        if (static_cast<size_t>(p.slot) != kSlotE && static_cast<size_t>(p.slot) != kSlotS) continue;
        double score = p.score + _alpha * StepScore(n, static_cast<size_t>(p.alt), 0);
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    _bestScore = bestScore;
    return best;
}

// The stage of position i when no two hypotheses of one tag tie (nor fail
// to compare), as it mostly is: each tag then keeps its single best, which
// Offer and CollectKept would keep and order the same way. False at a tie,
// which they settle.
bool Segmentor::FastStage(size_t i) {
    const SegNode& node = Node(i);
    SegHyp best[kMaxAlts];
    int orders[kMaxAlts];
    bool kept[kMaxAlts] = {};
    int order = 0;
    const size_t count = node.alts.size();
    const size_t before = i == 0 ? 1 : _before->count;
    for (size_t j = 0; j < before; ++j) {
        const SegHyp* p = i == 0 ? nullptr : &_before->hyps[j];
        const size_t a = p ? static_cast<size_t>(p->alt) : 0;
        const signed char prevSlot = p ? p->slot : static_cast<signed char>(kEdge);
        const bool* may = _mayStep[static_cast<size_t>(prevSlot)];
        const double prevScore = p ? p->score : 0.0;
        for (size_t b = 0; b < count; ++b) {
            const SegAlt& alt = node.alts[b];
            if (!may[alt.slot]) continue;
            const double score = Score(prevScore, alt, StepScore(i, a, b));
            const size_t slot = static_cast<size_t>(alt.slot);
            const int made = order++;
            if (!kept[slot] || score > best[slot].score) {
                best[slot] = SegHyp{score, static_cast<signed char>(b), static_cast<signed char>(alt.slot), prevSlot,
                                    static_cast<signed char>(p ? static_cast<int>(j) : -1)};
                orders[slot] = made;
                kept[slot] = true;
            } else if (!(score < best[slot].score)) {
                return false;
            }
        }
    }
    SegHyp* hyps = _current->hyps;
    int made[kMaxAlts];
    size_t size = 0;
    for (size_t slot = 0; slot < kMaxAlts; ++slot) {
        if (!kept[slot]) continue;
        size_t at = size++;
        for (; at > 0 && made[at - 1] > orders[slot]; --at) {
            made[at] = made[at - 1];
            hyps[at] = hyps[at - 1];
        }
        made[at] = orders[slot];
        hyps[at] = best[slot];
    }
    SortStage(size);
    return true;
}

// Best first, ties in the order they were made.
void Segmentor::SortStage(size_t count) {
    std::sort(_current->hyps, _current->hyps + count, [](const SegHyp& a, const SegHyp& b) { return a.score > b.score; });
    _current->count = count;
}

void Segmentor::StartHyps() {
    const SegNode& node = Node(0);
    const bool* may = _mayStep[kEdge];
    for (size_t b = 0; b < node.alts.size(); ++b) {
        const SegAlt& alt = node.alts[b];
        if (!may[alt.slot]) continue;
        const double lm = StepScore(0, 0, b);
        Offer(SegHyp{Score(0.0, alt, lm), static_cast<signed char>(b), static_cast<signed char>(alt.slot),
                     static_cast<signed char>(kEdge), -1});
    }
}

void Segmentor::ExtendHyps(size_t i) {
    const SegNode& node = Node(i);
    const size_t count = node.alts.size();
    for (size_t j = 0; j < _before->count; ++j) {
        const SegHyp& p = _before->hyps[j];
        const bool* may = _mayStep[static_cast<size_t>(p.slot)];
        for (size_t b = 0; b < count; ++b) {
            const SegAlt& alt = node.alts[b];
            if (!may[alt.slot]) continue;
            const double lm = StepScore(i, static_cast<size_t>(p.alt), b);
            Offer(SegHyp{Score(p.score, alt, lm), static_cast<signed char>(b), static_cast<signed char>(alt.slot),
                         p.slot, static_cast<signed char>(j)});
        }
    }
}

// Of hypotheses with the same future the better stays: the tag windows are
// (previous tag, tag), so two hypotheses share a future when their tags
// agree, and are equal when their previous tags agree too. Comparing every
// pair in order and dropping the worse, or the later of two equal ones,
// leaves for each tag the hypotheses of its best score, the first of each
// previous tag, in the order they were made: Offer keeps just these as
// they come, since none made before the first of the best score has it.
inline void Segmentor::Offer(const SegHyp& hyp) {
    KeptHyps& kept = _kept[static_cast<size_t>(hyp.slot)];
    const int order = _offered++;
    if (kept.count > 0) {
        if (hyp.score < kept.best) return;
        if (hyp.score > kept.best) {
            kept.count = 0;
        } else {
            for (size_t k = 0; k < kept.count; ++k) {
                if (kept.hyps[k].prevSlot == hyp.prevSlot) return;
            }
        }
    }
    kept.best = hyp.score;
    kept.hyps[kept.count] = hyp;
    kept.orders[kept.count++] = order;
}

// The kept hypotheses of every tag into the stage, in the order they were
// made, then best first (ties in that order), the beam's width of them.
void Segmentor::CollectKept() {
    SegHyp* hyps = _current->hyps;
    int orders[kBeam];
    size_t count = 0;
    for (const KeptHyps& kept : _kept) {
        for (size_t k = 0; k < kept.count; ++k) {
            size_t at = count++;
            for (; at > 0 && orders[at - 1] > kept.orders[k]; --at) {
                orders[at] = orders[at - 1];
                hyps[at] = hyps[at - 1];
            }
            orders[at] = kept.orders[k];
            hyps[at] = kept.hyps[k];
        }
    }
    SortStage(count);
}

}  // namespace tarnel::detail
