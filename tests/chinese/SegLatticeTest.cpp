/*
 * Checks the lattice the segmenter searches: which tags each character may take, and which token
 * and score each alternative carries. LatticeTags flattens a lattice into text so that the rules
 * can be compared at a glance. The last test builds a model lacking one of the four tags and
 * expects the load to fail by name.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "SegSearchOracle.h"
#include "chinese/ChineseText.h"
#include "chinese/Segmentor.h"
#include "support/LoadFault.h"

using namespace ChineseTest;
using tarnel::detail::Segmentor;

namespace {

// The tags of every node, "BS|M|..." (the fixture model numbers B E M S 0 to 3).
std::string LatticeTags(LoadedSegmenter& seg, const std::string& sentence) {
    std::vector<std::string> chars;
    tarnel::detail::SplitCharacters(sentence, chars);
    std::string text;
    for (const tarnel::detail::SegNode& node : SegLattice(seg.segmentor, chars)) {
        if (!text.empty()) text += '|';
        for (const tarnel::detail::SegAlt& alt : node.alts) text += "BEMS"[alt.tag];
    }
    return text;
}

TEST(SegLattice, RulesKeepDigitAndLatinRunsTogether) {
    LoadedSegmenter seg;
    // The first character can only begin a word or stand alone, and the last can only end one or
    // stand alone. Inside a run of digits or letters only M is left, so no word can break there:
    // in "12345" the middle three get M. An apostrophe is bound the same way between two letters,
    // but is free when a Chinese character follows. Parentheses take only S, even between digits.
    const std::pair<std::string, std::string> cases[] = {
        {kZhong, "BS"},
        {kZhong + "123" + kGuo + kRen, "BS|BEMS|M|EM|BEMS|ES"},
        {"12" + kZhong, "BS|EM|ES"},
        {"12345", "BS|M|M|M|ES"},
        {kZhong + "a'b" + kGuo, "BS|BEMS|M|BEMS|ES"},
        {kZhong + "a'" + kGuo + kRen, "BS|BEMS|BEMS|BEMS|ES"},
        {kZhong + "abc" + kGuo, "BS|BEMS|M|BEMS|ES"},
        {kZhong + "a.b-c d" + kGuo, "BS|BEMS|M|BEMS|M|BEMS|M|BEMS|ES"},
        {kZhong + "(" + kGuo + ")", "BS|S|BEMS|S"},
        {"(" + kZhong, "S|ES"},
        {"1(2", "BS|S|ES"},
    };
    for (const auto& c : cases) EXPECT_EQ(LatticeTags(seg, c.first), c.second) << c.first;
}

TEST(SegLattice, TokensUseClassCodesExceptForParentheses) {
    LoadedSegmenter seg;
    // A digit, a numeral such as kYi and a letter are replaced by their class code, while kWan and
    // kNian stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"7", "0"}, {kYi, "1"}, {kWan, kWan}, {"q", "3"}, {kNian, kNian}, {"(", "("}, {")", ")"}, {kZhong, kZhong},
    };
    for (const auto& c : cases) EXPECT_EQ(Segmentor::TokenOf(&seg.charType, c.first), c.second) << c.first;
}

TEST(SegLattice, AlternativesCarryTokenIndexAndMeScore) {
    LoadedSegmenter seg;
    std::vector<std::string> chars = {"7"};
    const std::vector<tarnel::detail::SegNode> lattice = SegLattice(seg.segmentor, chars);
    const tarnel::detail::SegNode& node = lattice.at(0);
    ASSERT_EQ(node.alts.size(), 2u);
    tarnel::detail::MeModel model;
    model.LoadModel(seg.modelPath);
    const tarnel::detail::SegScore::NamedValues me = ReferenceMeScores(&seg.charType, model, "B_0", "7", "E_0");
    const tarnel::detail::SegAlt& s = node.alts[1];
    EXPECT_EQ(s.tag, 3);
    EXPECT_EQ(s.word, seg.model.GetWordIndex("0/S"));
    // An absent word gets the index of "unknown", so the line above would also hold if "0/S" were
    // missing. This one rules that out.
    EXPECT_NE(s.word, seg.model.GetWordIndex("unknown"));
    EXPECT_EQ(s.meScore, me[3].second);
    EXPECT_EQ(node.alts[0].word, seg.model.GetWordIndex("unknown"));
}

TEST(SegLattice, LoadNamesAMissingTag) {
    LoadedSegmenter seg;
    TempDir dir;
    // The language model is written too, so that the missing M is the only fault to report.
    WriteMeModel(dir.File("model"), {"B", "E", "S"}, {});
    WriteSegLm(dir.File("lm"));
    std::string lm = dir.File("lm");
    std::string model = dir.File("model");
    std::ostringstream progress;
    EXPECT_EQ(
        tarnel::detail::LoadFault([&] { tarnel::detail::SegModel loaded(lm, model, seg.charType, progress); }),
        tarnel::detail::MeModel::UnknownTagNote("M") + "The segmentation model has no tag named: M\n");
}

}  // namespace
