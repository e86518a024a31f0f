#ifndef TARNEL_MODEL_TAGSEARCH_H
#define TARNEL_MODEL_TAGSEARCH_H

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/TagDistribution.h"
#include "model/TagRecords.h"

namespace tarnel::detail {

// The POS beam search over one sentence, shared by the Chinese and English
// taggers. Scorer offers GenerateFeatures, GetPossiblePos,
// PrevTagFeatureId(context, size), the previous-tag feature of a context,
// StaticSums(features, sums), the per-tag sums of a node's features, and
// PrevTagSums(staticSums, feature, sums), those with the previous-tag
// feature's weights added, whose distribution scores the context's last
// tag. A candidate's score is that distribution's number for its tag; one
// distribution serves every candidate that shares the node and the
// previous-tag feature, and one node's sums every distribution.
template <class Scorer>
class TagSearch {
public:
    static const int kBeam = 30;

    // order (tags in a context) is kept within 1 .. kMaxOrder.
    TagSearch(Scorer* scorer, int order)
        : _order(std::max(1, std::min(order, static_cast<int>(kMaxOrder)))), _posSize(0), _scorer(scorer) {}

    void SetPosSize(int posSize) { _posSize = posSize; }

    // The best tags of words. A node holds a word's static features and
    // candidate tags; a word without candidates offers every tag of the
    // model. A node is built when the search reaches it and
    // only the two stages in use hold nodes and whole states; every stage
    // keeps its back-pointers as a tag and a previous state, so a long
    // sentence costs a few bytes per word and surviving state.
    // fixed, when given, holds a tag per word that is its only candidate, or -1.
    void Viterbi(const std::vector<std::string>& words, std::vector<int>& tags,
                 const std::vector<int>* fixed = nullptr) {
        _fixed = fixed;
        tags.clear();
        _traceTags.clear();
        _tracePrevs.clear();
        _stageSizes.clear();
        _before.clear();
        if (!words.empty()) StartWindow(words);
        for (size_t i = 0; i < words.size(); ++i) {
            PosNode& node = _nodes[i % 2];
            NextNode(words, i, node);
            _scoredCount = 0;
            _sumsReady = false;
            _current.clear();
            if (i == 0) {
                StartStates(node);
                Recombine(_current);
            } else if (ExtendStates(node)) {
                KeepBestOfEachTag(node, _current);
            } else {
                Recombine(_current);
            }
            std::sort(_current.begin(), _current.end(), ByScore);
            if (_current.size() > static_cast<size_t>(kBeam)) _current.resize(kBeam);
            _stageSizes.push_back(static_cast<unsigned char>(_current.size()));
            for (const State& state : _current) {
                _traceTags.push_back(state.alt->tag);
                _tracePrevs.push_back(static_cast<signed char>(state.prev));
            }
            _before.swap(_current);
        }
        BackTrack(tags);
    }

private:
    static const int kMaxOrder = 8;

    // A search state with its context held inline, oldest tag first.
    struct State {
        const PosAlt* alt;
        int context[kMaxOrder];
        int prev;
        double score;
    };

    // The per-tag sums of a node with one previous-tag feature, their
    // largest, and their distribution once it is needed.
    struct Scored {
        int feature = -1;
        bool ready = false;
        double top = 0.0;
        std::vector<double> sums;
        TagDistribution distribution;
    };

    // A back-pointer fits a signed char and a stage size an unsigned one.
    static_assert(kBeam < 128, "beam too wide for the packed back-pointers");

    // Best first.
    static bool ByScore(const State& a, const State& b) { return a.score > b.score; }

    // Five words around the current one: two before, two after.
    void StartWindow(const std::vector<std::string>& words) {
        static const std::string kStart = "B_0";
        static const std::string kEnd = "E_0";
        _window.clear();
        _window.push_back(kStart);
        _window.push_back(kStart);
        _window.push_back(words.at(0));
        _window.push_back(words.size() > 1 ? words[1] : kEnd);
    }

