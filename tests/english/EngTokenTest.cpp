/*
 * Tests EngToken on whole sentences, on the byte spans of one line and on the splitting of single
 * words. The fixture writes the abbtitle data and builds a tokenizer from its path, and table rows
 * then pair an input with the text expected of it. The span tests work on offsets and cut the text
 * out of the original line themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "english/EngTestData.h"
#include "english/EngToken.h"
#include "support/EngineLines.h"

using tarnel::detail::EngToken;

namespace {

struct TokenCase {
    const char* input;
    const char* expected;
};

class EngTokenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.WriteData("abbtitle", EngTest::AbbtitleText());
        // The data file is written before the tokenizer gets its path. Data() and the name are
        // joined without a separator, so Data() has to end in one.
        tokenizer.reset(new EngToken(dir.Data() + "abbtitle"));
    }

    std::string Tokenize(const std::string& input) { return EngineLines::Tok(*tokenizer, input); }

    EngTest::DataDir dir;
    std::unique_ptr<const EngToken> tokenizer;
};

TEST_F(EngTokenTest, TokenizesSentences) {
    // A period that ends the line is cut off even from "Mr.", which keeps it before "Smith";
    // "Zurich." loses its period in mid-line too.
    const TokenCase cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"I can't go.", "I ca n't go ."},
        {"Mr. Smith left.", "Mr. Smith left ."},
        {"Paris. Z. Zurich. etc. end", "Paris. Z. Zurich . etc . end"},
        {"He came from the U.S.", "He came from the U.S ."},
        {"Mr.", "Mr ."},
        {"``Hi'' she said", "`` Hi '' she said"},
        {"a `Tis b`", "a `Tis b `"},
        {"you'll we're I've John's I'm he'd don't", "you 'll we 're I 've John 's I 'm he 'd do n't"},
        {"wanna, cannot", "wan na , can not"},
        {"dogs' 'hello 'quoted'", "dogs ' ' hello ' quoted '"},
        {"say '' now", "say '  ' now"},
        {"' rock'n'roll ok't", "' rock'n'roll ok 't"},
        {"(see \"this\")", "( see \" this \" )"},
        {"so ... what ...", "so ... what ..."},
        {"a , b . c,", "a , b . c ,"},
        {"\xd6\xd0\xb9\xfa ok", "\xd6\xd0\xb9\xfa ok"},
        {"\xb0`x", "\xb0 `x"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(c.expected, Tokenize(c.input)) << "input: " << c.input;
}

// Offsets are into the line as given; splits of one token share its bytes.
TEST_F(EngTokenTest, SpansAreOffsetsIntoTheLine) {
    // "can't." fills bytes 4 to 10 and gives 4-6 (ca), 6-9 (n't) and 9-10 (the period). Ends are
    // exclusive, and the outer whitespace belongs to no span.
    const std::string input = "  a can't. \r\n";
    std::vector<tarnel::detail::Span> tokens;
    tokenizer->TokenSpans(input, tokens);
    std::string offsets;
    for (const tarnel::detail::Span& token : tokens) {
        offsets += std::to_string(token.begin) + "-" + std::to_string(token.end) + " ";
    }
    EXPECT_EQ(offsets, "2-3 4-6 6-9 9-10 ");
}

TEST_F(EngTokenTest, SplitContractionsSplitsOneToken) {
    const TokenCase cases[] = {
        {"", ""},           {"'", "'"},          {"''", "'  '"},        {"can't", "ca n't"},
        {"n't", " n't"},    {"it'll", "it 'll"}, {"word''", "word ''"}, {"'a'b'", "' a'b '"},
        {"o'clock", "o'clock"},
    };
    for (const TokenCase& c : cases) {
        // The word inside a line, so that the pieces' offsets are tested too.
        const std::string line = std::string("x ") + c.input + " y";
        std::vector<tarnel::detail::Span> pieces;
        // The word starts at 2, after "x ", and ends two bytes before the end of the line: "can't"
        // makes a line of 9 bytes and the range 2 to 7.
        tokenizer->SplitContractions(line, 2, line.size() - 2, pieces);
        std::string joined;
        for (const tarnel::detail::Span& piece : pieces) {
            // The separator goes before each piece but the first, so empty pieces show: "''" has
            // one in the middle and gives two spaces, and "n't" starts with one and gives a
            // leading space.
            if (&piece != &pieces.front()) joined += ' ';
            joined.append(line, piece.begin, piece.end - piece.begin);
        }
        EXPECT_EQ(c.expected, joined) << "word: " << c.input;
    }
}

}  // namespace
