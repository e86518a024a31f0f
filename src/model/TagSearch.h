#ifndef TARNEL_MODEL_TAGSEARCH_H
#define TARNEL_MODEL_TAGSEARCH_H

#include <algorithm>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "model/TagRecords.h"

namespace Tarnel {

// The POS beam search over one sentence, shared by the Chinese and English
// taggers. Scorer offers GenerateFeture, GetPossiblePos and GetScore.
template <class Scorer>
class TagSearch {
public:
    static const int kBeam = 30;

    TagSearch(Scorer* scorer, int order) : _order(order), _posSize(0), _scorer(scorer) {}

    void SetScorer(Scorer* scorer) { _scorer = scorer; }
    void SetPosSize(int posSize) { _posSize = posSize; }
    int PosSize() const { return _posSize; }
    std::vector<PosNode>& Lattice() { return _lattice; }

    // One node per word with its static features and candidate tags; a word
    // without candidates offers every tag of the model.
    void RenewLattice(std::vector<std::string>& words) {
        _lattice.clear();
        std::deque<std::string> window;
        window.push_back("B_0");
        window.push_back(words.at(0));
        std::vector<int> candidates;
        for (size_t i = 0; i < words.size(); ++i) {
            _lattice.push_back(PosNode());
            PosNode& node = _lattice.back();
            node.index = static_cast<int>(i);
            window.push_back(i + 1 < words.size() ? words[i + 1] : std::string("E_0"));
            if (window.size() > 3) window.pop_front();
            _scorer->GenerateFeture(window, node.features);
            if (_scorer->GetPossiblePos(words[i], candidates) && !candidates.empty()) {
                for (int t : candidates) node.alts.push_back(PosAlt{words[i], t});
            } else {
                for (int t = 0; t < _posSize; ++t) node.alts.push_back(PosAlt{words[i], t});
            }
        }
    }

    // Only the two stages in use hold whole states; the back-pointers of
    // every stage are kept as (prev, tag), so long sentences stay small.
    void Viterbi(std::vector<int>& tags) {
        tags.clear();
        _traces.clear();
        _traceStart.clear();
        _before.clear();
        for (size_t i = 0; i < _lattice.size(); ++i) {
            PosNode& node = _lattice[i];
            std::vector<PosState>& cur = _current;
            cur.clear();
            if (i == 0) {
                cur.reserve(node.alts.size());
                for (const PosAlt& alt : node.alts) {
                    PosState s;
                    s.alt = &alt;
                    s.context.assign(_order - 1, -1);
                    s.context.push_back(alt.tag);
                    s.prev = -1;
                    s.score = _scorer->GetScore(node.features, s.context);
                    cur.push_back(s);
                }
            } else {
                const std::vector<PosState>& before = _before;
                cur.reserve(node.alts.size() * before.size());
                for (size_t j = 0; j < before.size(); ++j) {
                    for (const PosAlt& alt : node.alts) {
                        PosState s;
                        s.alt = &alt;
                        s.context = before[j].context;
                        s.context.pop_front();
                        s.context.push_back(alt.tag);
                        s.prev = static_cast<int>(j);
                        s.score = _scorer->GetScore(node.features, s.context) + before[j].score;
                        cur.push_back(s);
                    }
                }
            }
            Recombine(cur);
            std::sort(cur.begin(), cur.end(), cmp_pos_state);
            if (cur.size() > static_cast<size_t>(kBeam)) cur.resize(kBeam);
            _traceStart.push_back(_traces.size());
            for (const PosState& state : cur) _traces.push_back(Trace{state.prev, state.alt->tag});
            _before.swap(cur);
        }
        int k = 0;
        for (size_t s = _traceStart.size(); s-- > 0;) {
            const Trace& trace = _traces.at(_traceStart[s] + static_cast<size_t>(k));
            tags.push_back(trace.tag);
            k = trace.prev;
        }
        std::reverse(tags.begin(), tags.end());
    }

    static bool CheckEqual(std::deque<int>& a, std::deque<int>& b) {
        if (a.size() != b.size()) return SizeMismatch();
        return std::equal(a.begin(), a.end(), b.begin());
    }

    static bool CheckMerge(std::deque<int>& a, std::deque<int>& b) {
        if (a.size() != b.size()) return SizeMismatch();
        if (a.size() < 2) return true;
        return std::equal(a.begin() + 1, a.end(), b.begin() + 1);
    }

private:
    struct Trace {
        int prev;
        int tag;
    };

    static bool SizeMismatch() {
        std::cerr << "The size of context are not the same!" << std::endl;
        return false;
    }

    // Keeps, of states with the same future, the better one; exact ties
    // survive unless the whole contexts agree.
    static void Recombine(std::vector<PosState>& cur) {
        std::vector<char> removed(cur.size(), 0);
        for (size_t a = 0; a + 1 < cur.size(); ++a) {
            if (removed[a]) continue;
            for (size_t b = a + 1; b < cur.size(); ++b) {
                if (removed[b]) continue;
                if (!CheckMerge(cur[a].context, cur[b].context)) continue;
                if (cur[a].score < cur[b].score) {
                    removed[a] = 1;
                    break;
                }
                if (cur[a].score == cur[b].score) {
                    if (CheckEqual(cur[a].context, cur[b].context)) removed[b] = 1;
                } else {
                    removed[b] = 1;
                }
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < cur.size(); ++i) {
            if (!removed[i]) {
                if (kept != i) cur[kept] = std::move(cur[i]);
                ++kept;
            }
        }
        cur.resize(kept);
    }

    int _order;
    int _posSize;
    std::vector<PosNode> _lattice;
    Scorer* _scorer;
    std::vector<PosState> _before;
    std::vector<PosState> _current;
    std::vector<Trace> _traces;
    std::vector<size_t> _traceStart;
};

}  // namespace Tarnel

#endif
