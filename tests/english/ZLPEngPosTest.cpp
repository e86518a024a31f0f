/*
 * Tests tokenizing and tagging through the ZLPEngPos facade, whose failures show as a false result
 * and as text on standard error. Each test fills the data directory, initializes a facade with or
 * without the tagging model, and then calls its file or sentence operations. The fixture's
 * Initialize keeps the error text in messages, and RunFile keeps the standard output in progress
 * and returns the output file. Paths are relative, such as data/abbtitle and in.txt, so the tests
 * depend on the current directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ZLPEngPos.h"
#include "english/EngTestData.h"
#include "model/MeModel.h"

using Tarnel::ZLPEngPos;

namespace {

// The second row of # signs follows the sentence on the same line, with no newline between them.
// The tests compare the text in full, so it has to match to the byte.
const std::string kNotReady =
    "####################################\n"
    "The PosTagger has not been initialized.####################################\n";

// Adds no separator, so the caller puts it into text: Repeat("a\n", 3) makes three lines. Zero
// times gives an empty string.
std::string Repeat(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

// Adds 1 for each newline and 0 for other characters; a last line without a newline is not
// counted.
size_t LineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class ZLPEngPosTest : public ::testing::Test {
protected:
    // The facade belongs to the test and comes in by reference, so a test can initialize the same
    // one twice. Messages are replaced at each call.
    bool Initialize(ZLPEngPos& facade, bool loadPos) {
        testing::internal::CaptureStderr();
        const bool ready = facade.Initialize(loadPos);
        messages = testing::internal::GetCapturedStderr();
        return ready;
    }

    // Runs "tok" (tag false) or "tokpos" (tag true) on input; returns the output file.
    std::string RunFile(ZLPEngPos& facade, bool tag, const std::string& input, bool* result = nullptr) {
        EngTest::WriteFile("in.txt", input);
        std::string in = "in.txt";
        std::string out = "out.txt";
        // Standard error is left uncaptured here, so tests that expect an error text call the
        // facade directly and capture it themselves.
        testing::internal::CaptureStdout();
        const bool ok = tag ? facade.EngTagFile(in, out, false) : facade.EngTokenFile(in, out);
        progress = testing::internal::GetCapturedStdout();
        if (result != nullptr) *result = ok;
        return EngTest::ReadFile("out.txt");
    }

    // A member of the fixture, so it exists before the test body makes a facade and is destroyed
    // after that facade is gone.
    EngTest::WorkDir dir;
    std::string messages;
    std::string progress;
};

TEST_F(ZLPEngPosTest, TokenizingNeedsOnlyAbbtitle) {
    dir.WriteData("abbtitle", EngTest::AbbtitleText());
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, false));
    EXPECT_EQ("", messages);
    bool ok = false;
    EXPECT_EQ("I ca n't go .\n\nMr. Smith left .\n", RunFile(facade, false, "I can't go.\n  \nMr. Smith left.", &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ("Processing:\n\n3 sentences in total.\n", progress);

    std::string in = "in.txt";
    std::string out = "tagged.txt";
    testing::internal::CaptureStderr();
    // The facade was initialized without the tagging model, so tagging must refuse: it returns
    // false, prints the notice and creates no output file.
    EXPECT_FALSE(facade.EngTagFile(in, out, false));
    EXPECT_EQ(kNotReady, testing::internal::GetCapturedStderr());
    EXPECT_FALSE(std::filesystem::exists("tagged.txt"));

    std::string line = "She's here.";
    // A refused call must leave the output as it was. This differs from a successful call on a
    // blank line, which empties it.
    std::string tagged = "unchanged";
    testing::internal::CaptureStderr();
    facade.EngTagSentence(line, tagged, false);
    EXPECT_EQ(kNotReady, testing::internal::GetCapturedStderr());
    EXPECT_EQ("unchanged", tagged);

    // Initializing the same facade again, now with tagging, fails because the model file is absent
    // from data.
    EXPECT_FALSE(Initialize(facade, true));
    EXPECT_NE(std::string::npos, messages.find("data/binaryEngPosModel")) << messages;
}

TEST_F(ZLPEngPosTest, MissingAbbtitleFailsBothTasks) {
    dir.WriteAllData();
    std::filesystem::remove("data/abbtitle");
    for (bool loadPos : {false, true}) {
        // A new facade for each round, so the second result cannot depend on the state left by the
        // first failure.
        ZLPEngPos facade;
        EXPECT_FALSE(Initialize(facade, loadPos));
        EXPECT_EQ("Open data/abbtitle error!\nTokenizer Initialize Failed!\n", messages);
    }
}

TEST_F(ZLPEngPosTest, BrokenAbbtitleFailsInitialize) {
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"", "data/abbtitle: a count line holds no number\n"},
        {"1\n`\nmany\nMr\n", "data/abbtitle: a count line holds no number\n"},
        {"2\n`\n", "data/abbtitle: the file ends before its announced entries\n"},
        {"0\n3\nMr\n", "data/abbtitle: the file ends before its announced entries\n"},
    };
    for (const auto& c : cases) {
        dir.WriteData("abbtitle", c.content);
        ZLPEngPos facade;
        EXPECT_FALSE(Initialize(facade, false)) << c.content;
        // Two char pointers cannot be added, so the first part is made a std::string.
        EXPECT_EQ(std::string(c.message) + "Tokenizer Initialize Failed!\n", messages);
    }
}

TEST_F(ZLPEngPosTest, SentenceOperations) {
    dir.WriteAllData();
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, true)) << messages;
    const struct {
        const char* input;
        const char* tokens;
        const char* tagged;
    } cases[] = {
        {"  She's here. \r", "She 's here .", "She/PRP 's/VB here/RB ./. "},
        {" \t ", "", ""},
    };
    for (const auto& c : cases) {
        std::string line = c.input;
        std::string output = "stale";
        facade.EngTokenSentence(line, output);
        EXPECT_EQ(c.tokens, output);
        // Both strings are set again, so tagging starts from the raw line and not from anything
        // the tokenizing call left in them.
        line = c.input;
        output = "stale";
        facade.EngTagSentence(line, output, false);
        EXPECT_EQ(c.tagged, output);
    }
}

TEST_F(ZLPEngPosTest, FileOperationsReportLostFiles) {
    dir.WriteAllData();
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, true)) << messages;
    EngTest::WriteFile("in.txt", "a\n");
    for (bool tag : {false, true}) {
        std::string missing = "missing.txt";
        std::string out = "out.txt";
        testing::internal::CaptureStderr();
        // Standard output is captured as well, to show that no "Processing:" heading is printed
        // before the input has been opened.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(tag ? facade.EngTagFile(missing, out, false) : facade.EngTokenFile(missing, out));
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ("Open missing.txt error!\n", testing::internal::GetCapturedStderr());
        // The output must not be created when the input is missing. No earlier step writes
        // out.txt, so its absence says this for both operations.
        EXPECT_FALSE(std::filesystem::exists("out.txt"));

        std::string in = "in.txt";
        // Only the output path is at fault here, since in.txt was written above; the message must
        // name that path.
        std::string unwritable = "no/such/dir/out.txt";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(tag ? facade.EngTagFile(in, unwritable, false) : facade.EngTokenFile(in, unwritable));
        EXPECT_EQ("Cannot write no/such/dir/out.txt\n", testing::internal::GetCapturedStderr());
    }
}

TEST_F(ZLPEngPosTest, ReportsProgress) {
    dir.WriteAllData();
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, true)) << messages;
    // Progress counts full steps of 1000 lines for tokenizing and 100 for tagging: 1 line gives no
    // dot, 250 tagged lines give two. After 50 dots the row ends with a tab and the count, and the
    // total follows after an empty line.
    const struct {
        bool tag;
        size_t lines;
        std::string expected;
    } cases[] = {
        {false, 1, "Processing:\n\n1 sentences in total.\n"},
        {false, 2999, "Processing:\n..\n2999 sentences in total.\n"},
        {false, 50000, "Processing:\n" + Repeat(".", 50) + "\t50000 sentence\n\n50000 sentences in total.\n"},
        {true, 250, "Processing:\n..\n250 sentences in total.\n"},
        {true, 5000, "Processing:\n" + Repeat(".", 50) + "\t5000 sentence\n\n5000 sentences in total.\n"},
    };
    for (const auto& c : cases) {
        const std::string output = RunFile(facade, c.tag, Repeat("a\n", c.lines));
        EXPECT_EQ(c.expected, progress) << c.lines << " lines";
        // The line "a" holds a token, so tagging drops none and both operations return as many
        // lines as they got.
        EXPECT_EQ(c.lines, LineCount(output));
    }
}

TEST_F(ZLPEngPosTest, TextAndBinaryModelsTagAlike) {
    dir.WriteAllData();
    const std::string input = "She's here.\nodd run, bad.\nMr. Smith's dog ran.\n";
    std::string textOutput;
    {
        // The inner scope destroys this facade before the model file is moved, and the second run
        // uses a new one that has to load the converted file.
        ZLPEngPos facade;
        ASSERT_TRUE(Initialize(facade, true)) << messages;
        textOutput = RunFile(facade, true, input);
    }
    std::string textPath = "data/text-model";
    std::string binaryPath = "data/binaryEngPosModel";
    std::filesystem::rename(binaryPath, textPath);
    Tarnel::MeModel converter;
    // A failed conversion stops the test here, as no model would be left under the name that
    // Initialize reads.
    ASSERT_TRUE(converter.ConvertToBinaryModel(textPath, binaryPath));
    ASSERT_EQ("#bin,model", EngTest::ReadFile(binaryPath).substr(0, 10));
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, true)) << messages;
    EXPECT_EQ(textOutput, RunFile(facade, true, input));
    // Makes sure that the equal outputs are three tagged lines and not two empty files.
    EXPECT_EQ(3u, LineCount(textOutput));
}

TEST_F(ZLPEngPosTest, OddInputNeverBreaksTheLoops) {
    dir.WriteAllData();
    ZLPEngPos facade;
    ASSERT_TRUE(Initialize(facade, true)) << messages;
    const std::string hugeWord(1 << 20, 'x');
    // The lengths given to the first two rows keep their NUL bytes in the string. The order
    // matters: the checks below rely on the first four rows and on the total of nine.
    const std::string lines[] = {
        std::string("a\0b c", 5),
        std::string("\0", 1),
        "\x80\xff\xfe ''",
        "\v\f",
        Repeat("(", 1 << 20),
        Repeat("ab ", 1 << 18),
        hugeWord,
        Repeat("'", 1000),
        "``` ```",
    };
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    bool ok = false;
    const std::string tokens = RunFile(facade, false, input, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(9u, LineCount(tokens));
    // Through the facade a line ends at its first NUL: "a\0b c" gives just "a", and the line
    // starting with NUL gives an empty one.
    EXPECT_EQ(0u, tokens.find("a\n\n\x80\xff\xfe '  '\n\n( ( ("));

    std::string tagInput;
    // The first four rows, the huge word and the 2000 short words make six lines. Two of them have
    // no tokens and are left out of tagged output, which leaves four.
    for (size_t i = 0; i < 4; ++i) tagInput += lines[i] + "\n";
    tagInput += hugeWord + "\n" + Repeat("ab ", 2000) + "\n";
    const std::string tagged = RunFile(facade, true, tagInput, &ok);
    EXPECT_TRUE(ok);
    // The NUL line and the line of vertical tab and form feed hold no token.
    EXPECT_EQ(4u, LineCount(tagged));
    // Only the token and the slash are compared, so the test does not depend on the tag that the
    // model picks.
    EXPECT_EQ(0u, tagged.find("a/"));
}

}  // namespace
