/*
 * Checks the conversion of traditional to simplified Chinese on GBK text, using a small table
 * written to a temporary file. The test strings are UTF-8, so they pass through the codec to GBK,
 * then through the table, and back to UTF-8 for comparison. The table has to be loaded before it
 * converts. Broken table files must throw a fault that names the file and the line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "util/FormatError.h"
#include "util/GbkText.h"
#include "util/HantTable.h"

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// caller opens the path. Binary mode keeps the bytes and line ends as given.
std::string WriteTable(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A small table in the generator's form: characters with their flags, and
// phrases that keep a character that would otherwise change.
const char* const kTable =
    "# comment\n"
    "乾\t干\ts\n"
    "淨\t净\tt\n"
    "著\t着\ts\n"
    "臺\t台\tt\n"
    "灣\t湾\tt\n"
    "乾隆\t乾隆\n"
    "著作\t著作\n";

class HantTableTest : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one loads its own table.
    void SetUp() override {
        table.Load(WriteTable("hant_table", kTable));
    }

    std::string Gbk(const std::string& utf8) {
        std::string gbk;
        codec.ToGbk(utf8, gbk);
        return gbk;
    }

    std::string Utf8(const std::string& gbk) {
        std::string utf8;
        codec.FromGbk(gbk, utf8);
        return utf8;
    }

    tarnel::detail::HantTable table;
    tarnel::detail::GbkText codec;
};

TEST_F(HantTableTest, SimplifiesCharacterForCharacterWithPhrasesFirst) {
    const struct {
        const char* traditional;
        const char* simplified;
        bool traditionalOnly;
    } cases[] = {
        {"乾淨", "干净", true},
        {"乾隆", "乾隆", false},
        {"乾隆乾淨", "乾隆干净", true},
        {"著作", "著作", false},
        {"看著", "看着", false},
        {"著", "着", false},
        {"a臺灣b", "a台湾b", true},
        {"中国", "中国", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        const std::string gbk = Gbk(c.traditional);
        // The old content must be replaced, not appended to.
        std::string out = "stale";
        table.ToSimplified(gbk, out);
        EXPECT_EQ(Utf8(out), c.simplified) << c.traditional;
        // A two-byte character gives way to another two-byte one, so offsets into the text stay
        // valid.
        EXPECT_EQ(out.size(), gbk.size()) << c.traditional;
        // Only characters flagged t count as traditional. "看著" changes yet reports false, since 著
        // is flagged s; "乾淨" reports true because of 淨, not 乾. In "乾隆乾淨" the phrase keeps the
        // first 乾 and the second becomes 干.
        EXPECT_EQ(table.HasTraditional(gbk), c.traditionalOnly) << c.traditional;
    }
}

// Bytes that are no GBK character (a lone lead byte, the stand-in of a
// character GBK lacks) pass unchanged.
TEST_F(HantTableTest, KeepsWhatIsNoGbkCharacter) {
    // The lone lead byte stands last, since a byte after it could pair with it.
    const std::string text = "\xFF\xFF" + Gbk("臺") + "\x81";
    std::string out;
    table.ToSimplified(text, out);
    EXPECT_EQ(out, "\xFF\xFF" + Gbk("台") + "\x81");
}

TEST(HantTable, BadFilesAreNamed) {
    const struct {
        const char* name;
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"hant_one_field", "乾\n", 1, "hant_one_field, line 1: not TRADITIONAL<TAB>SIMPLIFIED[<TAB>t|s]\n"},
        {"hant_lengths", "# c\n乾隆\t干\n", 2, "hant_lengths, line 2: the two forms differ in length\n"},
        {"hant_not_utf8", "\xC7\xAC\t\xB8\xC9\n", 1, "hant_not_utf8, line 1: not UTF-8\n"},
        {"hant_nowhere/", nullptr, 0, "Can not open the traditional Chinese table: "},
    };
    for (const auto& c : cases) {
        const std::string path = c.text ? WriteTable(c.name, c.text) : testing::TempDir() + c.name;
        try {
            tarnel::detail::HantTable().Load(path);
            ADD_FAILURE() << c.name;
        } catch (const tarnel::detail::FormatError& fault) {
            EXPECT_EQ(fault.File(), path);
            EXPECT_EQ(fault.Line(), c.line);
            // A substring is sought because the temporary directory comes before the name in the
            // message.
            EXPECT_NE(std::string(fault.what()).find(c.error), std::string::npos) << fault.what();
        }
    }
}

}  // namespace
