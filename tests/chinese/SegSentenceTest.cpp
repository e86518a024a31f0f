/*
 * Feeds the segmenter lines with blanks, line ends and stray bytes, and checks that words come out
 * with one space after each and that spans count bytes of the original line.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChineseFixtures.h"
#include "chinese/Segmentor.h"

using namespace ChineseTest;

namespace {

TEST(SegSentence, WritesWordsEachFollowedByOneSpace) {
    LoadedSegmenter seg;
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + kIdeoSpace + kGuo, kZhong + " " + kGuo + " "},
        {kIdeoSpace + kIdeoSpace, ""},
        {"  " + kZhong + kGuo + " \r\n", kZhong + kGuo + " "},
        {"a b", "a b "},
        {"a  \t b", "a b "},
        {kZhong + kGuo + "   " + kRen + kMin, kZhong + kGuo + " " + kRen + kMin + " "},
        {" \t\r ", ""},
        {"\v\f", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(seg.Segment(c.first), c.second) << c.first;
}

// Offsets are into the line as given, white space at its ends included.
TEST(SegSentence, SpansAreOffsetsIntoTheUntrimmedLine) {
    LoadedSegmenter seg;
    // Two blank bytes come first, then two characters of two bytes each, so the first word is 2 to
    // 6. The space is byte 6, and the last word is 7 to 9, with the end excluded.
    const std::string line = " \t" + kZhong + kGuo + " " + kRen + "\r\n";
    std::vector<tarnel::detail::Span> words;
    seg.segmentor.SegmentSpans(line, words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].begin, 2u);
    EXPECT_EQ(words[0].end, 6u);
    EXPECT_EQ(words[1].begin, 7u);
    EXPECT_EQ(words[1].end, 9u);
}

TEST(SegSentence, OddBytesGiveOneLineEach) {
    LoadedSegmenter seg;
    // The string with a zero byte needs its explicit length 3, or it would end after "a". The zero
    // byte itself is expected to separate words, not to appear in the output.
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + "\xB0", kZhong + "\xB0 "},
        {"\xB0", "\xB0 "},
        {std::string("a\0b", 3), "a b "},
        {"\xFF\xFF\x80\x20", "\xFF\xFF \x80 "},
    };
    for (const auto& c : cases) {
        std::string out = seg.Segment(c.first);
        EXPECT_EQ(out.find('\n'), std::string::npos);
        EXPECT_EQ(out, c.second) << c.first;
    }
}

}  // namespace