    // Node i of words; the window holds words i - 2 to i + 1 before the call.
    void NextNode(const std::vector<std::string>& words, size_t i, PosNode& node) {
        static const std::string kEnd = "E_0";
        node.index = static_cast<int>(i);
        _window.push_back(i + 2 < words.size() ? words[i + 2] : kEnd);
        if (_window.size() > 5) _window.pop_front();
        _scorer->GenerateFeatures(_window, node.features);
        if (_fixed != nullptr && (*_fixed)[i] >= 0) {
            _candidates.assign(1, (*_fixed)[i]);
        } else if (!_scorer->GetPossiblePos(words[i], _candidates) || _candidates.empty()) {
            AllTags(_candidates);
        }
        node.alts.clear();
        for (int t : _candidates) node.alts.push_back(PosAlt{t});
    }

    // The best path, from the last stage's best state back; .at reports a
    // last stage without states.
    void BackTrack(std::vector<int>& tags) {
        size_t end = _traceTags.size();
        int k = 0;
        for (size_t s = _stageSizes.size(); s-- > 0;) {
            const size_t start = end - _stageSizes[s];
            const size_t at = start + static_cast<size_t>(k);
            tags.push_back(_traceTags.at(at));
            k = _tracePrevs[at];
            end = start;
        }
        std::reverse(tags.begin(), tags.end());
    }

    void StartStates(PosNode& node) {
        _current.reserve(node.alts.size());
        for (const PosAlt& alt : node.alts) {
            State s;
            s.alt = &alt;
            std::fill(s.context, s.context + _order - 1, -1);
            s.context[_order - 1] = alt.tag;
            s.prev = -1;
            s.score = ScoreOf(node, s);
            _current.push_back(s);
        }
    }

    // With two tags in a context a state's future is its tag alone, and
    // Recombine keeps of each future exactly its best-scoring states. A
    // state never scores above the one it extends (a log probability is at
    // most 0), nor above the bound of LogProbBound: a candidate that cannot
    // reach the best state of its tag so far would only be dropped, and is
    // not scored at all - nor is a distribution worked out for it. That
    // holds while the scores are ordered: a stage that meets a NaN is
    // extended again in full.
    // True when the stage came from ExtendBestStates.
    bool ExtendStates(PosNode& node) {
        _current.reserve(node.alts.size() * _before.size());
        if (_order == 2 && ExtendBestStates(node)) return true;
        _current.clear();
        for (size_t j = 0; j < _before.size(); ++j) {
            for (const PosAlt& alt : node.alts) _current.push_back(Extended(node, j, alt));
        }
        return false;
    }

    // What Recombine keeps of a stage from ExtendBestStates, in one pass: the
    // states at the best score of their tag (exact ties of other contexts
    // too), in list order. _bestByTag holds those scores, and no score is NaN.
    void KeepBestOfEachTag(const PosNode& node, std::vector<State>& cur) {
        _firstKept.resize(static_cast<size_t>(_posSize));
        for (const PosAlt& alt : node.alts) _firstKept[static_cast<size_t>(alt.tag)] = -1;
        size_t kept = 0;
        for (size_t i = 0; i < cur.size(); ++i) {
            const size_t tag = static_cast<size_t>(cur[i].alt->tag);
            if (cur[i].score != _bestByTag[tag]) continue;
            if (_firstKept[tag] < 0) {
                _firstKept[tag] = static_cast<int>(kept);
            } else if (KeptContext(cur, static_cast<size_t>(_firstKept[tag]), kept, cur[i])) {
                continue;
            }
            cur[kept++] = cur[i];
        }
        cur.resize(kept);
    }

    // Whether one of the kept states cur[from .. kept - 1] has the context of s.
    bool KeptContext(const std::vector<State>& cur, size_t from, size_t kept, const State& s) const {
        for (size_t k = from; k < kept; ++k) {
            if (SameContext(cur[k], s)) return true;
        }
        return false;
    }

