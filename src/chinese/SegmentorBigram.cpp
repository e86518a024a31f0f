#include <algorithm>
#include <iostream>

#include "chinese/Segmentor.h"
#include "util/Diagnostics.h"

namespace tarnel::detail {

// The beam search over tag sequences for a bigram LM, on small hypotheses:
// with two-token windows a hypothesis is its alternative, its previous tag,
// its back-pointer and its score, and the LM scores of all steps are already
// in _stepScores. Every comparison, sum and ordering is the one a general
// search over token and tag windows makes on the same hypotheses (the
// tests keep one), so both find the same path.
int Segmentor::SearchBigram() {
    const size_t n = _searchChars->size();
    _hypsBefore.clear();
    for (size_t i = 0; i < n; ++i) {
        ListStepsFrom(i);
        for (KeptHyps& kept : _kept) kept.count = 0;
        _offered = 0;
        if (i == 0) {
            StartHyps();
        } else if (!ExtendHyps(i)) {
            return -1;
        }
        CollectKept();
        std::sort(_hyps.begin(), _hyps.end(), [](const SegHyp& a, const SegHyp& b) { return a.score > b.score; });
        if (_hyps.size() > static_cast<size_t>(kBeam)) _hyps.resize(kBeam);
        _stageSizes.push_back(static_cast<unsigned char>(_hyps.size()));
        for (const SegHyp& hyp : _hyps) AddTrace(hyp.tag, hyp.prev);
        _hypsBefore.swap(_hyps);
    }
    ListStepsFrom(n);
    int best = -1;
    double bestScore = 0.0;
    for (size_t j = 0; j < _hypsBefore.size(); ++j) {
        const SegHyp& p = _hypsBefore[j];
        if (p.tag != _tagE && p.tag != _tagS) continue;
        double score = p.score + _alpha * _stepScores[static_cast<size_t>(StepRow(n, static_cast<size_t>(p.alt))[0])];
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    return best;
}

void Segmentor::StartHyps() {
    const SegNode& node = Node(0);
    const int* row = StepRow(0, 0);
    for (size_t b = 0; b < node.alts.size(); ++b) {
        if (row[b] < 0) continue;
        const SegAlt& alt = node.alts[b];
        const double lm = _stepScores[static_cast<size_t>(row[b])];
        Offer(SegHyp{static_cast<int>(b), alt.tag, -1, -1, Score(0.0, alt, lm)});
    }
}

bool Segmentor::ExtendHyps(size_t i) {
    const SegNode& node = Node(i);
    for (size_t j = 0; j < _hypsBefore.size(); ++j) {
        const SegHyp& p = _hypsBefore[j];
        if (!IsTag(p.tag)) {
            Diag() << "The previous tag is error!" << std::endl;
            return false;
        }
        const int* row = StepRow(i, static_cast<size_t>(p.alt));
        for (size_t b = 0; b < node.alts.size(); ++b) {
            if (row[b] < 0) continue;
            const SegAlt& alt = node.alts[b];
            const double lm = _stepScores[static_cast<size_t>(row[b])];
            Offer(SegHyp{static_cast<int>(b), alt.tag, p.tag, static_cast<int>(j), Score(p.score, alt, lm)});
        }
    }
    return true;
}

// Of hypotheses with the same future the better stays: the tag windows are
// (previous tag, tag), so two hypotheses share a future when their tags
// agree, and are equal when their previous tags agree too. Comparing every
// pair in order and dropping the worse, or the later of two equal ones,
// leaves for each tag the hypotheses of its best score, the first of each
// previous tag, in the order they were made: Offer keeps just these as
// they come, since none made before the first of the best score has it.
inline void Segmentor::Offer(const SegHyp& hyp) {
    KeptHyps& kept = _kept[TagSlot(hyp.tag)];
    const int order = _offered++;
    if (kept.count > 0) {
        if (hyp.score < kept.best) return;
        if (hyp.score > kept.best) {
            kept.count = 0;
        } else {
            for (size_t k = 0; k < kept.count; ++k) {
                if (kept.hyps[k].prevTag == hyp.prevTag) return;
            }
        }
    }
    kept.best = hyp.score;
    kept.hyps[kept.count] = hyp;
    kept.orders[kept.count++] = order;
}

// The kept hypotheses of every tag into _hyps, in the order they were made.
void Segmentor::CollectKept() {
    const SegHyp* all[kMaxAlts * KeptHyps::kCapacity];
    int orders[kMaxAlts * KeptHyps::kCapacity];
    size_t count = 0;
    for (const KeptHyps& kept : _kept) {
        for (size_t k = 0; k < kept.count; ++k) {
            size_t at = count++;
            for (; at > 0 && orders[at - 1] > kept.orders[k]; --at) {
                orders[at] = orders[at - 1];
                all[at] = all[at - 1];
            }
            orders[at] = kept.orders[k];
            all[at] = &kept.hyps[k];
        }
    }
    _hyps.resize(count);
    for (size_t k = 0; k < count; ++k) _hyps[k] = *all[k];
}

}  // namespace tarnel::detail
