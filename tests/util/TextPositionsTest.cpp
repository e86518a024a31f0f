#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/GbkText.h"
#include "util/TextPositions.h"

namespace {

using Kind = tarnel::detail::TextPositions::Kind;

struct Offsets {
    size_t engine;
    size_t byte;
    size_t character;
};

void ExpectOffsets(const std::string& engine, const std::string& caller, Kind kind, const std::vector<Offsets>& cases) {
    tarnel::detail::TextPositions positions(engine, caller, kind);
    for (const Offsets& c : cases) {
        size_t byte = 99;
        size_t character = 99;
        positions.Find(c.engine, byte, character);
        EXPECT_EQ(byte, c.byte) << caller << " at " << c.engine;
        EXPECT_EQ(character, c.character) << caller << " at " << c.engine;
    }
}

TEST(TextPositions, CountsTheCharactersOfTheCallersText) {
    const std::string gbk = "\xD6\xD0" "a\xB9\xFA";
    // An offset inside a character counts that character as passed.
    ExpectOffsets(gbk, gbk, Kind::Gbk, {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 3, 2}, {5, 5, 3}});
    // A GBK lead byte at the end, and bytes outside GBK, count alone.
    ExpectOffsets("\x80\xB9", "\x80\xB9", Kind::Gbk, {{1, 1, 1}, {2, 2, 2}});
    const std::string utf8 = "中a\xFF😀";
    ExpectOffsets(utf8, utf8, Kind::Utf8, {{0, 0, 0}, {3, 3, 1}, {4, 4, 2}, {5, 5, 3}, {9, 9, 4}});
}

// The engine's offsets in the GBK form of a UTF-8 line, stand-ins included.
TEST(TextPositions, MapsTheGbkFormBackToUtf8) {
    const std::string utf8 = "中a😀€\xFF国";
    tarnel::detail::GbkText codec;
    std::string gbk;
    codec.ToGbk(utf8, gbk);
    ASSERT_EQ(gbk.size(), 11u);
    ExpectOffsets(gbk, utf8, Kind::Utf8AsGbk,
                  {{0, 0, 0}, {2, 3, 1}, {3, 4, 2}, {5, 8, 3}, {7, 11, 4}, {9, 12, 5}, {11, 15, 6}});
    // Tag characters, which iconv alone would drop, are stand-ins too.
    const std::string tagged = "中\xF3\xA0\x80\x81国\xF3\xA0\x81\xBF";
    codec.ToGbk(tagged, gbk);
    ASSERT_EQ(gbk, "\xD6\xD0\xFF\xFF\xB9\xFA\xFF\xFF");
    ExpectOffsets(gbk, tagged, Kind::Utf8AsGbk, {{2, 3, 1}, {4, 7, 2}, {6, 10, 3}, {8, 14, 4}});
}

}  // namespace
