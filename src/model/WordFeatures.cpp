#include "model/WordFeatures.h"

#include <cstdlib>

namespace Tarnel {

// A text starts with its template number.
void WordFeatures::Assign(const Numbers& numbers, const FeatureTexts& texts, const std::vector<int>& ids) {
    before = middle = after = twoBefore = twoAfter = Feature(-1, 0.0);
    own.clear();
    ownExtra.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        const Feature feature(ids[i], texts[i].second);
        const int number = std::atoi(texts[i].first.c_str());
        if (number == numbers.before) before = feature;
        if (number == numbers.middle) middle = feature;
        if (number == numbers.after) after = feature;
        if (number == numbers.twoBefore) twoBefore = feature;
        if (number == numbers.twoAfter) twoAfter = feature;
        if (feature.first == -1) continue;
        if (number >= numbers.ownFirst && number <= numbers.ownLast) own.push_back(feature);
        if (number >= numbers.extraFirst && number <= numbers.extraLast) ownExtra.push_back(feature);
    }
}

}  // namespace Tarnel
