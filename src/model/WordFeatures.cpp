/*
 * Sorts the features of a one-word window by the template number that opens each text: five
 * numbers fill single places, four number ranges fill the runs.
 */
#include "model/WordFeatures.h"

namespace tarnel::detail {

namespace {

// A text starts with its template number.
int TemplateNumber(const std::string& text) {
    // Reading stops at the first non-digit: "12ab" gives 12, and a text without a leading digit
    // gives 0.
    int number = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
    return number;
}

}  // namespace

void WordFeatures::Assign(const Numbers& numbers, const FeatureTexts& texts, const std::vector<int>& ids) {
    // The object may hold an earlier word's features, so places and runs start empty.
    before = middle = after = twoBefore = twoAfter = Feature(-1, 0.0);
    own.clear();
    ownExtra.clear();
    ownTail.clear();
    ownShape.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        // ids runs parallel to texts and must be at least as long.
        const Feature feature(ids[i], texts[i].second);
        const int number = TemplateNumber(texts[i].first);
        if (number == numbers.before) before = feature;
        if (number == numbers.middle) middle = feature;
        if (number == numbers.after) after = feature;
        if (number == numbers.twoBefore) twoBefore = feature;
        if (number == numbers.twoAfter) twoAfter = feature;
        // Placed after the five places, so they may take an unknown feature with id -1 while the
        // runs never do.
        if (feature.first == -1) continue;
        if (number >= numbers.ownFirst && number <= numbers.ownLast) own.push_back(feature);
        if (number >= numbers.extraFirst && number <= numbers.extraLast) ownExtra.push_back(feature);
        if (number >= numbers.tailFirst && number <= numbers.tailLast) ownTail.push_back(feature);
        if (number >= numbers.shapeFirst && number <= numbers.shapeLast) ownShape.push_back(feature);
    }
}

}  // namespace tarnel::detail
