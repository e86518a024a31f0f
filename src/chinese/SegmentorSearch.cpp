#include <algorithm>
#include <iostream>

#include "chinese/Segmentor.h"
#include "util/Diagnostics.h"

namespace Tarnel {

namespace {

// Positions whose steps are listed together.
const size_t kStepBlock = 64;

// Whether two windows of one size agree from element first on; a plain
// loop, as the windows hold one or two elements.
bool SameFrom(const SegWindow& a, const SegWindow& b, int first) {
    for (int i = first; i < a.size; ++i) {
        if (a.items[i] != b.items[i]) return false;
    }
    return true;
}

}  // namespace

// The steps of the search: B or S starts the sentence, E or S ends it, and
// in between the transition table decides.
bool Segmentor::MayStep(const SegAlt* prev, const SegAlt* next) const {
    if (prev == nullptr) return next->tag == _tagB || next->tag == _tagS;
    if (next == nullptr) return prev->tag == _tagE || prev->tag == _tagS;
    return MayFollow(prev->tag, next->tag);
}

// Every step the search may take: into alternative b of position i (the
// sentence end at i = n) from alternative a of position i - 1 (a = 0, the
// sentence start, at i = 0), listed by (i, a) in the order of b, for the
// positions first .. last. With a bigram LM the scores of all listed steps
// are looked up together, so that their memory waits overlap; a block at a
// time keeps the lists small however long the sentence.
void Segmentor::ListSteps(size_t first, size_t last) {
    const size_t n = _lattice.size();
    const int start = _segScore->GetSenBIndex();
    const int end = _segScore->GetSenEIndex();
    const size_t positions = last - first + 1;
    _stepFirst = first;
    _stepLast = last;
    // Room for every pair of alternatives; the steps are a subset.
    _steps.resize(positions * kMaxAlts * kMaxAlts);
    _stepPairs.resize(positions * kMaxAlts * kMaxAlts);
    _stepBegin.resize(positions * kMaxAlts + 1);
    size_t count = 0;
    for (size_t i = first; i <= last; ++i) {
        const SegAlt* prevAlts = i == 0 ? nullptr : _lattice[i - 1].alts.data();
        const SegAlt* alts = i == n ? nullptr : _lattice[i].alts.data();
        const size_t prevCount = i == 0 ? 1 : _lattice[i - 1].alts.size();
        const size_t nextCount = i == n ? 1 : _lattice[i].alts.size();
        int* begin = &_stepBegin[(i - first) * kMaxAlts];
        for (size_t a = 0; a < kMaxAlts; ++a) {
            begin[a] = static_cast<int>(count);
            if (a >= prevCount) continue;
            const SegAlt* prev = prevAlts ? prevAlts + a : nullptr;
            for (size_t b = 0; b < nextCount; ++b) {
                const SegAlt* next = alts ? alts + b : nullptr;
                if (!MayStep(prev, next)) continue;
                _steps[count] = SegStep{static_cast<int>(b), static_cast<int>(count)};
                _stepPairs[count] = std::make_pair(prev ? prev->word : start, next ? next->word : end);
                ++count;
            }
        }
    }
    _stepBegin[positions * kMaxAlts] = static_cast<int>(count);
    _stepPairs.resize(count);
    if (_order == 2) _segScore->GetScores(_stepPairs, _stepScores);
}

// Lists the steps into position i and the block after it, unless listed.
void Segmentor::ListStepsFrom(size_t i) {
    if (i >= _stepFirst && i <= _stepLast) return;
    ListSteps(i, std::min(_lattice.size(), i + kStepBlock - 1));
}

// The LM score of a step whose new token window is words.
double Segmentor::StepScore(const SegStep& step, const SegWindow& words) {
    if (_order != 2) return _segScore->GetScore(words.items, words.size);
    return _stepScores[static_cast<size_t>(step.pair)];
}

void Segmentor::StartStates(const SegNode& node, std::vector<SegState>& cur) {
    for (const SegStep* step = StepsBegin(0, 0); step != StepsEnd(0, 0); ++step) {
        const SegAlt& alt = node.alts[static_cast<size_t>(step->alt)];
        SegState state;
        state.alt = &alt;
        state.words.Fill(_order - 1, _segScore->GetSenBIndex());
        state.words.Push(alt.word);
        state.tags.Fill(_order - 1, -1);
        state.tags.Push(alt.tag);
        state.prev = -1;
        state.score = Score(0.0, alt, StepScore(*step, state.words));
        cur.push_back(state);
    }
}

bool Segmentor::ExtendStates(const std::vector<SegState>& before, size_t i, std::vector<SegState>& cur) {
    const SegNode& node = _lattice[i];
    for (size_t j = 0; j < before.size(); ++j) {
        const SegState& p = before[j];
        if (!IsTag(p.tags.Last())) {
            Diag() << "The previous tag is error!" << std::endl;
            return false;
        }
        const size_t a = static_cast<size_t>(p.alt - _lattice[i - 1].alts.data());
        for (const SegStep* step = StepsBegin(i, a); step != StepsEnd(i, a); ++step) {
            const SegAlt& alt = node.alts[static_cast<size_t>(step->alt)];
            SegState state;
            state.alt = &alt;
            state.words = p.words;
            state.words.Shift(alt.word);
            state.tags = p.tags;
            state.tags.Shift(alt.tag);
            state.prev = static_cast<int>(j);
            state.score = Score(p.score, alt, StepScore(*step, state.words));
            cur.push_back(state);
        }
    }
    return true;
}

// The windows of one search all have one size; mixed sizes (never met in
// a search) take the checked comparisons with their message.
void Segmentor::RecombineAndPrune(std::vector<SegState>& states) {
    const size_t n = states.size();
    _removed.assign(n, 0);
    bool sameSizes = true;
    for (const SegState& state : states) sameSizes = sameSizes && state.tags.size == states[0].tags.size;
    for (size_t a = 0; a + 1 < n; ++a) {
        if (_removed[a]) continue;
        const SegWindow& tags = states[a].tags;
        for (size_t b = a + 1; b < n; ++b) {
            if (_removed[b]) continue;
            const SegWindow& other = states[b].tags;
            const bool merge = sameSizes ? SameFrom(tags, other, 1) : CheckMerge(tags, other);
            if (!merge) continue;
            if (states[a].score < states[b].score) {
                _removed[a] = 1;
                break;
            }
            if (states[a].score > states[b].score || (sameSizes ? SameFrom(tags, other, 0) : CheckEqual(tags, other))) {
                _removed[b] = 1;
            }
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (_removed[i]) continue;
        if (kept != i) states[kept] = states[i];
        ++kept;
    }
    states.resize(kept);
    std::sort(states.begin(), states.end(), cmp_seg_state);
    if (states.size() > static_cast<size_t>(kBeam)) states.resize(kBeam);
}

void Segmentor::Viterbi(std::vector<std::string>& chars, std::string& out) {
    if (BestTags()) WriteSegmented(chars, _pathTags, out);
}

bool Segmentor::BestTags() {
    const size_t n = _lattice.size();
    _traces.clear();
    _traceStart.clear();
    _stepFirst = 1;
    _stepLast = 0;
    const int best = _order == 2 ? SearchBigram() : SearchWindows();
    if (best < 0) return false;
    _pathTags.resize(n);
    int k = best;
    for (size_t s = n; s-- > 0;) {
        const SegTrace& trace = _traces[_traceStart[s] + k];
        _pathTags[s] = trace.tag;
        k = trace.prev;
    }
    return true;
}

// The search over SegState windows, for any order. Leaves the stages'
// back-pointers in _traces and returns the best final state of the last
// stage, or -1.
int Segmentor::SearchWindows() {
    const size_t n = _lattice.size();
    _before.clear();
    for (size_t i = 0; i < n; ++i) {
        ListStepsFrom(i);
        _current.clear();
        if (i == 0) {
            StartStates(_lattice[0], _current);
        } else if (!ExtendStates(_before, i, _current)) {
            return -1;
        }
        RecombineAndPrune(_current);
        _traceStart.push_back(_traces.size());
        for (const SegState& state : _current) _traces.push_back(SegTrace{state.prev, state.alt->tag});
        _before.swap(_current);
    }
    ListStepsFrom(n);
    int best = -1;
    double bestScore = 0.0;
    for (size_t j = 0; j < _before.size(); ++j) {
        const SegState& p = _before[j];
        const int tag = p.tags.Last();
        if (tag != _tagE && tag != _tagS) continue;
        SegWindow words = p.words;
        words.Shift(_segScore->GetSenEIndex());
        const size_t a = static_cast<size_t>(p.alt - _lattice[n - 1].alts.data());
        double score = p.score + _alpha * StepScore(*StepsBegin(n, a), words);
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    return best;
}

bool Segmentor::CheckMerge(const SegWindow& a, const SegWindow& b) {
    if (a.size != b.size) {
        Diag() << "The size of context are not the same!" << std::endl;
        return false;
    }
    return a.size < 2 || std::equal(a.items + 1, a.items + a.size, b.items + 1);
}

bool Segmentor::CheckEqual(const SegWindow& a, const SegWindow& b) {
    if (a.size != b.size) {
        Diag() << "The size of context are not the same!" << std::endl;
        return false;
    }
    return std::equal(a.items, a.items + a.size, b.items);
}

}  // namespace Tarnel
