// The UD rules of English through the public interface with the shipped
// models: the tokens of EWT's conventions, each a span of the line, and the
// web rules that tok and tokpos share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// The models are read on the first call and then shared by the analyzers of all tests here.
std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData);
    return models;
}

// Rules belong to the Analyzer and not to the shared models, so each test can choose its own
// without changing what another one sees.
tarnel::Analyzer AnalyzerWith(tarnel::Rules rules) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    analyzer.SetRules(rules);
    return analyzer;
}

// The convention only labels a failure. The tokens are written as Line gives them for tok: one
// space between two tokens and none at the end, unlike the tagged output of tokpos, which ends in
// a space.
struct TokenCase {
    const char* convention;
    std::string line;
    std::string tokens;
};

// Each case as EWT's syntactic words cut its text (train.conllu).
const std::vector<TokenCase>& UdCases() {
    // Many rows pair a split with a near miss that must stay whole: 3-4 is cut at the hyphen but
    // 713-853-3989 is not, #1 is cut but #argument is not, and the period leaves "Inc." at the end
    // of the line but not "Mr." inside it. Two tests read the table, so a new row is checked both
    // as a printed line and by its offsets.
    static const std::vector<TokenCase> cases = {
        {"contractions", "I don't think it's what we'd wanted", "I do n't think it 's what we 'd wanted"},
        {"can't, won't and cannot", "can't won't cannot", "ca n't wo n't can not"},
        {"curly apostrophes", "it’s Bush’s and don’t", "it ’s Bush ’s and do n’t"},
        {"possessives", "the children's toys and the horses' food", "the children 's toys and the horses ' food"},
        {"fused words without apostrophes", "Im gonna say dont, wanna go", "I m gon na say do nt , wan na go"},
        {"a lone n't and other apostrophes stay", "o'clock rock'n'roll n't", "o'clock rock'n'roll n't"},
        {"hyphens split", "a well-known, so-called follow-up", "a well - known , so - called follow - up"},
        {"hyphenated prefixes stay", "e-mail the non-profit co-workers to re-enter",
         "e-mail the non-profit co-workers to re-enter"},
        {"ranges split, phone numbers stay", "pages 3-4 of 1969-1970, call 713-853-3989",
         "pages 3 - 4 of 1969 - 1970 , call 713-853-3989"},
        {"slashes split words, not dates or single letters", "and/or on 9/11 or 11/28/2000 b/c w/o",
         "and / or on 9/11 or 11/28/2000 b/c w/o"},
        {"a word cut off with a hyphen, hashtags, addresses without a domain", "the re- rebuilt #argument to Rice@ENRON #1",
         "the re- rebuilt #argument to Rice@ENRON # 1"},
        {"fused words of spoken English", "alot outta gotta", "a lot out ta got ta"},
        {"times, numbers, decimals", "at 5:30 for $1,200.50 or 3.5%", "at 5:30 for $ 1,200.50 or 3.5 %"},
        {"double quotes", "he said \"no\" and “yes”", "he said \" no \" and “ yes ”"},
        {"single and doubled quotes", "'x' ''y'' ``z''", "' x ' '' y '' `` z ''"},
        {"abbreviations inside a line keep their period", "Mr. Smith of the U.S. left at 5 p.m. today",
         "Mr. Smith of the U.S. left at 5 p.m. today"},
        {"abbreviations at a sentence end lose it", "She works for Enron Inc.", "She works for Enron Inc ."},
        {"dotted letters at a sentence end", "we met in the U.S.", "we met in the U.S ."},
        {"runs of marks", "what?! no!!! wait... ok --- fine", "what ?! no !!! wait ... ok --- fine"},
        {"dashes", "now—or never – maybe", "now — or never – maybe"},
        {"emoticons", "great :) bad :( ok", "great :) bad :( ok"},
        {"brackets", "(see [1])", "( see [ 1 ] )"},
        {"URLs and e-mail addresses whole", "see https://x.org/a-b_c.html, or mail me@x.org.",
         "see https://x.org/a-b_c.html , or mail me@x.org ."},
        {"emoji whole", "so good 😂😂 yes", "so good 😂😂 yes"},
    };
    return cases;
}

TEST(UdRules, TokensFollowTheTreebanksConventions) {
    tarnel::Analyzer analyzer = AnalyzerWith(tarnel::Rules::Ud);
    for (const TokenCase& c : UdCases()) {
        SCOPED_TRACE(c.convention);
        EXPECT_EQ(analyzer.Line(tarnel::Task::Tok, c.line), c.tokens);
    }
}

