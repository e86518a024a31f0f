#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/TextPieces.h"

namespace {

// The pieces as "begin-end " pairs.
std::string PiecesOf(const std::string& text, size_t most) {
    std::vector<std::pair<size_t, size_t>> pieces;
    tarnel::detail::CutIntoPieces(text, most, pieces);
    std::string out;
    for (const std::pair<size_t, size_t>& piece : pieces) {
        out += std::to_string(piece.first) + "-" + std::to_string(piece.second) + " ";
    }
    return out;
}

// A cut falls at a line break, else after white space or a sentence mark,
// else before a character: never inside a UTF-8 sequence.
TEST(TextPieces, CutsAtBreaksThenMarksThenCharacters) {
    const struct {
        std::string text;
        size_t most;
        const char* pieces;
    } cases[] = {
        {"ab\ncd\r\n\nef", 100, "0-2 3-5 8-10 "},
        {"hello world again", 8, "0-6 6-12 12-17 "},
        {"中国人民", 7, "0-6 6-12 "},
        {"中。国人", 7, "0-6 6-12 "},
        {"", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PiecesOf(c.text, c.most), c.pieces) << c.text;
}

}  // namespace
