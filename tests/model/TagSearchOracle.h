#ifndef TARNEL_TESTS_MODEL_TAGSEARCHORACLE_H
#define TARNEL_TESTS_MODEL_TAGSEARCHORACLE_H

#include <algorithm>
#include <deque>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "model/TagDistribution.h"
#include "model/TagSearch.h"

namespace TagSearchTest {

// Whether two contexts are equal, and whether they share their future (all
// but the oldest tag); contexts of different sizes are named on stderr and
// never match.
inline bool SameSizes(const std::deque<int>& a, const std::deque<int>& b) {
    if (a.size() == b.size()) return true;
    std::cerr << "The size of context are not the same!" << std::endl;
    return false;
}

inline bool CheckEqual(const std::deque<int>& a, const std::deque<int>& b) {
    return SameSizes(a, b) && std::equal(a.begin(), a.end(), b.begin());
}

inline bool CheckMerge(const std::deque<int>& a, const std::deque<int>& b) {
    if (!SameSizes(a, b)) return false;
    return a.size() < 2 || std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

// The log probability of context's last tag, one candidate at a time: the
// per-tag sums of the node's features with the weights of the context's
// previous-tag feature added last, and their distribution. A tag outside
// the model gives 0.
template <class Scorer>
double CandidateScore(const Scorer& scorer, const std::vector<std::pair<int, double>>& features,
                      const std::deque<int>& context) {
    const std::vector<int> tags(context.begin(), context.end());
    std::vector<double> staticSums;
    std::vector<double> sums;
    scorer.StaticSums(features, staticSums);
    scorer.PrevTagSums(staticSums, scorer.PrevTagFeatureId(tags.data(), tags.size()), sums);
    tarnel::detail::TagDistribution distribution;
    distribution.Assign(sums);
    return distribution.LogProb(tags.back());
}

// The general POS search that TagSearch stands for: every state holds its
// context as a deque, every candidate is scored on its own by
// CandidateScore, and the states of a stage are recombined pair by pair over the
// whole stage with CheckMerge and CheckEqual.
template <class Scorer>
class TagSearchOracle {
public:
    TagSearchOracle(Scorer& scorer, int order) : _scorer(scorer), _order(order) {}

    // The best tags of words, as the tagger's Viterbi gives them.
    std::vector<int> Tags(const std::vector<std::string>& words) {
        std::vector<std::vector<State>> stages;
        std::deque<std::string> window = {"B_0", words.at(0)};
        for (size_t i = 0; i < words.size(); ++i) {
            window.push_back(i + 1 < words.size() ? words[i + 1] : "E_0");
            if (window.size() > 3) window.pop_front();
            std::vector<std::pair<int, double>> features;
            _scorer.GenerateFeatures(window, features);
            std::vector<int> candidates;
            if (!_scorer.GetPossiblePos(words[i], candidates) || candidates.empty()) {
                candidates.clear();
                for (int t = 0; t < _scorer.GetPosSize(); ++t) candidates.push_back(t);
            }
            std::vector<State> cur;
            if (i == 0) {
                State start{std::deque<int>(static_cast<size_t>(_order - 1), -1), -1, 0.0};
                Extend(start, -1, features, candidates, cur);
            } else {
                for (size_t j = 0; j < stages.back().size(); ++j) {
                    Extend(stages.back()[j], static_cast<int>(j), features, candidates, cur);
                }
            }
            RecombineAndPrune(cur);
            stages.push_back(cur);
        }
        std::vector<int> tags(words.size());
        int k = 0;
        for (size_t s = words.size(); s-- > 0;) {
            const State& state = stages[s].at(static_cast<size_t>(k));
            tags[s] = state.context.back();
            k = state.prev;
        }
        return tags;
    }

private:
    struct State {
        std::deque<int> context;
        int prev;
        double score;
    };

    void Extend(const State& from, int prev, std::vector<std::pair<int, double>>& features,
                const std::vector<int>& candidates, std::vector<State>& cur) {
        for (int tag : candidates) {
            State state{from.context, prev, 0.0};
            state.context.push_back(tag);
            if (static_cast<int>(state.context.size()) > _order) state.context.pop_front();
            const double score = CandidateScore(_scorer, features, state.context);
            state.score = prev < 0 ? score : score + from.score;
            cur.push_back(state);
        }
    }

    static void RecombineAndPrune(std::vector<State>& states) {
        std::vector<char> removed(states.size(), 0);
        for (size_t a = 0; a + 1 < states.size(); ++a) {
            if (removed[a]) continue;
            for (size_t b = a + 1; b < states.size(); ++b) {
                if (removed[b] || !CheckMerge(states[a].context, states[b].context)) continue;
                if (states[a].score < states[b].score) {
                    removed[a] = 1;
                    break;
                }
                if (states[a].score > states[b].score || CheckEqual(states[a].context, states[b].context)) {
                    removed[b] = 1;
                }
            }
        }
        std::vector<State> kept;
        for (size_t i = 0; i < states.size(); ++i) {
            if (!removed[i]) kept.push_back(states[i]);
        }
        std::sort(kept.begin(), kept.end(), [](const State& a, const State& b) { return a.score > b.score; });
        const size_t beam = static_cast<size_t>(tarnel::detail::TagSearch<Scorer>::kBeam);
        if (kept.size() > beam) kept.resize(beam);
        states.swap(kept);
    }

    Scorer& _scorer;
    int _order;
};

}  // namespace TagSearchTest

#endif
