/*
 * Pins down which characters line trimming removes, and how the opening bytes of a file decide
 * whether it counts as a binary model.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "model/Common.h"
#include "util/StrFun.h"

namespace tarnel::detail {
namespace {

// A form feed and the byte \xA1 are not among the blanks, so "\fa\f" comes back whole. Blanks
// inside the text stay too.
TEST(TrimLine, StripsOnlyTheFourBlanksAtBothEnds) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {" \t\r\n \n", ""},
        {"  a b \r\n", "a b"},
        {"\fa\f", "\fa\f"},
        {"\t\xA1\xA1x\xA1\xA1 ", "\xA1\xA1x\xA1\xA1"},
    };
    for (const auto& c : cases) {
        std::string line = c.in;
        TrimLine(line);
        EXPECT_EQ(line, c.out) << "input: " << c.in;
    }
}

TEST(Common, HeaderLengthMatchesMarker) {
    EXPECT_EQ(kModelHeader, "#bin,model");
    EXPECT_EQ(kHeaderLength, 10);
}

TEST(IsBinaryModelFile, DecidesByTheFirstTenBytes) {
    Testing::TempDir dir;
    const struct {
        const char* bytes;
        bool binary;
    } cases[] = {
        {"#bin,model", true},       {"#bin,model\nline two of a text model\n", true}, {"#bin,mode", false}, {"", false},
        {"text model\n2\n", false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("model");
        Testing::WriteFile(path, c.bytes);
        // Starts false, so the true expected below has to come from the call; a readable file
        // counts as opened even when it is empty or not binary.
        bool opened = false;
        EXPECT_EQ(IsBinaryModelFile(path, opened), c.binary) << c.bytes;
        EXPECT_TRUE(opened);
    }
    // Starts true, so the call must clear it for a file that does not exist.
    bool opened = true;
    EXPECT_FALSE(IsBinaryModelFile(dir.File("missing"), opened));
    EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace tarnel::detail
