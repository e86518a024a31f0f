/*
 * Turns raw per-tag sums into log10 probabilities: Assign stores the shifted sums, their
 * exponentials and the total that LogProb reads.
 */
#include "model/TagDistribution.h"

#include <algorithm>
#include <cmath>

namespace Tarnel {

namespace {

const double kLog10E = 0.43429448190325182765;

}  // namespace

void TagDistribution::Assign(const std::vector<double>& sums) {
    const size_t size = sums.size();
    _shifted.resize(size);
    _exps.resize(size);
    _sum = 0.0;
    if (size == 0) return;
    const double top = *std::max_element(sums.begin(), sums.end());
    for (size_t t = 0; t < size; ++t) {
        _shifted[t] = sums[t] - top;
        _exps[t] = std::exp(_shifted[t]);
        _sum += _exps[t];
    }
}

// A probability that underflows still has an exact, finite logarithm.
double TagDistribution::LogProb(int tag) const {
    if (tag < 0 || tag >= Size()) return 0.0;
    const double p = _exps[tag] / _sum;
    // For sums 0 and -800, exp(-800) is 0.0, so tag 1 takes the second form: about -347.4 -
    // log10(1).
    return p > 0.0 ? std::log10(p) : _shifted[tag] * kLog10E - std::log10(_sum);
}

}  // namespace Tarnel
