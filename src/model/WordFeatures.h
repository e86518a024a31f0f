#ifndef TARNEL_MODEL_WORDFEATURES_H
#define TARNEL_MODEL_WORDFEATURES_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnel::detail {

// What a tagger's features of a window take from one of its words alone:
// the word as the one before the middle, the middle one, the one after, two
// before and two after, each with id -1 when the model does not know its
// text; the known features of the middle word's own templates, in four runs;
// and the parts of the word that pair templates join with other words.
struct WordFeatures {
    typedef std::pair<int, double> Feature;
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;

    // The template number of each place, and the number ranges of the runs.
    struct Numbers {
        int before;
        int middle;
        int after;
        int twoBefore;
        int twoAfter;
        int ownFirst;
        int ownLast;
        int extraFirst;
        int extraLast;
        int tailFirst;
        int tailLast;
        int shapeFirst;
        int shapeLast;
    };

    // From the texts of a window of the word alone and their ids; head and
    // tail are left to the caller.
    void Assign(const Numbers& numbers, const FeatureTexts& texts, const std::vector<int>& ids);

    Feature before{-1, 0.0};
    Feature middle{-1, 0.0};
    Feature after{-1, 0.0};
    Feature twoBefore{-1, 0.0};
    Feature twoAfter{-1, 0.0};
    std::vector<Feature> own;
    std::vector<Feature> ownExtra;
    std::vector<Feature> ownTail;
    std::vector<Feature> ownShape;
    std::string head;
    std::string tail;
    // The word's tag in a lexicon, for its neighbours' features ("-": none).
    std::string lexiconTag;
    // Bit n set: the word may stand in place n of the tagger's pair
    // templates (all set: not known).
    uint32_t pairSides = ~0u;
    // The word's candidate tags, and whether it has any, as the tagger's
    // dictionaries give them (a change of those clears the cache).
    std::vector<int> candidates;
    bool listed = false;
};

}  // namespace tarnel::detail

#endif
