// The web rules through the public interface with the shipped models: each
// rule's words and tags, its edges, user words over rules, and that no rule
// loses, adds or moves a character.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// Loading happens once, on the first call; each analyzer made below then holds the same models.
std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData);
    return models;
}

// Gives each test its own analyzer, so words added by one test do not reach the next.
tarnel::Analyzer WebAnalyzer(tarnel::Encoding encoding = tarnel::Encoding::Utf8) {
    tarnel::Analyzer analyzer(Shipped(), encoding);
    analyzer.SetRules(tarnel::Rules::Web);
    return analyzer;
}

// The expected text is word/tag pairs, each followed by a space. The English test fills the same
// field with the output of tokpos.
struct RuleCase {
    const char* rule;
    std::string line;
    std::string segpos;
};

// The expected lines also fix the words around a span, since a rule that takes one character too
// many or too few changes its neighbour. The sign shows how context decides: in 气温-3.5度 it belongs
// to the number, but in 20%-30% it is a token of its own because a percentage comes before it.
TEST(WebRules, EveryRuleKeepsItsSpanWholeWithItsTag) {
    const std::vector<RuleCase> cases = {
        {"url in Chinese", "详情请见https://www.example.com/news/2024/03/15.html谢谢",
         "详情请/v 见/v https://www.example.com/news/2024/03/15.html/nx 谢谢/v "},
        {"url ends before , and a sentence's .", "见 http://a.com/x, 或www.b.cn/y.",
         "见/v http://a.com/x/nx ,/w 或/c www.b.cn/y/nx ./w "},
        {"url ends at a bracket and full-width punctuation", "(www.b.cn/y)，好", "(/w www.b.cn/y/nx )/w ，/w 好/a "},
        {"email", "zhang.san@example.com", "zhang.san@example.com/nx "},
        {"mention, Chinese name", "关注@人民日报 和", "关注/v @人民日报/nr 和/c "},
        {"mention ends at a full-width colon", "和@小明_2024：看", "和/c @小明_2024/nr ：/w 看/v "},
        {"a name that runs into other punctuation or the next @ is left to the models", "关注@封面新闻和@58同城，就",
         "关注/v @/w 封面/n 新闻/n 和/c @/w 58/m 同/p 城/n ，/w 就/d "},
        {"mention, Latin name", "@bob_99 hi //@bob_99: hi", "@bob_99/nx hi/nx //w //w @bob_99/nx :/w hi/nx "},
        {"file name", "看report_v2.pdf。", "看/v report_v2.pdf/nx 。/w "},
        {"date and time", "2024-03-15 14:30", "2024-03-15/t 14:30/t "},
        {"date with slashes, time with seconds", "2023/12/31 08:45:00", "2023/12/31/t 08:45:00/t "},
        {"number with separators keeps its unit", "1,234.56亿", "1,234.56亿/m "},
        {"signed number and percentage", "气温-3.5度，涨3.5%", "气温/n -3.5/m 度/q ，/w 涨/v 3.5%/m "},
        {"phone and dotted numbers", "电话010-12345678，IP 192.168.1.1 版本3.12.1",
         "电话/n 010-12345678/m ，/w IP/nx 192.168.1.1/m 版本/n 3.12.1/m "},
        {"Latin words with hyphens and digits", "GPT-4o 和 DeepSeek-V3 支持 Wi-Fi",
         "GPT-4o/nx 和/c DeepSeek-V3/nx 支持/v Wi-Fi/nx "},
        {"Latin words with accents", "café crème brûlée naïve Zürich",
         "café/nx crème/nx brûlée/nx naïve/nx Zürich/nx "},
        {"emoji between Chinese", "我爱😀北京", "我/r 爱/v 😀/w 北京/ns "},
        {"emoji after Chinese", "學生們😀", "學生/n 們/k 😀/w "},
        {"emoji one by one", "😂😂", "😂/w 😂/w "},
        {"emoji sequences: joined, flag, skin tone", "👨‍👩‍👧 🇨🇳 👍🏽好",
         "👨‍👩‍👧/w 🇨🇳/w 👍🏽/w 好/a "},
        {"a sign after a space or % is a range", "4日 -4月，20%-30%", "4日/t -/w 4月/t ，/w 20%/m -/w 30%/m "},
        {"a dash before a date is a range", "4月4日-4月10日", "4月/t 4日/t -/w 4月/t 10日/t "},
        {"versions inside Latin words", "iTunes12.4", "iTunes12.4/nx "},
        {"a name past 30 units is no mention", "@一二三四五六七八九十一二三四五六", "@/w 一二三四五六七八九十一二三四五六/m "},
        {"byte-order mark dropped", "\xEF\xBB\xBF中国人民", "中国/ns 人民/n "},
    };
    // All rows run through one analyzer, so a result must not depend on the lines analysed before
    // it.
    tarnel::Analyzer analyzer = WebAnalyzer();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, c.line), c.segpos);
    }
}

