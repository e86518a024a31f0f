/*
 * Checks what deleting words does to segmentation, from hand-picked sentences with exact output,
 * through adding and deleting in one pool, to rules that must hold over a file of GBK lines. The
 * tests share one model set, loaded on first use, and lay a UserDictionary or a pool's own words
 * over it, so one test's deletions don't reach another. Tokens are flattened to a line of words
 * before comparing, which leaves tags and offsets out of the check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";
const std::string kRegression = std::string(TARNEL_SOURCE_DIR) + "/tests/regression/";

std::shared_ptr<const tarnel::ModelSet> Shipped() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    return models;
}

// A file that can't be opened gives an empty vector, not an error, so the caller has to check the
// count. Splitting at newline bytes is sound because no GBK character holds that byte.
std::vector<std::string> GbkLines() {
    std::ifstream in(kRegression + "zh-input.gbk", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The last word gets a space too, which is why the expected strings end in one.
std::string Words(const std::vector<tarnel::Token>& tokens) {
    std::string line;
    for (const tarnel::Token& token : tokens) line += token.text + " ";
    return line;
}

TEST(DeletedWords, NeverComeOutWholeButSplitOrJoined) {
    const struct {
        const char* text;
        std::vector<std::string> deleted;
        const char* expected;
    } cases[] = {
        {"我们在北京清华大学学习", {}, "我们 在 北京 清华大学 学习 "},
        {"我们在北京清华大学学习", {"北京", "清华大学"}, "我们 在 北 京 清华 大学 学习 "},
        // A word of the models inside a user word stays inside it.
        {"他在北京大学读书", {"北京"}, "他 在 北京大学 读书 "},
        {"北京北京", {"北京"}, "北 京 北 京 "},
    };
    for (const auto& c : cases) {
        tarnel::UserDictionary words;
        for (const std::string& word : c.deleted) words.Delete(word, tarnel::Encoding::Utf8);
        tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
        analyzer.SetUserDictionary(words);
        EXPECT_EQ(Words(analyzer.Segment(c.text)), c.expected) << c.text;
        // Tagging has to respect the deletions as well and give the same words as plain
        // segmentation.
        EXPECT_EQ(Words(analyzer.SegmentAndTag(c.text)), c.expected) << c.text;
    }
}

TEST(DeletedWords, AddMakesAWordAgainAndDeleteTakesAUserWord) {
    tarnel::AnalyzerPool pool(Shipped(), tarnel::Encoding::Utf8);
    // 京清 straddles the models' 北京 and 清华, so the split below shows a user word winning over both.
    pool.AddWord("京清");
    EXPECT_EQ(Words(pool.Borrow()->Segment("北京清华")), "北 京清 华 ");
    pool.DeleteWord("京清");
    pool.DeleteWord("北京");
    // Deleting 京清 removes the user word, and the deletion of 北京 isn't counted as one.
    EXPECT_EQ(pool.UserWords().Size(), 0u);
    EXPECT_EQ(Words(pool.Borrow()->Segment("北京清华")), "北 京 清华 ");
    // The deleted 北京 must not come back as a shorter word inside 北京市.
    EXPECT_EQ(Words(pool.Borrow()->Segment("北京市", tarnel::Granularity::Search)), "北京市 ");
    pool.AddWord("北京");
    EXPECT_EQ(Words(pool.Borrow()->Segment("北京清华")), "北京 清华 ");
    EXPECT_THROW(pool.DeleteWord("a b"), std::invalid_argument);
    EXPECT_THROW(pool.DeleteWord(""), std::invalid_argument);
}

// Every word the models give, once deleted, comes out of no line whole;
// and a dictionary whose words were deleted and added back gives every
// line as one that never had them.
TEST(DeletedWords, HoldOverTheRegressionLines) {
    const std::vector<std::string> lines = GbkLines();
    ASSERT_GT(lines.size(), 20u);
    tarnel::Analyzer plain(Shipped());
    std::set<std::string> seen;
    std::set<std::string> gone;
    tarnel::UserDictionary deleted;
    for (size_t k = 0; k < lines.size(); k += 2) {
        for (const tarnel::Token& token : plain.Segment(lines[k])) {
            // The order of the conditions matters: insert() runs before size() is read, so the
            // 3rd, 6th, 9th and so on distinct word is deleted. Four bytes are two GBK characters,
            // so single characters are left alone.
            if (token.text.size() >= 4 && seen.insert(token.text).second && seen.size() % 3 == 0) {
                deleted.Delete(token.text);
                gone.insert(token.text);
            }
        }
    }
    tarnel::Analyzer avoiding(Shipped());
    avoiding.SetUserDictionary(deleted);
    // Starts from the deletions, then adds, deletes and adds every seen word. It is compared with
    // a dictionary that only added them, since user words can themselves change a line.
    tarnel::UserDictionary restored = deleted;
    for (const std::string& word : seen) restored.Add(word);
    for (const std::string& word : seen) restored.Delete(word);
    for (const std::string& word : seen) restored.Add(word);
    tarnel::UserDictionary plainWords;
    for (const std::string& word : seen) plainWords.Add(word);
    tarnel::Analyzer back(Shipped());
    back.SetUserDictionary(restored);
    tarnel::Analyzer added(Shipped());
    added.SetUserDictionary(plainWords);
    size_t changed = 0;
    // Odd lines gave no words to the dictionary, so they test the deletions on other text.
    for (const std::string& line : lines) {
        const std::vector<tarnel::Token> tokens = avoiding.Segment(line);
        for (const tarnel::Token& token : tokens) EXPECT_EQ(gone.count(token.text), 0u) << token.text;
        changed += Words(tokens) != Words(plain.Segment(line));
        EXPECT_EQ(Words(back.Segment(line)), Words(added.Segment(line)));
    }
    // Without a changed line the checks above could pass with deletions that do nothing.
    EXPECT_GT(changed, 0u);
}

}  // namespace
