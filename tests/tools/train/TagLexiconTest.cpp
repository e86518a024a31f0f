/*
 * Fills a small tag lexicon by repeated Add calls and checks the exact section text it writes,
 * first unfiltered and then with one filter setting changed at a time.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TagLexicon.h"

namespace tarnel::detail {
namespace {

// "run": v 5, n 3, a 1, d 1; "the": DT 4; "odd": x 1.
TagLexicon Sample() {
    TagLexicon lexicon;
    // The tags are mixed so that "n" comes first but "v" is the most frequent; the output order
    // must therefore come from the counts.
    const char* const runTags[] = {"n", "v", "v", "a", "v", "n", "d", "v", "n", "v"};
    for (const char* tag : runTags) {
        lexicon.Add("run", tag);
    }
    for (int i = 0; i < 4; ++i) {
        lexicon.Add("the", "DT");
    }
    lexicon.Add("odd", "x");
    return lexicon;
}

TEST(TagLexiconTest, SectionListsKeysInByteOrderWithTagsByFrequency) {
    std::ostringstream out;
    ASSERT_TRUE(Sample().WriteSection(out, LexiconFilter()));
    EXPECT_EQ(out.str(), "3\nodd 1 x\nrun 10 v n a d\nthe 4 DT\n");
}

TEST(TagLexiconTest, FiltersDropRareKeysAndRareTags) {
    // For "run" the shares are 0.5, 0.3, 0.1 and 0.1. A limit of 0.2 keeps v and n, a share equal
    // to the limit stays, and the top tag survives even 1.0. The written count remains 10 when
    // tags are dropped.
    const struct {
        int minCount;
        double minTagShare;
        int maxTags;
        std::string section;
    } cases[] = {
        {2, 0.0, 0, "2\nrun 10 v n a d\nthe 4 DT\n"},
        {1, 0.2, 0, "3\nodd 1 x\nrun 10 v n\nthe 4 DT\n"},
        {1, 0.1, 0, "3\nodd 1 x\nrun 10 v n a d\nthe 4 DT\n"},
        {1, 0.0, 1, "3\nodd 1 x\nrun 10 v\nthe 4 DT\n"},
        {1, 1.0, 0, "3\nodd 1 x\nrun 10 v\nthe 4 DT\n"},
        {5, 0.0, 0, "1\nrun 10 v n a d\n"},
    };
    const TagLexicon lexicon = Sample();
    for (const auto& c : cases) {
        LexiconFilter filter;
        filter.minCount = c.minCount;
        filter.minTagShare = c.minTagShare;
        filter.maxTags = c.maxTags;
        std::ostringstream out;
        ASSERT_TRUE(lexicon.WriteSection(out, filter));
        EXPECT_EQ(out.str(), c.section) << c.minCount << " " << c.minTagShare << " " << c.maxTags;
    }
}

}  // namespace
}  // namespace tarnel::detail
