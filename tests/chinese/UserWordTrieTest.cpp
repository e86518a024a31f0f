/*
 * Exercises user words at three levels: the trie that stores and finds them, the reader that fills
 * a trie from text, and a segmenter that has a trie attached. WordsOf builds a trie and MatchesOf
 * turns what it finds into a short string, so the tables of cases can state expected results as
 * text. The later tests pass the trie to the segmenter by pointer and keep it alive while
 * sentences are segmented. The last test compares the trie's own matches with the segmenter's
 * output on random input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/ChineseText.h"
#include "chinese/UserWordTrie.h"
#include "chinese/UserWordReader.h"

using namespace ChineseTest;
using tarnel::detail::UserWordTrie;

namespace {

UserWordTrie WordsOf(const std::vector<std::string>& words) {
    UserWordTrie dictionary;
    for (const std::string& word : words) dictionary.Add(word, "", 0);
    return dictionary;
}

// The occurrences as "begin+length" pieces.
std::string MatchesOf(const UserWordTrie& words, const std::string& sentence) {
    // FindMatches counts in characters, not bytes, so the sentence is split first. With kZhong and
    // kGuo as words, kGuo is reported as "1+1" although it starts at byte 2.
    std::vector<std::string> chars;
    tarnel::detail::SplitCharacters(sentence, chars);
    std::vector<UserWordTrie::Match> matches;
    words.FindMatches(chars, matches);
    std::string text;
    for (const UserWordTrie::Match& m : matches) text += std::to_string(m.begin) + "+" + std::to_string(m.length) + " ";
    return text;
}

TEST(UserWordTrie, FindsLeftmostLongestOccurrencesWithoutOverlaps) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string sentence;
        std::string matches;
    };
    // Position is decided before length. In the overlap case the two-character word at 0 is taken,
    // and the search resumes at 2, so the three-character word that starts at 1 is never reported.
    const std::vector<Case> cases = {
        {"no words at all", {}, kZhong + kGuo, ""},
        {"none", {kAi}, kZhong + kGuo, ""},
        {"one-character words only", {kZhong, kGuo}, kZhong + kGuo + kRen, "0+1 1+1 "},
        {"one character, twice", {kAi}, kAi + kZhong + kAi, "0+1 2+1 "},
        {"longest at a position", {kZhong, kZhong + kGuo, kZhong + kGuo + kRen}, kZhong + kGuo + kRen + kMin, "0+3 "},
        {"leftmost wins an overlap", {kZhong + kGuo, kGuo + kRen + kMin}, kZhong + kGuo + kRen + kMin, "0+2 "},
        {"the search goes on after a word", {kZhong + kGuo, kRen}, kZhong + kGuo + kRen + kMin, "0+2 2+1 "},
        {"a prefix that is no word", {kZhong + kGuo + kRen}, kZhong + kGuo + kAi, ""},
        {"a shorter word inside a failed longer one", {kGuo, kZhong + kGuo + kRen}, kZhong + kGuo + kAi, "1+1 "},
        {"ASCII characters", {"ab"}, "xaby", "1+2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesOf(WordsOf(c.words), c.sentence), c.matches);
    }
}

TEST(UserWordTrie, FindsExactWordsAndKeepsTheLaterTag) {
    UserWordTrie words;
    words.Add(kZhong + kGuo, "n", 1);
    words.Add(kRen, "", 2);
    // The same word a second time replaces the tag and the line of its entry and adds no new one,
    // hence the size of 2 after three calls.
    words.Add(kZhong + kGuo, "ns", 3);
    ASSERT_EQ(words.Size(), 2u);
    const UserWordTrie::Entry* china = words.Find(kZhong + kGuo);
    ASSERT_NE(china, nullptr);
    // An entry holds an index into TagNames, not the tag's text. A word without a tag has -1,
    // which must be ruled out before indexing.
    EXPECT_EQ(words.TagNames().at(static_cast<size_t>(china->tag)), "ns");
    EXPECT_EQ(china->line, 3);
    ASSERT_NE(words.Find(kRen), nullptr);
    EXPECT_EQ(words.Find(kRen)->tag, -1);
    // Beginnings of a stored word, the empty one included, are not words themselves, and neither
    // is a stored word with a character added.
    EXPECT_EQ(words.Find(kZhong), nullptr);
    EXPECT_EQ(words.Find(""), nullptr);
    EXPECT_EQ(words.Find(kZhong + kGuo + kRen), nullptr);
    EXPECT_EQ(UserWordTrie().Find(kZhong), nullptr);
}

TEST(UserWordTrie, RemovedWordsGoAndTheOthersStay) {
    UserWordTrie words = WordsOf({kZhong, kZhong + kGuo, kZhong + kGuo + kRen, kAi});
    std::vector<std::string> chars;
    tarnel::detail::SplitCharacters(kZhong + kGuo + kRen + kMin, chars);
    std::vector<size_t> lengths;
    // Gives the length of each word that starts at the position, shortest first. The sentence's
    // fourth character, kMin, extends none of them.
    words.LengthsFrom(chars, 0, lengths);
    EXPECT_EQ(lengths, (std::vector<size_t>{1, 2, 3}));
    // The vector still holds three lengths here, so an empty result shows that the call replaces
    // its content instead of appending.
    words.LengthsFrom(chars, 3, lengths);
    EXPECT_TRUE(lengths.empty());

    // This word lies on the path to a longer one, so only its entry may go: the path has to stay
    // for the three-character word.
    words.Remove(kZhong + kGuo);
    // kRen ends a stored word but was never added by itself. Removing it or the empty word changes
    // nothing, so the size drops only from 4 to 3.
    words.Remove(kRen);
    words.Remove("");
    ASSERT_EQ(words.Size(), 3u);
    EXPECT_EQ(words.Find(kZhong + kGuo), nullptr);
    ASSERT_NE(words.Find(kZhong + kGuo + kRen), nullptr);
    // Checks the entry's own word and not just that one is found, which would also catch a path
    // that leads to another word's entry after a removal.
    EXPECT_EQ(words.Find(kZhong + kGuo + kRen)->word, kZhong + kGuo + kRen);
    EXPECT_EQ(words.Find(kAi)->word, kAi);
    words.LengthsFrom(chars, 0, lengths);
    EXPECT_EQ(lengths, (std::vector<size_t>{1, 3}));
    // Without the two-character word, kZhong alone matches at 0, kGuo starts nothing, and kAi
    // matches at 2. Adding the word again below brings back "0+2".
    EXPECT_EQ(MatchesOf(words, kZhong + kGuo + kAi), "0+1 2+1 ");
    words.Add(kZhong + kGuo, "", 0);
    EXPECT_EQ(MatchesOf(words, kZhong + kGuo + kAi), "0+2 2+1 ");
    for (const std::string& word : {kZhong, kZhong + kGuo, kZhong + kGuo + kRen, kAi}) words.Remove(word);
    EXPECT_TRUE(words.Empty());
    EXPECT_EQ(MatchesOf(words, kZhong + kGuo), "");
}

struct FileCase {
    const char* name;
    bool utf8;
    std::string text;
    int faultLine;  // 0: the file is read
    // The beginning of the expected reason; empty for a file that is read.
    std::string reason;
};

TEST(UserWordReader, ReadsEntriesAndNamesTheLineOfABadOne) {
    const std::string zhongUtf8 = "\xE4\xB8\xAD";
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::vector<FileCase> cases = {
        {"empty file", false, "", 0, ""},
        {"comments, blank lines, CRLF", false, "# list\n\n  \t\r\n" + kZhong + kGuo + " ns\r\n" + kAi + "\n", 0, ""},
        {"UTF-8 with a byte-order mark", true, "\xEF\xBB\xBF" + zhongUtf8 + " n\n", 0, ""},
        {"three fields", false, kAi + "\n" + kZhong + " n extra\n", 2, "more than two fields"},
        {"not GBK", false, kAi + "\n\n" + "\x80\x41\n", 3, "not GBK text"},
        {"lone lead byte", false, "\xD6\n", 1, "not GBK text"},
        {"not UTF-8", true, zhongUtf8 + "\n\xC3\x28\n", 2, "not UTF-8 text"},
        {"a character GBK lacks", true, "# x\n" + emoji + "\n", 2, "a character that GBK lacks"},
        {"an ideographic space", false, kAi + kIdeoSpace + kAi + "\n", 1, "an ideographic space always ends a word"},
        {"a zero byte", false, kAi + std::string(1, '\0') + "\n", 1, "a zero byte"},
    };
    TempDir dir;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File("words.txt"), c.text);
        tarnel::detail::UserWordReader reader(c.utf8);
        UserWordTrie words;
        tarnel::detail::UserWordFault fault;
        const bool read = reader.ReadFile(dir.File("words.txt"), words, fault);
        EXPECT_EQ(read, c.faultLine == 0) << fault.reason;
        EXPECT_EQ(fault.line, c.faultLine);
        // Only the beginning is compared, so a reason may go on with details. An empty expected
        // reason matches anything, which leaves the rows that succeed to the two checks above.
        EXPECT_EQ(fault.reason.compare(0, c.reason.size(), c.reason), 0) << fault.reason;
    }
}

TEST(UserWordReader, ConvertsUtf8ToGbkAndRefusesAnUnreadableFile) {
    tarnel::detail::UserWordReader reader(true);
    UserWordTrie words;
    tarnel::detail::UserWordFault fault;
    EXPECT_TRUE(reader.Add("\xE4\xB8\xAD\xE5\x9B\xBD", "ns", 0, words, fault)) << fault.reason;
    // The word went in as UTF-8 and is looked up by its GBK bytes, so the trie holds the converted
    // form.
    EXPECT_NE(words.Find(kZhong + kGuo), nullptr);
    EXPECT_FALSE(reader.Add("a b", "", 0, words, fault));
    EXPECT_FALSE(reader.Add("", "", 0, words, fault));
    EXPECT_FALSE(reader.ReadFile("/nonexistent/words.txt", words, fault));
    EXPECT_EQ(fault.line, 0);
    EXPECT_EQ(fault.reason, "cannot be opened");
}

// The fixture model joins kZhong kGuo and kRen kMin and leaves every other
// character alone.
TEST(UserWords, OccurrencesComeOutWholeAndTheRestAsBefore) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string sentence;
        std::string before;
        std::string after;
    };
    const std::string a = kAi;
    const std::string zg = kZhong + kGuo;
    const std::string rm = kRen + kMin;
    // A user word may cut through words of the model. With kGuo kRen as an entry, the model's two
    // words around it lose a character each, and kZhong and kMin are left as words of their own.
    const std::vector<Case> cases = {
        {"inside, a word the model splits", {kGuo + kRen}, a + zg + rm + a, a + " " + zg + " " + rm + " " + a + " ",
         a + " " + kZhong + " " + kGuo + kRen + " " + kMin + " " + a + " "},
        {"at the start", {a + kZhong}, a + zg + a, a + " " + zg + " " + a + " ", a + kZhong + " " + kGuo + " " + a + " "},
        {"at the end", {kGuo + a}, a + zg + a, a + " " + zg + " " + a + " ", a + " " + kZhong + " " + kGuo + a + " "},
        {"the whole sentence", {a + zg + a}, a + zg + a, a + " " + zg + " " + a + " ", a + zg + a + " "},
        {"one character the model joins", {kGuo}, zg + rm, zg + " " + rm + " ", kZhong + " " + kGuo + " " + rm + " "},
        {"a word within a longer model word", {kZhong + kGuo + kRen + kMin}, zg + rm, zg + " " + rm + " ",
         zg + rm + " "},
        {"overlapping entries, leftmost-longest", {zg + kRen, kGuo + rm, kRen + kMin + a}, zg + rm + a,
         zg + " " + rm + " " + a + " ", zg + kRen + " " + kMin + " " + a + " "},
        {"adjacent occurrences", {a, a + a}, a + a + a, a + " " + a + " " + a + " ", a + a + " " + a + " "},
        // Cut by a user word, the rest of a number or a Latin word is the model's to segment.
        {"digits the rules would join", {"3"}, "12345", "12345 ", "1 2 3 4 5 "},
        {"letters the rules would join", {"cd"}, "abcdef", "abcdef ", "a b cd e f "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedSegmenter seg;
        EXPECT_EQ(seg.Segment(c.sentence), c.before);
        const UserWordTrie words = WordsOf(c.words);
        seg.segmentor.SetUserDictionary(&words);
        EXPECT_EQ(seg.Segment(c.sentence), c.after);
        // A null pointer detaches the dictionary. Segmenting once more shows that nothing of it
        // lingers in the segmenter.
        seg.segmentor.SetUserDictionary(nullptr);
        EXPECT_EQ(seg.Segment(c.sentence), c.before);
    }
}

// Random sentences and word lists: every occurrence the dictionary finds
// is one word of the output, and the characters all come out in order.
TEST(UserWords, EveryOccurrenceOfRandomWordsIsOneWord) {
    const std::vector<std::string> alphabet = {kZhong, kGuo, kRen, kMin, kAi, "1", "2", "a", "b", ".", "(", kComma};
    // The fixed seed yields the same rounds on every run, so a round number in a failure message
    // can be reproduced.
    std::mt19937 random(7);
    LoadedSegmenter seg;
    auto pick = [&](size_t length) {
        std::string text;
        for (size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> list;
        for (int w = 0; w < 4; ++w) list.push_back(pick(1 + random() % 3));
        const UserWordTrie words = WordsOf(list);
        const std::string sentence = pick(1 + random() % 12);
        seg.segmentor.SetUserDictionary(&words);
        // The spans are offsets into the line handed to SegmentSpans, so they are read against
        // this string, while sentence stays untouched for the comparison.
        std::string line = sentence;
        std::vector<tarnel::detail::Span> out;
        seg.segmentor.SegmentSpans(line, out);
        std::string joined;
        std::vector<size_t> ends;
        for (const tarnel::detail::Span& word : out) {
            joined.append(line, word.begin, word.end - word.begin);
            // The byte position at which this word ends. The positions can be compared with
            // offsets in the sentence only because joined is first asserted to equal it.
            ends.push_back(joined.size());
        }
        ASSERT_EQ(joined, sentence) << round;
        std::vector<std::string> chars;
        tarnel::detail::SplitCharacters(sentence, chars);
        std::vector<UserWordTrie::Match> matches;
        words.FindMatches(chars, matches);
        // Maps character indexes to bytes, with one more element for the end of the sentence. For
        // kZhong and "a" it holds 0, 2, 3, so a match at 1 of length 1 covers bytes 2 to 3.
        std::vector<size_t> offsets(1, 0);
        for (const std::string& ch : chars) offsets.push_back(offsets.back() + ch.size());
        for (const UserWordTrie::Match& m : matches) {
            const size_t begin = offsets[m.begin];
            const size_t end = offsets[m.begin + m.length];
            // A word starts where the previous one ended, or at 0, which is not among the ends.
            const bool startsWord = begin == 0 || std::find(ends.begin(), ends.end(), begin) != ends.end();
            const bool wordEnds = std::find(ends.begin(), ends.end(), end) != ends.end();
            const bool noCutInside = std::none_of(ends.begin(), ends.end(), [&](size_t e) { return e > begin && e < end; });
            EXPECT_TRUE(startsWord && wordEnds && noCutInside) << "round " << round << " match at " << m.begin;
        }
    }
}

}  // namespace
