#ifndef TARNEL_TOOLS_EVAL_SPANCOUNTS_H
#define TARNEL_TOOLS_EVAL_SPANCOUNTS_H

namespace tarnel::detail {

// Numbers of gold items, system items and items both agree on, with the
// figures derived from them (0 where a denominator is 0).
class SpanCounts {
public:
    void Add(long long gold, long long system, long long correct);

    long long Gold() const { return _gold; }
    long long System() const { return _system; }
    long long Correct() const { return _correct; }

    double Precision() const;
    double Recall() const;
    double F1() const;

private:
    long long _gold = 0;
    long long _system = 0;
    long long _correct = 0;
};

}  // namespace tarnel::detail

#endif