// A multi-word token's words are spans of its surface: text[begin, end) is
// each token, and tokpos tags the same tokens.
TEST(UdRules, OffsetsMapEveryWordBackToTheLine) {
    tarnel::Analyzer analyzer = AnalyzerWith(tarnel::Rules::Ud);
    for (const TokenCase& c : UdCases()) {
        SCOPED_TRACE(c.convention);
        const std::vector<tarnel::Token> tokens = analyzer.Tokenize(c.line);
        const std::vector<tarnel::Token> tagged = analyzer.TokenizeAndTag(c.line);
        // The loop indexes both lists with one counter, so it must not start when the lengths
        // differ.
        ASSERT_EQ(tokens.size(), tagged.size());
        std::string joined;
        for (size_t k = 0; k < tokens.size(); ++k) {
            EXPECT_EQ(c.line.substr(tokens[k].begin, tokens[k].end - tokens[k].begin), tokens[k].text);
            EXPECT_EQ(tokens[k].text, tagged[k].text);
            EXPECT_EQ(tokens[k].begin, tagged[k].begin);
            joined += (k == 0 ? "" : " ") + tokens[k].text;
        }
        // The tokens joined by single spaces must equal the string that Line is expected to print,
        // which ties the two interfaces together.
        EXPECT_EQ(joined, c.tokens);
    }
}

TEST(UdRules, TokposTagsTheTokensWithAddressesAdd) {
    tarnel::Analyzer analyzer = AnalyzerWith(tarnel::Rules::Ud);
    // The tag follows the last slash of a token, so the slashes inside the address stay part of
    // its text.
    EXPECT_EQ(analyzer.Line(tarnel::Task::TokPos, "I don't see https://a.org/x"),
              "I/PRP do/VBP n't/RB see/VB https://a.org/x/ADD ");
}

TEST(UdRules, ChineseTasksTakeTheWebRules) {
    tarnel::Analyzer ud = AnalyzerWith(tarnel::Rules::Ud);
    tarnel::Analyzer web = AnalyzerWith(tarnel::Rules::Web);
    // One line holds several things the web rules handle: a byte-order mark, an address that runs
    // up to a full-width comma, a date, a time and an emoji.
    const std::string line = "\xEF\xBB\xBF详情请见https://www.example.com/a.html，2024-03-15 14:30，😀";
    for (tarnel::Task task : {tarnel::Task::Seg, tarnel::Task::SegPos}) {
        // Only equality is checked, so this test need not change when the web rules do, as long as
        // ud and web still agree on Chinese.
        EXPECT_EQ(ud.Line(task, line), web.Line(task, line)) << tarnel::TaskName(task);
    }
}

TEST(UdRules, RulesByNameKnowsUd) {
    // Starting from None shows that the lookup itself stored Ud.
    tarnel::Rules rules = tarnel::Rules::None;
    ASSERT_TRUE(tarnel::RulesByName("ud", rules));
    EXPECT_EQ(rules, tarnel::Rules::Ud);
    // Names of rules are case-sensitive, as names of tasks are.
    EXPECT_FALSE(tarnel::RulesByName("UD", rules));
}

// Under web, tok gives the tokens tokpos tags, a URL whole in both; the
// default tokenizer (no rules) keeps its tokens.
TEST(WebRulesEnglish, TokAndTokposAgreeOnUrlsAndEmDashes) {
    // An em dash is cut off only between two words: in "a—b —c d—" the first one becomes a token,
    // while "—c" and "d—" keep theirs. Without rules the dash stays inside "now—or" and the
    // address falls into three tokens.
    const struct {
        tarnel::Rules rules;
        std::string line;
        std::string tok;
        std::string tokpos;
    } cases[] = {
        {tarnel::Rules::Web, "see https://x.org/y now—or", "see https://x.org/y now — or",
         "see/VB https://x.org/y/ADD now/RB —/: or/CC "},
        {tarnel::Rules::Web, "a—b —c d—", "a — b —c d—", ""},
        {tarnel::Rules::None, "see https://x.org/y now—or", "see https : //x.org/y now—or", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        tarnel::Analyzer analyzer = AnalyzerWith(c.rules);
        EXPECT_EQ(analyzer.Line(tarnel::Task::Tok, c.line), c.tok);
        // An empty tokpos means the row checks tok alone.
        if (!c.tokpos.empty()) {
            EXPECT_EQ(analyzer.Line(tarnel::Task::TokPos, c.line), c.tokpos);
        }
    }
}

}  // namespace
