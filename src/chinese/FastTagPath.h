#ifndef TARNEL_CHINESE_FASTTAGPATH_H
#define TARNEL_CHINESE_FASTTAGPATH_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnel::detail {

// The best path of segmentation tags (B 0, M 1, E 2, S 3) over n characters
// by Viterbi, for a model whose path score is the sum of the emissions
// (emissions[i * 4 + t]), the transitions (transition(p, t), p = 4 at the
// start) and end(t). Only B/M→M/E and E/S→B/S follow each other, so every
// tag has two tags before it; a path starts with B or S and ends with E or
// S. allowed[i] (nullptr: all) is a mask of the tags character i may take
// (bit t). Ties go to the lower previous tag, then the lower last tag.
// False when no path is allowed; else the path's score goes into top.
// Score is as wide as the sums of a whole line need: the runtime's int16
// weights add up in int64, as a line of millions of characters (or a
// model's extreme weights) would overflow int32. The trainer (double) and the runtime
// (int32) search with this one function.
template <class Emission, class Score, class Transition, class End>
bool BestTagPath(const Emission* emissions, size_t n, const Transition& transition, const End& end,
                 const uint8_t* allowed, std::vector<uint8_t>& back, std::vector<int>& tags, Score& top) {
    // The two tags that may come before each tag.
    static const int kBefore[4][2] = {{2, 3}, {0, 1}, {0, 1}, {2, 3}};
    tags.clear();
    top = Score();
    if (n == 0) return true;
    back.resize(n * 4);
    // The transitions are read once: the search takes them for every character.
    Score moves[4][4];
    for (int t = 0; t < 4; ++t) {
        for (int k = 0; k < 2; ++k) moves[t][k] = transition(kBefore[t][k], t);
    }
    Score best[4];
    bool alive[4];
    for (int t = 0; t < 4; ++t) {
        alive[t] = (t == 0 || t == 3) && (allowed == nullptr || (allowed[0] >> t & 1));
        best[t] = alive[t] ? static_cast<Score>(transition(4, t)) + emissions[t] : Score();
    }
    for (size_t i = 1; i < n; ++i) {
        const unsigned mask = allowed == nullptr ? 0xF : allowed[i];
        Score next[4];
        bool nextAlive[4];
        for (int t = 0; t < 4; ++t) {
            const int a = kBefore[t][0];
            const int b = kBefore[t][1];
            nextAlive[t] = (mask >> t & 1) && (alive[a] || alive[b]);
            if (!nextAlive[t]) {
                next[t] = Score();
                continue;
            }
            const Score fromA = best[a] + moves[t][0];
            const Score fromB = best[b] + moves[t][1];
            const bool takeB = !alive[a] || (alive[b] && fromB > fromA);
            next[t] = (takeB ? fromB : fromA) + emissions[i * 4 + static_cast<size_t>(t)];
            back[i * 4 + static_cast<size_t>(t)] = static_cast<uint8_t>(takeB ? b : a);
        }
        for (int t = 0; t < 4; ++t) {
            best[t] = next[t];
            alive[t] = nextAlive[t];
        }
    }
    int last = -1;
    for (int t = 2; t < 4; ++t) {
        if (!alive[t]) continue;
        const Score score = best[t] + end(t);
        if (last < 0 || score > top) {
            top = score;
            last = t;
        }
    }
    if (last < 0) return false;
    tags.resize(n);
    for (size_t i = n; i-- > 0;) {
        tags[i] = last;
        if (i > 0) last = back[i * 4 + static_cast<size_t>(last)];
    }
    return true;
}

}  // namespace tarnel::detail

#endif
