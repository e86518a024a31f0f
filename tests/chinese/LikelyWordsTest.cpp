#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/LexiconMarks.h"
#include "chinese/LikelyWords.h"
#include "model/Lexicon.h"

using namespace ChineseTest;
using tarnel::detail::Lexicon;
using tarnel::detail::LikelyWords;

namespace {

// The bonuses of chars as "B E M S" per character, 0 where none.
std::string Pulls(const std::vector<Lexicon::Word>& likely, const std::vector<Lexicon::Word>& open,
                  const std::vector<std::string>& chars) {
    Lexicon user;
    user.Build(likely);
    Lexicon models;
    models.Build(open);
    tarnel::detail::LexiconMarks marks;
    marks.MarkSentence(chars, models, &user);
    LikelyWords words;
    words.MarkSentence(chars, user, marks);
    std::string text;
    for (size_t i = 0; i < chars.size(); ++i) {
        for (size_t slot = 0; slot < LikelyWords::kSlots; ++slot) {
            // The pulls are kept as floats.
            const float pull = static_cast<float>(words.At(i, slot));
            const float a = static_cast<float>(LikelyWords::Strength(0));
            const float c = static_cast<float>(LikelyWords::Strength(3));
            text += pull == 0 ? "0" : pull == a ? "a" : pull == c ? "c" : "?";
        }
        text += ' ';
    }
    return text;
}

TEST(LikelyWords, PullTowardsWholeWordsByFrequencyAndNotInsideLongerOnes) {
    const std::vector<std::string> chars = {kZhong, kGuo, kRen, kMin};
    struct Case {
        const char* name;
        std::vector<Lexicon::Word> likely;
        std::vector<Lexicon::Word> open;
        std::string pulls;
    };
    const std::vector<Case> cases = {
        {"a word of frequency 1", {{kZhong + kGuo, "", 1}}, {}, "a000 0a00 0000 0000 "},
        {"frequency 8 pulls more", {{kGuo + kRen + kMin, "", 8}}, {}, "0000 c000 00c0 0c00 "},
        {"two words side by side", {{kZhong + kGuo, "", 1}, {kRen + kMin, "", 1}}, {}, "a000 0a00 a000 0a00 "},
        {"inside a longer likely word", {{kZhong + kGuo, "", 1}, {kZhong + kGuo + kRen, "", 8}}, {},
         "c000 00c0 0c00 0000 "},
        {"inside a longer word of the models' lexicon", {{kGuo + kRen, "", 1}}, {{kZhong + kGuo + kRen, "", 1}},
         "0000 0000 0000 0000 "},
        {"overlapping words both pull", {{kZhong + kGuo, "", 1}, {kGuo + kRen, "", 1}}, {}, "a000 aa00 0a00 0000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pulls(c.likely, c.open, chars), c.pulls);
    }
    EXPECT_GT(LikelyWords::Strength(3), LikelyWords::Strength(0));
}

}  // namespace
