#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/NameTable.h"
#include "model/PairTexts.h"
#include "model/PairWords.h"

namespace tarnel::detail {
namespace {

const uint32_t kLeft4 = 1u << 0;
const uint32_t kRight4 = 1u << 1;
const uint32_t kLeft15 = 1u << 2;
const uint32_t kRight15 = 1u << 3;

// Names of two prefixes, short (inline) and long (in the arena), one with
// two "/" after its prefix, and names of other templates that must not count.
PairWords Built() {
    NameTable names;
    int value = 0;
    for (const char* name : {"4/ab/cd", "4/long left/long right", "4/x/y/z", "15/ab/q", "5/ab/cd", "14/cd/ab", "4/",
                             "4/noslash"}) {
        names.Insert(name, value++);
    }
    PairWords words;
    words.Build(names, {"4/", "15/"});
    return words;
}

TEST(PairWords, PlacesAreTheSidesOfTheirPrefixesNames) {
    const PairWords words = Built();
    const struct {
        const char* part;
        uint32_t places;
    } cases[] = {
        {"ab", kLeft4 | kLeft15},
        {"cd", kRight4},
        {"q", kRight15},
        {"long left", kLeft4},
        {"long right", kRight4},
        // Every split of "x/y/z" counts.
        {"x", kLeft4},
        {"x/y", kLeft4},
        {"y/z", kRight4},
        {"z", kRight4},
        // Only in other templates' names, or no split at all.
        {"noslash", 0},
        {"", 0},
        {"y", 0},
        {"ab/cd", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(words.PlacesOf(c.part), c.places) << c.part;
}

TEST(PairTexts, AnAbsentTextKeepsItsPlaceWithoutAnId) {
    MeModel model;
    PairTexts pairs;
    pairs.Clear();
    pairs.Add("4/", std::string("a"), '/', std::string("b"), 3.0);
    pairs.AddAbsent(1.0);
    pairs.Add("6/", std::string("a"), '/', std::string("b"), 2.0);
    pairs.LookUp(model);
    ASSERT_EQ(pairs.Size(), 3u);
    EXPECT_EQ(pairs.Feature(1), std::make_pair(-1, 1.0));
    EXPECT_EQ(pairs.Feature(2).second, 2.0);
}

}  // namespace
}  // namespace tarnel::detail