    // False when a score is NaN or a tag lies outside the model's.
    bool ExtendBestStates(PosNode& node) {
        static const double kUnset = std::numeric_limits<double>::quiet_NaN();
        _bestByTag.resize(static_cast<size_t>(_posSize));
        for (const PosAlt& alt : node.alts) {
            if (alt.tag < 0 || alt.tag >= _posSize) return false;
            _bestByTag[static_cast<size_t>(alt.tag)] = kUnset;
        }
        for (size_t j = 0; j < _before.size(); ++j) {
            const double base = _before[j].score;
            for (const PosAlt& alt : node.alts) {
                double& best = _bestByTag[static_cast<size_t>(alt.tag)];
                if (base < best) continue;
                State s = Started(j, alt);
                Scored& scored = ScoredOf(node, s);
                if (base + LogProbBound(scored, alt.tag) < best) continue;
                s.score = LogProbOf(scored, alt.tag) + base;
                if (std::isnan(s.score)) return false;
                if (!(s.score <= best)) best = s.score;
                _current.push_back(s);
            }
        }
        return true;
    }

    // Above every LogProb of tag from the distribution of scored's sums:
    // log10 p <= (sum - top) log10 e, where top is the largest sum, and the
    // room added is far more than rounding can take.
    static double LogProbBound(const Scored& scored, int tag) {
        static const double kLog10E = 0.43429448190325182765;
        static const double kRoom = 1e-6;
        if (static_cast<size_t>(tag) >= scored.sums.size()) return std::numeric_limits<double>::quiet_NaN();
        const double bound = (scored.sums[static_cast<size_t>(tag)] - scored.top) * kLog10E;
        return bound + kRoom * (1.0 + std::fabs(bound));
    }

    State Started(size_t j, const PosAlt& alt) const {
        State s;
        s.alt = &alt;
        const int* older = _before[j].context;
        for (int k = 1; k < _order; ++k) s.context[k - 1] = older[k];
        s.context[_order - 1] = alt.tag;
        s.prev = static_cast<int>(j);
        return s;
    }

    State Extended(PosNode& node, size_t j, const PosAlt& alt) {
        State s = Started(j, alt);
        s.score = ScoreOf(node, s) + _before[j].score;
        return s;
    }

    void AllTags(std::vector<int>& tags) const {
        tags.clear();
        for (int t = 0; t < _posSize; ++t) tags.push_back(t);
    }

    // The score of the state's tag after its context at this node.
    double ScoreOf(PosNode& node, const State& s) { return LogProbOf(ScoredOf(node, s), s.alt->tag); }

    double LogProbOf(Scored& scored, int tag) {
        if (!scored.ready) {
            scored.distribution.Assign(scored.sums);
            scored.ready = true;
        }
        return scored.distribution.LogProb(tag);
    }

    // The sums of the state's previous-tag feature at this node, worked out
    // once per node and feature; the candidates of one previous state
    // mostly share the last one.
    Scored& ScoredOf(PosNode& node, const State& s) {
        const int feature = _scorer->PrevTagFeatureId(s.context, static_cast<size_t>(_order));
        if (_last >= _scoredCount || _scored[_last].feature != feature) _last = FindScored(node, feature);
        return _scored[_last];
    }

    size_t FindScored(PosNode& node, int feature) {
        for (size_t d = 0; d < _scoredCount; ++d) {
            if (_scored[d].feature == feature) return d;
        }
        if (!_sumsReady) {
            _scorer->StaticSums(node.features, _staticSums);
            _sumsReady = true;
        }
        const size_t d = _scoredCount++;
        if (_scored.size() <= d) _scored.resize(d + 1);
        Scored& scored = _scored[d];
        scored.feature = feature;
        scored.ready = false;
        _scorer->PrevTagSums(_staticSums, feature, scored.sums);
        scored.top = scored.sums.empty() ? 0.0 : TagDistribution::Largest(scored.sums);
        return d;
    }

    bool SameFuture(const State& a, const State& b) const {
        return std::equal(a.context + 1, a.context + _order, b.context + 1);
    }

    bool SameContext(const State& a, const State& b) const {
        return std::equal(a.context, a.context + _order, b.context);
    }

