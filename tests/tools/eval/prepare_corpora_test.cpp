/*
 * Runs tools/prepare-corpora.sh on a miniature corpus tree and checks the files it derives. SetUp
 * lays out UTF-8 Chinese and English sources in a temporary directory, Prepare runs the script on
 * that tree with an output directory beside it, and Out reads one result. The tests follow the
 * text through conversion to GBK, narrowing of full-width characters, removal of tags and spaces,
 * and the dropping of lines GBK cannot hold. The script's stderr is kept in a file for its reports
 * and errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "EvalTestText.h"
#include "support/TempDir.h"

namespace tarnel::detail {
namespace {

namespace fs = std::filesystem;

// UTF-8 input and the GBK bytes expected of it.
#define NIAN_UTF8 "\xE5\xB9\xB4"
#define SHUO_UTF8 "\xE8\xAF\xB4"
#define HAO_UTF8 "\xE5\xA5\xBD"
#define WIDE_ONE_UTF8 "\xEF\xBC\x91"
#define WIDE_NINE_UTF8 "\xEF\xBC\x99"
#define WIDE_PERCENT_UTF8 "\xEF\xBC\x85"
#define WIDE_POINT_UTF8 "\xEF\xBC\x8E"
// Has no GBK code, so it makes its whole line unconvertible.
#define EMOJI_UTF8 "\xF0\x9F\x98\x80"
#define NIAN "\xC4\xEA"
#define SHUO "\xCB\xB5"
#define HAO "\xBA\xC3"
#define WIDE_ONE "\xA3\xB1"
#define WIDE_NINE "\xA3\xB9"
#define WIDE_PERCENT "\xA3\xA5"
#define WIDE_POINT "\xA3\xAE"

// Two CoNLL-U sentences with rows that are not plain words: 2-3 carries the surface form can't of
// words 2 and 3, and 3.1 is an empty node, whose go must not turn up as a second one in the
// outputs. SpaceAfter=No joins the full stop to go.
const char* const kConllu =
    "# sent_id = 1\n"
    "# text = I can't go.\n"
    "1\tI\tI\tPRON\tPRP\t_\t3\tnsubj\t_\t_\n"
    "2-3\tcan't\t_\t_\t_\t_\t_\t_\t_\t_\n"
    "2\tca\tcan\tAUX\tMD\t_\t4\taux\t_\t_\n"
    "3\tn't\tnot\tPART\tRB\t_\t4\tadvmod\t_\t_\n"
    "3.1\tgo\tgo\tVERB\tVB\t_\t_\t_\t_\t_\n"
    "4\tgo\tgo\tVERB\tVB\t_\t0\troot\t_\tSpaceAfter=No\n"
    "5\t.\t.\tPUNCT\t.\t_\t4\tpunct\t_\t_\n"
    "\n"
    "# sent_id = 2\n"
    "# text = Hi\n"
    "1\tHi\thi\tINTJ\tUH\t_\t0\troot\t_\t_\n";

class PrepareCorporaTest : public testing::Test {
protected:
    void SetUp() override {
        // Stops here when the temporary directory could not be made, before anything is written to
        // a relative path.
        ASSERT_FALSE(_dir.empty());
        const fs::path zh = _dir / "corpora/zh";
        const std::string pd = WIDE_ONE_UTF8 WIDE_NINE_UTF8 NIAN_UTF8 "/t " SHUO_UTF8 "/v " WIDE_ONE_UTF8
                                   WIDE_POINT_UTF8 WIDE_NINE_UTF8 WIDE_PERCENT_UTF8 "/m\n";
        WriteTestFile(zh / "pd1998/train.pos.utf8", pd);
        WriteTestFile(zh / "pd1998/dev.pos.utf8", pd);
        WriteTestFile(zh / "gsdsimp/train.pos.utf8", HAO_UTF8 "/JJ\n");
        // Only the first line holds the emoji, so one of the two lines is dropped.
        WriteTestFile(zh / "gsdsimp/dev.pos.utf8", HAO_UTF8 "/JJ " EMOJI_UTF8 "/SFN\n" SHUO_UTF8 "/VV\n");
        WriteTestFile(zh / "nlpcc2016-weibo/train.seg.utf8", HAO_UTF8 "\n");
        WriteTestFile(zh / "nlpcc2016-weibo/dev.seg.utf8", HAO_UTF8 " " SHUO_UTF8 "\n");
        for (const char* english : {"ewt", "gum"}) {
            const fs::path en = _dir / "corpora/en" / english;
            WriteTestFile(en / "train.pos.txt", "Hi/UH\n");
            WriteTestFile(en / "dev.pos.txt", "I/PRP ca/MD n't/RB go/VB ./.\nHi/UH\n");
            WriteTestFile(en / "dev.conllu", kConllu);
        }
    }
    int Prepare() {
        // Nothing here creates out, so the script has to. The quotes keep a path with spaces in
        // one word.
        const std::string command = "'" TARNEL_SOURCE_DIR "/tools/prepare-corpora.sh' '" + (_dir / "corpora").string() +
                                    "' '" + (_dir / "out").string() + "' 2>'" + (_dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Out(const std::string& name) const { return ReadTestFile(_dir / "out" / name); }

    tarnel::detail::TempDir _temp{"tarnel-prepare"};
    // Initialised from _temp, which is therefore declared above it.
    const fs::path _dir = _temp.Path();
};

TEST_F(PrepareCorporaTest, WritesGbkHalfWidthAndEnglishFiles) {
    ASSERT_EQ(Prepare(), 0) << ReadTestFile(_dir / "stderr.txt");
    // The pd files are recoded but keep their full-width digits and signs.
    EXPECT_EQ(Out("pd-dev.pos"), WIDE_ONE WIDE_NINE NIAN "/t " SHUO "/v " WIDE_ONE WIDE_POINT WIDE_NINE WIDE_PERCENT
                                 "/m\n");
    EXPECT_EQ(Out("pd-dev.seg"), WIDE_ONE WIDE_NINE NIAN " " SHUO " " WIDE_ONE WIDE_POINT WIDE_NINE WIDE_PERCENT "\n");
    // Raw text is the segmented line with its spaces gone.
    EXPECT_EQ(Out("pd-dev.raw"), WIDE_ONE WIDE_NINE NIAN SHUO WIDE_ONE WIDE_POINT WIDE_NINE WIDE_PERCENT "\n");
    // The pdhalf files hold the same text with １９ narrowed to 19 and １．９％ to 1.9%, while 年 and 说
    // stay as they are.
    EXPECT_EQ(Out("pdhalf-train.pos"), "19" NIAN "/t " SHUO "/v 1.9%/m\n");
    EXPECT_EQ(Out("pdhalf-dev.seg"), "19" NIAN " " SHUO " 1.9%\n");
    // The line with a character GBK lacks is dropped from both forms.
    EXPECT_EQ(Out("gsd-dev.pos"), SHUO "/VV\n");
    EXPECT_EQ(Out("gsd-dev.seg"), SHUO "\n");
    EXPECT_EQ(Out("weibo-dev.seg"), HAO " " SHUO "\n");
    EXPECT_EQ(Out("weibo-dev.raw"), HAO SHUO "\n");
    EXPECT_EQ(Out("ewt-train.pos"), "Hi/UH\n");
    // English raw text keeps its natural spacing, with can't and go. joined, unlike the tokens
    // checked next.
    EXPECT_EQ(Out("gum-dev.raw"), "I can't go.\nHi\n");
    EXPECT_EQ(Out("gum-dev.tok"), "I ca n't go .\nHi\n");
    const std::string report = ReadTestFile(_dir / "stderr.txt");
    // The line count includes the dropped line.
    EXPECT_NE(report.find("gsd-dev.pos: 2 lines, 1 dropped (not GBK)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("pd-train.pos: 1 lines, 0 dropped (not GBK)\n"), std::string::npos) << report;
}

TEST_F(PrepareCorporaTest, MissingCorpusFails) {
    // SetUp made the tree complete, so this one file is the sole cause of the failure.
    fs::remove(_dir / "corpora/zh/gsdsimp/dev.pos.utf8");
    EXPECT_EQ(Prepare(), 1);
    EXPECT_NE(ReadTestFile(_dir / "stderr.txt").find("Cannot read " + (_dir / "corpora/zh/gsdsimp/dev.pos.utf8").string()),
              std::string::npos);
}

}  // namespace
}  // namespace tarnel::detail
