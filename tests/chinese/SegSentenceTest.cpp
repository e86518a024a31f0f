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

TEST(SegSentence, TrimsTheLineInPlace) {
    LoadedSegmenter seg;
    std::string line = "  " + kZhong + kGuo + "\t";
    std::string out;
    seg.segmentor.SegSentence(line, out);
    EXPECT_EQ(line, kZhong + kGuo);
}

TEST(SegSentence, OddBytesGiveOneLineEach) {
    LoadedSegmenter seg;
    const std::pair<std::string, std::string> cases[] = {
        {kZhong + "\xB0", kZhong + "\xB0 "},
        {"\xB0", "\xB0 "},
        {std::string("a\0b", 3), std::string("a \0 b ", 6)},
        {"\xFF\xFF\x80\x20", "\xFF\xFF \x80 "},
    };
    for (const auto& c : cases) {
        std::string out = seg.Segment(c.first);
        EXPECT_EQ(out.find('\n'), std::string::npos);
        EXPECT_EQ(out, c.second) << c.first;
    }
}

}  // namespace