    // Keeps, of states with the same future, the better one; exact ties
    // survive unless the whole contexts agree. Only states with the same
    // future ever meet, so the pairs are compared group by group, in the
    // order of the list within each group.
    void Recombine(std::vector<State>& cur) {
        _removed.assign(cur.size(), 0);
        GroupByFuture(cur);
        for (size_t begin = 0; begin < _groupOrder.size();) {
            size_t end = begin + 1;
            while (end < _groupOrder.size() && SameFuture(cur[_groupOrder[begin]], cur[_groupOrder[end]])) ++end;
            RecombineGroup(cur, begin, end);
            begin = end;
        }
        size_t kept = 0;
        for (size_t i = 0; i < cur.size(); ++i) {
            if (!_removed[i]) cur[kept++] = cur[i];
        }
        cur.resize(kept);
    }

    // _groupOrder: the states' indices ordered by future, list order kept
    // within each future.
    void GroupByFuture(const std::vector<State>& cur) {
        _groupOrder.resize(cur.size());
        if (_order == 2 && BucketByLastTag(cur)) return;
        for (size_t i = 0; i < cur.size(); ++i) _groupOrder[i] = i;
        std::stable_sort(_groupOrder.begin(), _groupOrder.end(), [&](size_t a, size_t b) {
            return std::lexicographical_compare(cur[a].context + 1, cur[a].context + _order, cur[b].context + 1,
                                                cur[b].context + _order);
        });
    }

    // With two tags in a context the future is the last tag alone: a
    // counting sort by it gives the stable sort's order in linear time,
    // which matters when unknown words offer every tag to every state.
    // False when the tags span too wide a range for a count table.
    bool BucketByLastTag(const std::vector<State>& cur) {
        static const int kMaxSpan = 4096;
        if (cur.empty()) return true;
        int low = cur[0].context[1];
        int high = low;
        for (const State& s : cur) {
            low = std::min(low, s.context[1]);
            high = std::max(high, s.context[1]);
        }
        if (static_cast<long long>(high) - low >= kMaxSpan) return false;
        _bucketStart.assign(static_cast<size_t>(high - low) + 2, 0);
        for (const State& s : cur) ++_bucketStart[static_cast<size_t>(s.context[1] - low) + 1];
        for (size_t b = 1; b < _bucketStart.size(); ++b) _bucketStart[b] += _bucketStart[b - 1];
        for (size_t i = 0; i < cur.size(); ++i) {
            _groupOrder[_bucketStart[static_cast<size_t>(cur[i].context[1] - low)]++] = i;
        }
        return true;
    }

    void RecombineGroup(const std::vector<State>& cur, size_t begin, size_t end) {
        for (size_t x = begin; x + 1 < end; ++x) {
            const size_t a = _groupOrder[x];
            if (_removed[a]) continue;
            for (size_t y = x + 1; y < end; ++y) {
                const size_t b = _groupOrder[y];
                if (_removed[b]) continue;
                if (cur[a].score < cur[b].score) {
                    _removed[a] = 1;
                    break;
                }
                if (cur[a].score == cur[b].score) {
                    if (SameContext(cur[a], cur[b])) _removed[b] = 1;
                } else {
                    _removed[b] = 1;
                }
            }
        }
    }

    int _order;
    int _posSize;
    PosNode _nodes[2];
    Scorer* _scorer;
    // Scratch reused from sentence to sentence.
    std::deque<std::string> _window;
    std::vector<int> _candidates;
    const std::vector<int>* _fixed = nullptr;
    std::vector<State> _before;
    std::vector<State> _current;
    // The sums of this node for its previous-tag features met so far, the
    // one last read, and the sums of its features alone once worked out.
    std::vector<Scored> _scored;
    size_t _scoredCount = 0;
    size_t _last = 0;
    bool _sumsReady = false;
    std::vector<double> _staticSums;
    // The best score of each tag so far in the stage being extended, and
    // where the first state kept of each tag is.
    std::vector<double> _bestByTag;
    std::vector<int> _firstKept;
    std::vector<char> _removed;
    std::vector<size_t> _groupOrder;
    std::vector<size_t> _bucketStart;
    std::vector<int> _traceTags;
    std::vector<signed char> _tracePrevs;
    std::vector<unsigned char> _stageSizes;
};

}  // namespace tarnel::detail

#endif
