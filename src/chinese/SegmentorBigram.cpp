#include <algorithm>
#include <iostream>

#include "chinese/Segmentor.h"
#include "util/Diagnostics.h"

namespace Tarnel {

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
        _hyps.clear();
        if (i == 0) {
            StartHyps();
        } else if (!ExtendHyps(i)) {
            return -1;
        }
        RecombineHyps();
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
        double score = p.score + _alpha * _stepScores[static_cast<size_t>(StepsBegin(n, p.alt)->pair)];
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    return best;
}

void Segmentor::StartHyps() {
    const SegNode& node = Node(0);
    for (const SegStep* step = StepsBegin(0, 0); step != StepsEnd(0, 0); ++step) {
        const SegAlt& alt = node.alts[static_cast<size_t>(step->alt)];
        const double lm = _stepScores[static_cast<size_t>(step->pair)];
        _hyps.push_back(SegHyp{step->alt, alt.tag, -1, -1, Score(0.0, alt, lm)});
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
        const size_t a = static_cast<size_t>(p.alt);
        for (const SegStep* step = StepsBegin(i, a); step != StepsEnd(i, a); ++step) {
            const SegAlt& alt = node.alts[static_cast<size_t>(step->alt)];
            const double lm = _stepScores[static_cast<size_t>(step->pair)];
            _hyps.push_back(SegHyp{step->alt, alt.tag, p.tag, static_cast<int>(j), Score(p.score, alt, lm)});
        }
    }
    return true;
}

// Of hypotheses with the same future the better stays: the tag windows are
// (previous tag, tag), so two hypotheses share a future when their tags
// agree, and are equal when their previous tags agree too. What stays, in
// order: for each tag the hypotheses of its best score, the first of each
// previous tag (comparing every pair in order and dropping the worse, or
// the later of two equal ones, leaves just these).
void Segmentor::RecombineHyps() {
    double best[kMaxAlts];
    bool seen[kMaxAlts] = {};
    for (const SegHyp& hyp : _hyps) {
        const size_t k = TagSlot(hyp.tag);
        if (!seen[k] || hyp.score > best[k]) best[k] = hyp.score;
        seen[k] = true;
    }
    unsigned kept[kMaxAlts] = {};
    size_t count = 0;
    for (const SegHyp& hyp : _hyps) {
        const size_t k = TagSlot(hyp.tag);
        const unsigned before = 1u << (hyp.prevTag < 0 ? kMaxAlts : TagSlot(hyp.prevTag));
        if (hyp.score != best[k] || (kept[k] & before) != 0) continue;
        kept[k] |= before;
        _hyps[count++] = hyp;
    }
    _hyps.resize(count);
}

}  // namespace Tarnel
