#ifndef TARNEL_MODEL_TAGDISTRIBUTION_H
#define TARNEL_MODEL_TAGDISTRIBUTION_H

#include <vector>

namespace Tarnel {

// The probability distribution over the tags of a maximum-entropy model for
// one context: the raw per-tag sums are shifted by their maximum (so no
// exponential overflows), exponentiated and summed in increasing tag order.
// Every log probability of the model comes from here, so the fast paths of
// the searches give exactly the numbers of MeModel::eval and eval_all.
class TagDistribution {
public:
    TagDistribution() : _sum(0.0) {}

    // From the raw sums, one per tag id.
    void Assign(const std::vector<double>& sums);
    int Size() const { return static_cast<int>(_exps.size()); }
    // log10 of the probability of tag; 0.0 for a tag outside 0 .. Size() - 1.
    double LogProb(int tag) const;

private:
    std::vector<double> _shifted;
    std::vector<double> _exps;
    double _sum;
};

}  // namespace Tarnel

#endif
