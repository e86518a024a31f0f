/*
 * Checks three helpers for text in UTF-8 or GBK: splitting a line at blanks, testing whether a
 * whole file is UTF-8, and reading an encoding name. The same bytes can be a blank in one encoding
 * and part of a character in the other, so the split cases state their encoding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "util/GbkText.h"
#include "util/TextSplit.h"

namespace {

// The bar after each field makes an empty field visible and sets it apart from an empty list.
std::string Joined(const std::vector<std::string>& fields) {
    std::string joined;
    for (const std::string& field : fields) joined += field + "|";
    return joined;
}

// 衡 is E8 A1 A1 in UTF-8 and BA E2 in GBK; 啊 is B0 A1 in GBK; 　 is the ideographic space.
TEST(TextSplit, BlanksAreWholeCharactersOfTheEncoding) {
    const struct {
        const char* line;
        bool utf8;
        const char* fields;
    } cases[] = {
        {"平衡 衡\t均衡", true, "平衡|衡|均衡|"},
        {"a衡 衡衡衡", true, "a衡|衡衡衡|"},
        {"平衡　均衡　　衡", true, "平衡|均衡|衡|"},
        {"　衡　", true, "衡|"},
        {"\xE8\xA1 \xA1\xA1", true, "\xE8\xA1|\xA1\xA1|"},
        {"\xBA\xE2 \xBA\xE2\xA1\xA1\xBA\xE2", false, "\xBA\xE2|\xBA\xE2|\xBA\xE2|"},
        {"\xB0\xA1\xA1\xA1", false, "\xB0\xA1|"},
        {"a\xB0\xA1\xA1\xA1\xA1", false, "a\xB0\xA1|\xA1|"},
        {"\xE3\x80\x80", false, "\xE3\x80\x80|"},
        {"\xA1\xA1", true, "\xA1\xA1|"},
        {" \t\r\n", true, ""},
    };
    // One vector serves all the cases, so fields left from an earlier call would show up.
    std::vector<std::string> fields{"stale"};
    for (const auto& c : cases) {
        // The tail A1 A1 of 衡 in UTF-8 equals the GBK ideographic space, so a search by bytes
        // would cut the character. In the GBK line a B0 A1 A1 A1 A1 the pairs are B0 A1 and the
        // blank A1 A1, which leaves a lone A1 as its own field.
        tarnel::detail::SplitBlanks(c.line, c.utf8, fields);
        EXPECT_EQ(Joined(fields), c.fields) << c.line << (c.utf8 ? " (UTF-8)" : " (GBK)");
    }
}

TEST(TextSplit, Utf8FileCheckReadsTheWholeFile) {
    const std::string path = testing::TempDir() + "text_split_utf8_check";
    // A character cut by the 64 KiB chunk boundary, and a bad byte after it.
    const std::string head(65535, 'a');
    // After 65535 letters the three bytes of 衡 lie at offsets 65535 to 65537, so just the first
    // falls in the first 65536.
    const struct {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain\n", true},
        {head + "衡\n", true},
        {head + "衡\n\xBA\xE2\n", false},
        {"\xBA\xE2", false},
        {"衡\xE8\xA1", false},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.text;
        // Starts as the wrong answer, so the check must really set it.
        bool utf8 = !c.utf8;
        EXPECT_TRUE(tarnel::detail::CheckUtf8File(path, utf8));
        EXPECT_EQ(utf8, c.utf8) << c.text.size();
    }
    bool utf8 = false;
    // The return value tells whether the file could be read; the verdict comes through the flag.
    EXPECT_FALSE(tarnel::detail::CheckUtf8File(path + "_missing", utf8));
}

TEST(TextSplit, EncodingNames) {
    bool utf8 = false;
    EXPECT_TRUE(tarnel::detail::ParseEncodingName("utf8", utf8));
    EXPECT_TRUE(utf8);
    EXPECT_TRUE(tarnel::detail::ParseEncodingName("gbk", utf8));
    EXPECT_FALSE(utf8);
    for (const char* bad : {"", "UTF-8", "utf-8", "GBK", "gb2312"}) {
        EXPECT_FALSE(tarnel::detail::ParseEncodingName(bad, utf8)) << bad;
    }
}

}  // namespace
