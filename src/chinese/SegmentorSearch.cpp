#include <algorithm>
#include <iostream>

#include "chinese/Segmentor.h"

namespace Tarnel {

namespace {

// How many positions ahead of the search the LM scores are fetched.
const size_t kScoreLead = 4;

}  // namespace

bool Segmentor::IsTag(int tag) const { return tag == _tagB || tag == _tagE || tag == _tagM || tag == _tagS; }

bool Segmentor::MayFollow(int prevTag, int nextTag) const {
    if (prevTag == _tagB || prevTag == _tagM) return nextTag == _tagM || nextTag == _tagE;
    return nextTag == _tagB || nextTag == _tagS;
}

double Segmentor::Score(double prevScore, const SegAlt& alt, const SegWindow& words) {
    double score = (1.0 - _alpha) * alt.meScore;
    score += prevScore;
    score += _alpha * _segScore->GetScore(words.items, words.size);
    return score;
}

void Segmentor::StartStates(const SegNode& node, std::vector<SegState>& cur) {
    for (const SegAlt& alt : node.alts) {
        if (alt.tag != _tagB && alt.tag != _tagS) continue;
        SegState state;
        state.alt = &alt;
        state.words.Fill(_order - 1, _segScore->GetSenBIndex());
        state.words.Push(alt.word);
        state.tags.Fill(_order - 1, -1);
        state.tags.Push(alt.tag);
        state.prev = -1;
        state.score = Score(0.0, alt, state.words);
        cur.push_back(state);
    }
}

bool Segmentor::ExtendStates(const std::vector<SegState>& before, const SegNode& node,
                             std::vector<SegState>& cur) {
    for (size_t j = 0; j < before.size(); ++j) {
        const SegState& p = before[j];
        const int prevTag = p.tags.Last();
        if (!IsTag(prevTag)) {
            std::cerr << "The previous tag is error!" << std::endl;
            return false;
        }
        for (const SegAlt& alt : node.alts) {
            if (!MayFollow(prevTag, alt.tag)) continue;
            SegState state;
            state.alt = &alt;
            state.words = p.words;
            state.words.Shift(alt.word);
            state.tags = p.tags;
            state.tags.Shift(alt.tag);
            state.prev = static_cast<int>(j);
            state.score = Score(p.score, alt, state.words);
            cur.push_back(state);
        }
    }
    return true;
}

void Segmentor::RecombineAndPrune(std::vector<SegState>& states) {
    const size_t n = states.size();
    _removed.assign(n, 0);
    for (size_t a = 0; a + 1 < n; ++a) {
        if (_removed[a]) continue;
        for (size_t b = a + 1; b < n; ++b) {
            if (_removed[b] || !CheckMerge(states[a].tags, states[b].tags)) continue;
            if (states[a].score < states[b].score) {
                _removed[a] = 1;
                break;
            }
            if (states[a].score > states[b].score || CheckEqual(states[a].tags, states[b].tags)) _removed[b] = 1;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!_removed[i]) states[kept++] = states[i];
    }
    states.resize(kept);
    std::sort(states.begin(), states.end(), cmp_seg_state);
    if (states.size() > static_cast<size_t>(kBeam)) states.resize(kBeam);
}

// The LM scores of position i (n: the sentence end) are fetched a few
// positions ahead, so the search rarely waits for them.
void Segmentor::PrefetchScores(size_t i) {
    const size_t n = _lattice.size();
    if (_order != 2 || i > n) return;
    const int start = _segScore->GetSenBIndex();
    const int end = _segScore->GetSenEIndex();
    const size_t prevCount = i == 0 ? 1 : _lattice[i - 1].alts.size();
    const size_t count = i == n ? 1 : _lattice[i].alts.size();
    for (size_t a = 0; a < prevCount; ++a) {
        const int prev = i == 0 ? start : _lattice[i - 1].alts[a].word;
        const int prevTag = i == 0 ? _tagS : _lattice[i - 1].alts[a].tag;
        for (size_t b = 0; b < count; ++b) {
            if (i == n) {
                _segScore->PrefetchScore(prev, end);
            } else if (MayFollow(prevTag, _lattice[i].alts[b].tag)) {
                _segScore->PrefetchScore(prev, _lattice[i].alts[b].word);
            }
        }
    }
}

void Segmentor::Viterbi(std::vector<std::string>& chars, std::string& out) {
    const size_t n = _lattice.size();
    _traces.clear();
    _traceStart.clear();
    _before.clear();
    for (size_t i = 0; i < kScoreLead; ++i) PrefetchScores(i);
    for (size_t i = 0; i < n; ++i) {
        PrefetchScores(i + kScoreLead);
        _current.clear();
        if (i == 0) {
            StartStates(_lattice[0], _current);
        } else if (!ExtendStates(_before, _lattice[i], _current)) {
            return;
        }
        RecombineAndPrune(_current);
        _traceStart.push_back(_traces.size());
        for (const SegState& state : _current) _traces.push_back(SegTrace{state.prev, state.alt->tag});
        _before.swap(_current);
    }
    int best = -1;
    double bestScore = 0.0;
    for (size_t j = 0; j < _before.size(); ++j) {
        const SegState& p = _before[j];
        const int tag = p.tags.Last();
        if (tag != _tagE && tag != _tagS) continue;
        SegWindow words = p.words;
        words.Shift(_segScore->GetSenEIndex());
        double score = p.score + _alpha * _segScore->GetScore(words.items, words.size);
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    if (best < 0) return;
    _pathTags.resize(n);
    int k = best;
    for (size_t s = n; s-- > 0;) {
        const SegTrace& trace = _traces[_traceStart[s] + k];
        _pathTags[s] = trace.tag;
        k = trace.prev;
    }
    WriteSegmented(chars, _pathTags, out);
}

bool Segmentor::CheckMerge(const SegWindow& a, const SegWindow& b) {
    if (a.size != b.size) {
        std::cerr << "The size of context are not the same!" << std::endl;
        return false;
    }
    return a.size < 2 || std::equal(a.items + 1, a.items + a.size, b.items + 1);
}

bool Segmentor::CheckEqual(const SegWindow& a, const SegWindow& b) {
    if (a.size != b.size) {
        std::cerr << "The size of context are not the same!" << std::endl;
        return false;
    }
    return std::equal(a.items, a.items + a.size, b.items);
}

}  // namespace Tarnel
