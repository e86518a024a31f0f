/*
 * Adds up counts and derives the figures from the sums, so long lines weigh more than short ones.
 */
#include "SpanCounts.h"

namespace tarnel::detail {

namespace {

double Ratio(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

void SpanCounts::Add(long long gold, long long system, long long correct) {
    _gold += gold;
    _system += system;
    _correct += correct;
}

double SpanCounts::Precision() const { return Ratio(_correct, _system); }

double SpanCounts::Recall() const { return Ratio(_correct, _gold); }

// Equals 2PR / (P + R): 1 correct of 2 gold and 3 system items gives 2/5 = 0.4.
double SpanCounts::F1() const { return Ratio(2 * _correct, _gold + _system); }

}  // namespace tarnel::detail