TEST(WebRules, EnglishAddressesAreOneTokenTaggedAdd) {
    const std::vector<RuleCase> cases = {
        {"url", "http://weibo.com/u/123456?from=feed", "http://weibo.com/u/123456?from=feed/ADD "},
        {"email before a comma, www url before the final period",
         "Mail me at zhang.san@example.com, or see www.example.com/a.html.",
         "Mail/VB me/PRP at/IN zhang.san@example.com/ADD ,/, or/CC see/VB www.example.com/a.html/ADD ./. "},
        {"url in parentheses", "(see https://a.org/x)", "(/-LRB- see/VB https://a.org/x/ADD )/-RRB- "},
    };
    tarnel::Analyzer analyzer = WebAnalyzer();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(analyzer.Line(tarnel::Task::TokPos, c.line), c.segpos);
    }
}

TEST(WebRules, NoneKeepsTheModelsAnalysis) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    EXPECT_EQ(analyzer.AppliedRules(), tarnel::Rules::None);
    // The models alone cut this number at the comma; with the web rules it is the single token
    // 1,234.56亿.
    EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, "1,234.56亿"), "1/m ,/w 234.56亿/m ");
    // Without rules the byte-order mark is kept and comes out as a token of its own.
    EXPECT_EQ(analyzer.Line(tarnel::Task::Seg, "\xEF\xBB\xBF中国"), "\xEF\xBB\xBF 中国 ");
}

// In GBK an accented letter takes two bytes and a plain one takes a single byte, so the rule has
// to join characters of both widths into one word.
TEST(WebRules, GbkPinyinLettersAreLatinLetters) {
    tarnel::Analyzer analyzer = WebAnalyzer(tarnel::Encoding::Gbk);
    // café and crème in GBK: é is A8A6, è is A8A8.
    EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, "caf\xA8\xA6 cr\xA8\xA8me"), "caf\xA8\xA6/nx cr\xA8\xA8me/nx ");
}

TEST(WebRules, UserWordsWinWhereTheyOverlap) {
    tarnel::Analyzer analyzer = WebAnalyzer();
    // The tag shows which side won: the rule alone would give nx, the user word gives nz.
    analyzer.AddWord("GPT-4o", "nz");
    analyzer.AddWord("com谢谢", "");
    EXPECT_EQ(analyzer.Line(tarnel::Task::SegPos, "用GPT-4o"), "用/v GPT-4o/nz ");
    const std::vector<tarnel::Token> tokens = analyzer.Segment("见www.a.com谢谢");
    // Calling back() on an empty vector is undefined, so the test has to stop here if there are no
    // tokens.
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().text, "com谢谢");
}

TEST(WebRules, OffsetsCountTheDroppedByteOrderMark) {
    tarnel::Analyzer analyzer = WebAnalyzer();
    const std::vector<tarnel::Token> tokens = analyzer.Segment("\xEF\xBB\xBF见a.pdf");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].text, "a.pdf");
    // The mark takes three bytes and 见 three more, so a.pdf starts at byte 6. In characters the
    // mark counts as one and 见 as one, which gives 2. The mark itself yields no token, so there
    // are two tokens in all.
    EXPECT_EQ(tokens[1].begin, 6u);
    EXPECT_EQ(tokens[1].charBegin, 2u);
}

// Lines built from pieces that start, end and break the rules' spans: the
// words joined are the line without its white space, whatever the rules found.
TEST(WebRules, NoRuleDropsAddsOrMovesACharacter) {
    // Several pieces are deliberately incomplete, such as "2024-", "12:", half a flag, a lone skin
    // tone and a byte that is not UTF-8, so spans begin and then break off. The byte-order mark
    // must stay out of the list, because the web rules do drop that one.
    const std::vector<std::string> pieces = {
        "http://", "www.", "a", "Z", "9", "0", ".", ",", "-", "+", "%", "@", ":", "/", "_", "(", ")", " ",
        "中", "，", "。", "é", "ï", "😀", "‍", "🏽", "🇨", "️", "€", "\xFF", "pdf", "2024-", "12:"};
    tarnel::Analyzer analyzer = WebAnalyzer();
    // A fixed seed gives the same 400 lines on every run, so a failure can be repeated.
    unsigned seed = 7;
    for (int line = 0; line < 400; ++line) {
        std::string text;
        for (int k = 0; k < 12; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a short period, so the choice is made
            // from the upper ones.
            text += pieces[(seed >> 16) % pieces.size()];
        }
        std::string joined;
        for (const tarnel::Token& token : analyzer.Segment(text)) joined += token.text;
        std::string expected;
        for (char c : text) {
            // The plain space is the only white space among the pieces. A new piece with another
            // kind would have to be skipped here as well.
            if (c != ' ') expected += c;
        }
        EXPECT_EQ(joined, expected) << text;
    }
}

}  // namespace
