/*
 * Checks how a vocabulary numbers its words: the reserved words take 0 to 3, inserted words follow
 * on, lookups add nothing, and records bring an index of their own. The last test writes a
 * vocabulary to a file and reads it back with BinaryReader, for which the writer has to be
 * finished first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BinaryBytes.h"
#include "TestFiles.h"
#include "model/Vocab.h"
#include "support/WholeFile.h"
#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"

namespace tarnel::detail {
namespace {

TEST(Vocab, ReservedWordsThenConsecutiveIndices) {
    Vocab vocab;
    EXPECT_EQ(vocab.Size(), 4);
    EXPECT_EQ(vocab.Indices().size(), 4u);
    const char* reserved[] = {"NULL", "<unk>", "<s>", "</s>"};
    const int indices[] = {Vocab::kNullIndex, Vocab::kUnknownIndex, Vocab::kBeginIndex, Vocab::kEndIndex};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(indices[i], i);
        EXPECT_EQ(vocab.Indices().at(reserved[i]), i);
        EXPECT_EQ(vocab.Words().at(i), reserved[i]);
    }

    std::vector<int> wids;
    for (const char* word : {"x", "y", "x", "\xD6\xD0"}) wids.push_back(vocab.Insert(word));
    // x and y take 4 and 5, the second x gets its 4 back and the two-byte word takes 6, so four
    // inserts add three words.
    EXPECT_EQ(wids, (std::vector<int>{4, 5, 4, 6}));
    EXPECT_EQ(vocab.Size(), 7);
    EXPECT_EQ(vocab.Words().at(6), "\xD6\xD0");
}

TEST(Vocab, FindNeverAdds) {
    Vocab vocab;
    vocab.Insert("a");
    std::vector<int> wids;
    for (const char* word : {"a", "new", "<unk>", "other"}) wids.push_back(vocab.Find(word));
    // Words that were not inserted share index 1, that of the reserved unknown word.
    EXPECT_EQ(wids, (std::vector<int>{4, 1, 1, 1}));
    EXPECT_EQ(vocab.Size(), 5);
}

TEST(Vocab, RecordsKeepTheirOwnIndexAndTheFirstRecordStays) {
    Vocab vocab;
    vocab.Reserve(3);
    vocab.AddRecord("b", 9);
    vocab.AddRecord("b", 10);
    vocab.AddRecord("c", 9);
    EXPECT_EQ(vocab.Find("b"), 9);
    EXPECT_EQ(vocab.Find("c"), 9);
    // Index 9 keeps its first word b although c was recorded there later, while Find still gives 9
    // for both.
    EXPECT_EQ(vocab.Words().at(9), "b");
    EXPECT_EQ(vocab.Words().at(10), "b");
    // Unlike Insert, AddRecord leaves the size at the four reserved words.
    EXPECT_EQ(vocab.Size(), 4);
}

TEST(Vocab, WriteVocabIndexWritesEveryRecord) {
    Testing::TempDir dir;
    Vocab vocab;
    vocab.Insert("\xB0\xA1");
    const std::string path = dir.File("vocab.bin");
    BinaryWriter out;
    out.Create(path);
    vocab.WriteVocabIndex(out);
    out.Finish();

    const std::string bytes = ReadWhole(path);
    EXPECT_NE(bytes.find(Testing::NameBytes("\xB0\xA1") + Testing::Int32Bytes(4)), std::string::npos);
    BinaryReader in;
    ASSERT_TRUE(in.Open(path));
    std::map<std::string, int> records;
    // A record is a length, that many bytes and an index. No count comes first, so the loop runs
    // to the end of the file.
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
}

}  // namespace
}  // namespace tarnel::detail
