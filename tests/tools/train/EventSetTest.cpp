/*
 * Checks how EventSet gathers training events: equal ones are merged into a count, repeated
 * features are summed, unusable names are refused and rare features are cut. The events lie in
 * flat arrays, where Starts gives each event its range in the parallel FeatureIds and Values.
 * Describe turns such a range back into text for the comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSet.h"

namespace tarnel::detail {
namespace {

// The features of event e as "name=value" texts, in stored order.
std::vector<std::string> Describe(const EventSet& events, size_t e) {
    std::vector<std::string> texts;
    // Starts has one entry more than there are events, so e + 1 is valid for the last event too.
    for (size_t j = events.Starts()[e]; j < events.Starts()[e + 1]; ++j) {
        texts.push_back(events.FeatureNames()[events.FeatureIds()[j]] + "=" + std::to_string(events.Values()[j]));
    }
    return texts;
}

TEST(EventSetTest, IdenticalEventsAreStoredOnceWithTheirCount) {
    EventSet events;
    for (int i = 0; i < 3; ++i) {
        events.Add({{"a", 1.0}, {"b", 2.0}}, "X");
    }
    // The order of features does not make a new event: this one joins the three above and brings
    // their count to 4. Another tag or another value does, as the next two calls show.
    events.Add({{"b", 2.0}, {"a", 1.0}}, "X");
    events.Add({{"a", 1.0}, {"b", 2.0}}, "Y");
    events.Add({{"a", 1.0}, {"b", 3.0}}, "X");
    ASSERT_EQ(events.EventCount(), 3u);
    EXPECT_EQ(events.Counts(), std::vector<double>({4.0, 1.0, 1.0}));
    EXPECT_EQ(events.ObservationCount(), 6.0);
    EXPECT_EQ(events.TagNames(), std::vector<std::string>({"X", "Y"}));
}

TEST(EventSetTest, RepeatedFeatureCountsWithItsValuesAdded) {
    EventSet events;
    // The two values of b add up to 1 + 2 = 3 in a single entry.
    events.Add({{"b", 1.0}, {"a", 1.0}, {"b", 2.0}}, "X");
    EXPECT_EQ(Describe(events, 0), std::vector<std::string>({"b=3.000000", "a=1.000000"}));
}

TEST(EventSetTest, NamesThatNoModelLineCanCarryAreLeftOut) {
    // Spaces are refused at the ends but allowed inside, line breaks and zero bytes are refused
    // anywhere, and the longest usable name has 250 bytes.
    const struct {
        std::string name;
        bool usable;
    } cases[] = {
        {"1/a", true},
        {"4/a b", true},
        {std::string(250, 'x'), true},
        {"", false},
        {" 1/a", false},
        {"1/a ", false},
        {"1/a\r", false},
        {"\t1/a", false},
        {"1/a\nb", false},
        {std::string("1/a\0b", 5), false},
        {std::string(251, 'x'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventSet::IsUsableName(c.name), c.usable) << c.name;
        EventSet events;
        // An unusable feature does not cost the event: it is counted as skipped and the other
        // feature is stored.
        EXPECT_TRUE(events.Add({{c.name, 1.0}, {"kept", 1.0}}, "X"));
        EXPECT_EQ(events.FeatureCount(), c.usable ? 2 : 1) << c.name;
        EXPECT_EQ(events.SkippedFeatures(), c.usable ? 0u : 1u) << c.name;
        // Tags obey the same rule, but here the whole event is refused, since it has no outcome
        // without its tag.
        EXPECT_EQ(events.Add({{"kept", 1.0}}, c.name), c.usable) << c.name;
    }
}

TEST(EventSetTest, CutoffDropsRareFeaturesAndMergesTheEventsLeft) {
    EventSet events;
    events.Add({{"common", 1.0}, {"rare1", 1.0}}, "X");
    events.Add({{"common", 1.0}, {"rare2", 1.0}}, "X");
    events.Add({{"rare3", 1.0}}, "Y");
    events.Add({{"other", 2.0}, {"common", 1.0}}, "Y");
    events.Add({{"other", 2.0}}, "Y");
    // common occurs three times and other twice, so both reach the cutoff of 2; the rare ones
    // occur once. The first two events become equal and merge with count 2, and the third loses
    // its only feature and disappears, which leaves three of five.
    events.ApplyCutoff(2);
    EXPECT_EQ(events.FeatureNames(), std::vector<std::string>({"common", "other"}));
    ASSERT_EQ(events.EventCount(), 3u);
    EXPECT_EQ(Describe(events, 0), std::vector<std::string>({"common=1.000000"}));
    // The features follow the order of FeatureNames, not that of the Add call, which named other
    // first.
    EXPECT_EQ(Describe(events, 1), std::vector<std::string>({"common=1.000000", "other=2.000000"}));
    EXPECT_EQ(Describe(events, 2), std::vector<std::string>({"other=2.000000"}));
    EXPECT_EQ(events.Counts(), std::vector<double>({2.0, 1.0, 1.0}));
    // Outcomes are indexes into the tag names, X being 0 and Y 1.
    EXPECT_EQ(events.Outcomes(), std::vector<int>({0, 1, 1}));
}

}  // namespace
}  // namespace tarnel::detail
