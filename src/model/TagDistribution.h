#ifndef TARNEL_MODEL_TAGDISTRIBUTION_H
#define TARNEL_MODEL_TAGDISTRIBUTION_H

#include <cmath>
#include <vector>

namespace tarnel::detail {

// The probability distribution over the tags of a maximum-entropy model for
// one context: the raw per-tag sums are shifted by their maximum (so no
// exponential overflows), exponentiated and summed in increasing tag order.
// Every log probability of the model comes from here, so the fast paths of
// the searches give exactly the numbers of a one-shot evaluation.
class TagDistribution {
public:
    TagDistribution() : _sum(0.0) {}

    // From the raw sums, one per tag id. Inline, as it runs once per
    // character or word of every search.
    void Assign(const std::vector<double>& sums) {
        const size_t size = sums.size();
        _shifted.resize(size);
        _exps.resize(size);
        _sum = 0.0;
        if (size == 0) return;
        const double top = Largest(sums);
        for (size_t t = 0; t < size; ++t) {
            _shifted[t] = sums[t] - top;
            _exps[t] = std::exp(_shifted[t]);
            _sum += _exps[t];
        }
    }
    // The largest of sums (not empty): the value std::max_element finds, by
    // the same comparisons, with no branch to mispredict.
    static double Largest(const std::vector<double>& sums) {
        double top = sums[0];
        for (size_t t = 1; t < sums.size(); ++t) top = top < sums[t] ? sums[t] : top;
        return top;
    }
    int Size() const { return static_cast<int>(_exps.size()); }
    // log10 of the probability of tag; 0.0 for a tag outside 0 .. Size() - 1.
    // A probability that underflows still has an exact, finite logarithm.
    double LogProb(int tag) const {
        static const double kLog10E = 0.43429448190325182765;
        if (tag < 0 || tag >= Size()) return 0.0;
        const double p = _exps[tag] / _sum;
        return p > 0.0 ? std::log10(p) : _shifted[tag] * kLog10E - std::log10(_sum);
    }

private:
    std::vector<double> _shifted;
    std::vector<double> _exps;
    double _sum;
};

}  // namespace tarnel::detail

#endif
