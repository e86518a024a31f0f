#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BinaryBytes.h"
#include "TestFiles.h"
#include "model/Common.h"
#include "model/Vocab.h"
#include "util/BinaryReader.h"

namespace tarnel::detail {
namespace {

// Owns writable copies of the words so they can be handed over as char**.
class WordList {
public:
    explicit WordList(const std::vector<std::string>& words) : _words(words) {
        for (std::string& w : _words) _pointers.push_back(&w[0]);
        _pointers.push_back(nullptr);
    }
    char** Get() { return _pointers.data(); }

private:
    std::vector<std::string> _words;
    std::vector<char*> _pointers;
};

TEST(Vocab, ReservedWordsThenConsecutiveIndices) {
    Vocab vocab;
    EXPECT_EQ(vocab._vocabSize, 4);
    EXPECT_EQ(vocab._wordToIndex.size(), 4u);
    const char* reserved[] = {"NULL", "<unk>", "<s>", "</s>"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vocab._wordToIndex.at(reserved[i]), i);
        EXPECT_EQ(vocab._indexToWord.at(i), reserved[i]);
    }
    EXPECT_EQ(vocab._nullIndex, 0);
    EXPECT_EQ(vocab._unkIndex, 1);
    EXPECT_EQ(vocab._bosIndex, 2);
    EXPECT_EQ(vocab._eosIndex, 3);

    WordList words({"x", "y", "x", "\xD6\xD0"});
    int wids[9];
    EXPECT_EQ(vocab.InsertWordIndices(words.Get(), wids, 9), 4);
    EXPECT_EQ(std::vector<int>(wids, wids + 5), (std::vector<int>{4, 5, 4, 6, kNoIndex}));
    EXPECT_EQ(vocab._vocabSize, 7);
    EXPECT_EQ(vocab._indexToWord.at(6), "\xD6\xD0");
}

TEST(Vocab, ParseEngWordsSplitsInPlace) {
    char blanks[] = " \t\r\n ";
    char* words[4];
    EXPECT_EQ(Vocab::ParseEngWords(blanks, words, 3), 0);
    EXPECT_EQ(words[0], nullptr);

    char five[] = "a b\tc\r\nd e";
    EXPECT_EQ(Vocab::ParseEngWords(five, words, 3), 4);
    EXPECT_STREQ(words[0], "a");
    EXPECT_STREQ(words[2], "c");
    EXPECT_EQ(words[3], nullptr);

    char two[] = "  -1.5\f x\n";
    EXPECT_EQ(Vocab::ParseEngWords(two, words, 3), 2);
    EXPECT_STREQ(words[0], "-1.5\f");
    EXPECT_STREQ(words[1], "x");
    EXPECT_EQ(words[2], nullptr);
}

TEST(Vocab, IndexListsStopAtMaxOrAtTheFirstMissingWord) {
    Vocab vocab;
    int wids[9];
    WordList three({"a", "b", "c"});
    EXPECT_EQ(vocab.InsertWordIndices(three.Get(), wids, 9), 3);
    EXPECT_EQ(wids[3], kNoIndex);
    EXPECT_EQ(vocab.InsertWordIndices(three.Get(), wids, 2), 2);
    EXPECT_EQ(wids[0], 4);
    EXPECT_EQ(wids[1], kNoIndex);

    WordList emptySecond({"a", "", "c"});
    EXPECT_EQ(vocab.InsertWordIndices(emptySecond.Get(), wids, 9), 1);
    EXPECT_EQ(wids[1], kNoIndex);
    WordList none({});
    EXPECT_EQ(vocab.InsertWordIndices(none.Get(), wids, 9), 0);
    EXPECT_EQ(wids[0], kNoIndex);

    std::vector<int> appended = {99};
    EXPECT_EQ(vocab.InsertWordIndices(three.Get(), appended, 2), 2);
    EXPECT_EQ(appended, (std::vector<int>{99, 4, 5, kNoIndex}));
    EXPECT_EQ(vocab.InsertWordIndices(three.Get(), appended, 0), 0);
    EXPECT_EQ(appended.back(), kNoIndex);
    EXPECT_EQ(vocab._vocabSize, 7);
}

TEST(Vocab, FindWordIndicesNeverAdds) {
    Vocab vocab;
    WordList known({"a"});
    int wids[9];
    vocab.InsertWordIndices(known.Get(), wids, 9);
    WordList mixed({"a", "new", "<unk>", "other"});
    int unknown = -7;
    EXPECT_EQ(vocab.FindWordIndices(mixed.Get(), wids, 9, unknown), 4);
    EXPECT_EQ(std::vector<int>(wids, wids + 5), (std::vector<int>{4, 1, 1, 1, kNoIndex}));
    EXPECT_EQ(unknown, 3);
    EXPECT_EQ(vocab._vocabSize, 5);
}

TEST(Vocab, ReverseAndLength) {
    int list[] = {7, 8, 9, kNoIndex};
    Vocab::reverse(list);
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{9, 8, 7, kNoIndex}));
    EXPECT_EQ(Vocab::length(list), 3);
    int empty[] = {kNoIndex, 5};
    Vocab::reverse(empty);
    EXPECT_EQ(Vocab::length(empty), 0);
    EXPECT_EQ(empty[1], 5);
}

TEST(Vocab, WriteVocabIndexWritesEveryRecord) {
    Testing::TempDir dir;
    Vocab vocab;
    WordList words({"\xB0\xA1"});
    int wids[9];
    vocab.InsertWordIndices(words.Get(), wids, 9);
    const std::string path = dir.File("vocab.bin");
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    EXPECT_TRUE(vocab.WriteVocabIndex(fp));
    std::fclose(fp);

    const std::string bytes = Testing::ReadFile(path);
    EXPECT_NE(bytes.find(Testing::NameBytes("\xB0\xA1") + Testing::Int32Bytes(4)), std::string::npos);
    BinaryReader in;
    ASSERT_TRUE(in.Open(path));
    std::map<std::string, int> records;
    while (!in.AtEnd()) {
        int32_t length = 0;
        int32_t index = 0;
        std::string word;
        in.ReadLength(length, 32, "word");
        in.ReadBytes(length, word, "word");
        in.ReadInt32(index, "index");
        records[word] = index;
    }
    EXPECT_EQ(records,
              (std::map<std::string, int>{{"NULL", 0}, {"<unk>", 1}, {"<s>", 2}, {"</s>", 3}, {"\xB0\xA1", 4}}));

    FILE* readOnly = std::fopen(path.c_str(), "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(vocab.WriteVocabIndex(readOnly));
    std::fclose(readOnly);
}

}  // namespace
}  // namespace tarnel::detail
