// A broken data file must stop initialization with a message naming the
// file, then "Initialize error" and exit status 255, never a crash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "robust/TinyModels.h"
#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace tarnel::detail {
namespace {

// The ten bytes that open the binary models. A case that starts with them goes to the binary
// reader and fails on the fields after them, while one without them is read as text.
const std::string kMarker = "#bin,model";

// Four little-endian bytes, the form of every count, length and index in the binary files.
std::string I32(int32_t value) { return TinyModels::Int32Bytes(value); }

// The intact file, used as raw material for the truncated cases.
std::string Binary(const std::string& name) { return TinyModels::FileBytes(name, TinyModels::Form::Binary); }

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

struct MalformedCase {
    const char* what;
    // Must be a task that reads the broken file; otherwise the run would succeed and the case
    // would fail.
    const char* task;
    // Name inside data/, used both to place the bytes and to look for the file in the error
    // message.
    const char* file;
    std::string bytes;
    // The fixed texts of a few ARPA and order errors name no file.
    bool namesFile;
};

// Each case breaks one field and keeps those before it valid, so that reading gets as far as that
// field. For the missing tag: one feature "f", one tag "t", one parameter of "f" with tag 7 where
// only 0 exists, a total of 1, and eight zero bytes for its weight. The ten bytes kept of
// binarySource are a section count (4), a key length (4) and a two-byte key, so the cut falls just
// before that key's code.
const std::vector<MalformedCase>& Cases() {
    static const std::vector<MalformedCase> cases = {
        {"truncated binary segmentation model", "seg", "binarySegModel", FirstHalf(Binary("binarySegModel")), true},
        {"truncated binary POS model", "pos", "binaryPosModel", FirstHalf(Binary("binaryPosModel")), true},
        {"truncated binary English model", "tokpos", "binaryEngPosModel", FirstHalf(Binary("binaryEngPosModel")),
         true},
        {"absurd feature count", "seg", "binarySegModel", kMarker + I32(0x7FFFFFFF) + I32(1), true},
        {"absurd tag count", "seg", "binarySegModel", kMarker + I32(0) + I32(0x7FFFFFFF), true},
        {"negative feature count", "seg", "binarySegModel", kMarker + I32(-5), true},
        {"feature name far too long", "seg", "binarySegModel",
         kMarker + I32(1) + I32(1000000) + std::string(1000, 'x'), true},
        {"absurd parameter count", "segpos", "binaryPosModel",
         kMarker + I32(1) + I32(1) + "f" + I32(1) + I32(1) + "t" + I32(0x7FFFFFFF) + I32(0), true},
        {"parameter naming a missing tag", "segpos", "binaryPosModel",
         kMarker + I32(1) + I32(1) + "f" + I32(1) + I32(1) + "t" + I32(1) + I32(7) + I32(1) + std::string(8, '\0'),
         true},
        {"text model ending early", "seg", "binarySegModel", "title\n3\nfeature\n", true},
        {"text model with a negative count", "seg", "binarySegModel", "title\n-3\n", true},
        {"truncated binary LM", "seg", "binarySegLM", FirstHalf(Binary("binarySegLM")), true},
        {"absurd vocabulary count", "seg", "binarySegLM", kMarker + I32(0x7FFFFFFF) + I32(1) + "a", true},
        {"vocabulary word far too long", "seg", "binarySegLM", kMarker + I32(1) + I32(5000) + std::string(5000, 'w'),
         true},
        {"absurd n-gram count", "seg", "binarySegLM", kMarker + I32(0) + I32(1) + I32(0x7FFFFFFF), true},
        {"LM order out of range", "seg", "binarySegLM", kMarker + I32(0) + I32(10), false},
        {"ARPA line with a bad probability", "seg", "binarySegLM", "\\data\\\nngram 1=1\n\\1-grams:\nx <s>\n", false},
        {"truncated binarySource", "seg", "binarySource", Binary("binarySource").substr(0, 10), true},
        {"binarySource key longer than 256 bytes", "seg", "binarySource", I32(1) + I32(300) + std::string(300, 'k'),
         true},
        {"Dict count line without a number", "segpos", "Dict", "many\n", true},
        {"Dict word count line without a number", "pos", "Dict", "0\nwords\n", true},
        {"Dict shorter than its count", "segpos", "Dict", "0\n1000000\n\xCE\xD2 1 r\n", true},
        {"EngDict count line without a number", "tokpos", "EngDict", "lots\nthe 1 DT\n", true},
        {"abbtitle count line without a number", "tok", "abbtitle", "separators\n`\n", true},
        {"abbtitle abbreviation count without a number", "tokpos", "abbtitle", "1\n`\nsome\nMr\n", true},
        {"abbtitle shorter than its count", "tok", "abbtitle", "2000000000\n`\n", true},
        {"lexicon cut after its tags", "seg", "Lexicon", std::string("tarnel-lexicon 1\n") + I32(0) + I32(5), true},
        {"not a lexicon", "seg", "Lexicon", "word 1 n\n", true},
    };
    return cases;
}

TEST(MalformedModelTest, EveryBrokenFileFailsInitializationCleanly) {
    for (const MalformedCase& malformed : Cases()) {
        SCOPED_TRACE(malformed.what);
        // A new directory for each case, so a file broken by one case cannot make the next one
        // fail.
        TempDir dir("tarnel-malformed");
        TinyModels::WriteAll(dir.File("data"), TinyModels::Form::Binary);
        // Written after the full set, so this is the only bad file. Lexicon is not in that set;
        // there the write adds a file instead of replacing one.
        TinyModels::WriteFile(dir.File("data/") + malformed.file, malformed.bytes);
        // Holds a Chinese character and an English word, which gives the tasks of either language
        // something to work on.
        TinyModels::WriteFile(dir.File("in.txt"), "\xCE\xD2 go\n");
        const ProcessResult run = RunTarnel(dir.Path(), {"-i", "in.txt", "-o", "out.txt", "-t", malformed.task});
        EXPECT_EQ(255, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("Initialize error\n")) << run.err;
        if (malformed.namesFile) {
            EXPECT_NE(std::string::npos, run.err.find(std::string("data/") + malformed.file)) << run.err;
        }
        // A successful run prints this text, so its absence shows that the task did not go through
        // after the error.
        EXPECT_EQ(std::string::npos, run.out.find("It takes"));
    }
}

}  // namespace
}  // namespace tarnel::detail
