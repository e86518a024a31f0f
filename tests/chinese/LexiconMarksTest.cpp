/*
 * Checks the lexicon marks of each character: the lengths of the longest words that begin at it,
 * end at it, or hold it strictly inside. Words and text are written as UTF-8 and converted to GBK
 * before use, and MarksOf turns the marks into one comparable string.
 */
#include "chinese/LexiconMarks.h"

#include <gtest/gtest.h>

#include "chinese/ChineseText.h"
#include "support/GbkOf.h"

namespace tarnel::detail {
namespace {

// Builds a lexicon of untagged words, each with frequency 1.
Lexicon Of(const std::vector<std::string>& words) {
    std::vector<Lexicon::Word> list;
    for (const std::string& word : words) list.push_back({GbkOf(word), "", 1});
    Lexicon lexicon;
    lexicon.Build(list);
    return lexicon;
}

// "begin/end/inside" per character.
std::string MarksOf(const std::string& text, const Lexicon& lexicon, const Lexicon* extra) {
    std::vector<std::string> chars;
    SplitCharacters(GbkOf(text), chars);
    LexiconMarks marks;
    marks.MarkSentence(chars, lexicon, extra);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const LexiconMarks::Mark& m = marks.At(i);
        out += std::to_string(m.begin) + "/" + std::to_string(m.end) + "/" + std::to_string(m.inside) + " ";
    }
    return out;
}

TEST(LexiconMarks, GivesTheLongestWordThatBeginsEndsOrHoldsEachCharacter) {
    const Lexicon lexicon = Of({"中国", "中国人民", "人民", "国人", "银行"});
    const Lexicon user = Of({"人民银行"});
    struct Case {
        const char* text;
        const Lexicon* extra;
        std::string marks;
    };
    // In the first case the third character begins 人民 (2), ends 国人 (2) and lies inside 中国人民 (4),
    // hence 2/2/4. The extra lexicon raises its begin to 4 through 人民银行. The emoji keeps 中 and 国
    // from forming a word.
    const Case cases[] = {
        {"中国人民", nullptr, "4/0/0 2/2/4 2/2/4 0/4/0 "},
        {"中国人民银行", &user, "4/0/0 2/2/4 4/2/4 0/4/4 2/0/4 0/4/0 "},
        {"我们", nullptr, "0/0/0 0/0/0 "},
        {"中😀国", nullptr, "0/0/0 0/0/0 0/0/0 "},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarksOf(c.text, lexicon, c.extra), c.marks);
    }
}

}  // namespace
}  // namespace tarnel::detail
