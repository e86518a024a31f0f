/*
 * Checks how likely words steer segmentation and tagging. The first test turns the bonus of each
 * character and tag into a letter, which shows where whole words pull and where longer words
 * silence them. The second loads the full models and checks that the tags of likely words reach
 * the tagger's candidates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/LexiconMarks.h"
#include "chinese/LikelyWords.h"
#include "chinese/PosScore.h"
#include "model/Lexicon.h"
#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "tarnel/ModelSet.h"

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
    // The marks must be made first and from both lexicons, because LikelyWords reads them to tell
    // when a word lies inside a longer one.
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
            // The letter a stands for Strength(0) and c for Strength(3); a question mark shows any
            // other value and fails the comparison. Both strengths are cast to float first, so
            // that equality with the stored pull can hold.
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
    // Slots run B, E, M, S. The word of three characters with frequency 8 gives c to B of its
    // first, M of its second and E of its third character. In the overlapping case the second
    // character gets both E from the word it ends and B from the word it begins, hence aa00.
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

// With the shipped models: 小米 (Dict: n) takes a likely word's nz as one
// more candidate; 雷军, which Dict lacks, takes its nr alone.
TEST(LikelyWords, TheirTagsAreCandidatesOfDictWordsAndTheOnlyOneOfOthers) {
    const auto models = tarnel::ModelSet::Load(TARNEL_SOURCE_DIR "/data", tarnel::ModelParts::Chinese(true));
    // A reference into the loaded set, so models has to stay alive as long as model and score are
    // used.
    const tarnel::detail::PosModel& model = *tarnel::detail::ImplAccess::Of(*models).posModel;
    const std::string xiaomi = "\xD0\xA1\xC3\xD7";  // 小米 in GBK
    const std::string leijun = "\xC0\xD7\xBE\xFC";  // 雷军
    Lexicon likely;
    likely.Build({{xiaomi, "nz", 1000}, {leijun, "nr", 5}});
    tarnel::detail::PosScore score(model);
    std::vector<int> before;
    // Taken before the likely words are set, so it holds the candidates from the models alone.
    ASSERT_TRUE(score.GetPossiblePos(xiaomi, before));
    // Passed by address; likely is declared before score and so outlives it.
    score.SetUserLexicon(&likely);
    std::vector<int> tags;
    ASSERT_TRUE(score.GetPossiblePos(xiaomi, tags));
    const int nz = score.FindTag("nz");
    // The order counts: the extra tag is expected after the candidates that were already there.
    before.push_back(nz);
    EXPECT_EQ(tags, before);
    // tags still holds the earlier candidates, so the call must replace them rather than append
    // for the single tag to match.
    ASSERT_TRUE(score.GetPossiblePos(leijun, tags));
    EXPECT_EQ(tags, std::vector<int>{score.FindTag("nr")});
}
