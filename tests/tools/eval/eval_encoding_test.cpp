#include <gtest/gtest.h>
#include <iconv.h>

#include <sstream>
#include <string>
#include <vector>

#include "EvalCommand.h"
#include "EvalTestText.h"
#include "support/GbkOf.h"
#include "tarnel/tarnel.h"

namespace tarnel::detail {
namespace {

// Every GBK character whose UTF-8 form holds the bytes A1 A1, which are the
// GBK ideographic space: found by converting every GBK two-byte code.
std::vector<std::string> CharactersHoldingA1A1() {
    iconv_t toUtf8 = iconv_open("UTF-8", "GBK");
    std::vector<std::string> found;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            char gbk[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char utf8[8];
            char* in = gbk;
            char* out = utf8;
            size_t inLeft = 2;
            size_t outLeft = sizeof(utf8);
            if (trail == 0x7F || iconv(toUtf8, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) continue;
            const std::string character(utf8, static_cast<size_t>(out - utf8));
            if (character.find("\xA1\xA1") != std::string::npos) found.push_back(character);
        }
    }
    iconv_close(toUtf8);
    return found;
}

// Puts character in place of every X.
std::string With(const std::string& pattern, const std::string& character) {
    std::string text;
    for (const char c : pattern) {
        text += c == 'X' ? character : std::string(1, c);
    }
    return text;
}

struct EncodingCase {
    const char* task;
    const char* gold;
    const char* system;
    const char* figures;
};

// X stands for each character that holds A1 A1; "a" and 丁 move it to an
// odd or an even byte; 　 is the ideographic space.
const EncodingCase kCases[] = {
    {"seg", "他 丁X 高 说\n", "他 丁 X高 说\n", "seg_precision 0.5000\nseg_recall 0.5000\nseg_f1 0.5000\n"},
    {"seg", "X X\naX 平X\n", "XX\na X平X\n", "seg_precision 0.0000\nseg_recall 0.0000\nseg_f1 0.0000\n"},
    {"seg", "aX X aaX\n", "aX X aaX \n", "seg_precision 1.0000\nseg_recall 1.0000\nseg_f1 1.0000\n"},
    {"seg", "平X　X\n丁X　　高\n", "平X X\n丁 X 高\n", "seg_precision 0.6000\nseg_recall 0.7500\nseg_f1 0.6667\n"},
    {"segpos", "平X　均X/a 他/r\n", "平X/a 均X/a 他/n\n", "segpos_precision 0.6667\nsegpos_recall 0.6667\nsegpos_f1 0.6667\n"},
    {"pos", "aX/n 平X/a\n", "aX/n 平X/n\n", "pos_accuracy 0.5000\n"},
};

TEST(EvalEncodingTest, FindsEveryCharacterHoldingA1A1) {
    // U+5861 ... U+9861 (E5-E9 A1 A1) in the order of their GBK codes.
    const std::vector<std::string> expected{"塡", "硡", "衡", "桡", "顡"};
    EXPECT_EQ(CharactersHoldingA1A1(), expected);
}

TEST(EvalEncodingTest, UnicodeAndGbkFilesScoreAlike) {
    for (const std::string& character : CharactersHoldingA1A1()) {
        for (const EncodingCase& c : kCases) {
            const std::string gold = With(c.gold, character);
            const std::string system = With(c.system, character);
            const Result utf8 = RunEval({c.task, "--gold", WriteEvalFile("gold.utf8", gold), "--sys",
                                       WriteEvalFile("sys.utf8", system)});
            EXPECT_EQ(utf8.status, EvalCommand::kOk) << gold << utf8.err;
            EXPECT_EQ(utf8.out, c.figures) << gold;
            EXPECT_EQ(utf8.err, "Encoding: UTF-8 (both files are)\n");
            const Result gbk = RunEval({c.task, "--gold", WriteEvalFile("gold.gbk", GbkOf(gold)), "--sys",
                                      WriteEvalFile("sys.gbk", GbkOf(system))});
            EXPECT_EQ(gbk.status, EvalCommand::kOk) << gold << gbk.err;
            EXPECT_EQ(gbk.out, c.figures) << gold;
        }
    }
}

// One file of everything: Chinese with and without full-width spaces, ASCII
// and English lines, with the out-of-vocabulary figures of a training file.
TEST(EvalEncodingTest, MixedFilesScoreAlikeInBothEncodings) {
    const std::string gold = "他 丁衡 高 说\n平衡　均衡 权衡 抗衡\nI ca n't go .\n\n2024 年 ，衡阳 a 桡\n";
    const std::string system = "他 丁 衡高 说\n平衡 均衡 权衡抗衡\nI can't go .\n\n2024 年 ， 衡阳 a桡\n";
    const std::string train = "平衡 丁　高 他\n";
    const std::string figures =
        "seg_precision 0.5625\nseg_recall 0.5000\nseg_f1 0.5294\noov_recall 0.4667\noov_words 15\n";
    const Result utf8 = RunEval({"seg", "--gold", WriteEvalFile("gold.utf8", gold), "--sys",
                               WriteEvalFile("sys.utf8", system), "--train-words", WriteEvalFile("train.utf8", train)});
    EXPECT_EQ(utf8.status, EvalCommand::kOk) << utf8.err;
    EXPECT_EQ(utf8.out, figures);
    const std::string gbkGold = WriteEvalFile("gold.gbk", GbkOf(gold));
    const Result gbk = RunEval({"seg", "--gold", gbkGold, "--sys", WriteEvalFile("sys.gbk", GbkOf(system)),
                              "--train-words", WriteEvalFile("train.gbk", GbkOf(train))});
    EXPECT_EQ(gbk.status, EvalCommand::kOk) << gbk.err;
    EXPECT_EQ(gbk.out, figures);
    EXPECT_EQ(gbk.err, "Encoding: GBK (" + gbkGold + " is not UTF-8)\n");
}

// tarnel's own output scored against People's Daily text, in UTF-8 and in
// GBK. The gold keeps the name 丁衡高 whole where tarnel gives 丁 衡高: in UTF-8
// a byte-pair split would take the A1 A1 of 丁衡 for a space and refuse the line.
TEST(EvalEncodingTest, ScoresTheShippedSegmenterInBothEncodings) {
    const std::string gold =
        "丁衡高 、 千 奋勇 （ 蒙古族 ） 、 马 思忠 （ 回族 ）\n要 在 平衡 中 求 发展 ， 均衡 地 权衡 利弊\n";
    const std::shared_ptr<const ModelSet> models = ModelSet::Load(TARNEL_SOURCE_DIR "/data/", ModelParts::Chinese(false));
    Analyzer utf8(models, Encoding::Utf8);
    Analyzer gbk(models, Encoding::Gbk);
    std::string utf8Output;
    std::string gbkOutput;
    std::istringstream lines(gold);
    for (std::string line; std::getline(lines, line);) {
        std::string text;
        for (const char c : line) {
            if (c != ' ') text += c;
        }
        utf8Output += utf8.Line(Task::Seg, text) + "\n";
        gbkOutput += gbk.Line(Task::Seg, GbkOf(text)) + "\n";
    }
    EXPECT_EQ(gbkOutput, GbkOf(utf8Output));
    const Result fromUtf8 =
        RunEval({"seg", "--gold", WriteEvalFile("gold.utf8", gold), "--sys", WriteEvalFile("sys.utf8", utf8Output)});
    EXPECT_EQ(fromUtf8.status, EvalCommand::kOk) << fromUtf8.err;
    EXPECT_NE(fromUtf8.out, "");
    const Result fromGbk = RunEval(
        {"seg", "--gold", WriteEvalFile("gold.gbk", GbkOf(gold)), "--sys", WriteEvalFile("sys.gbk", gbkOutput)});
    EXPECT_EQ(fromGbk.status, EvalCommand::kOk) << fromGbk.err;
    EXPECT_EQ(fromGbk.out, fromUtf8.out);
}

TEST(EvalEncodingTest, OptionChoosesTheEncoding) {
    const std::string gold = WriteEvalFile("gold", "他 丁衡 高 说\n");
    const std::string system = WriteEvalFile("sys", "他 丁 衡高 说\n");
    const Result utf8 = RunEval({"seg", "-e", "utf8", "--gold", gold, "--sys", system});
    EXPECT_EQ(utf8.status, EvalCommand::kOk);
    EXPECT_EQ(utf8.err, "Encoding: UTF-8 (-e utf8)\n");
    // Read as GBK, the UTF-8 bytes pair up otherwise, and the texts part.
    const Result gbk = RunEval({"seg", "--gold", gold, "--sys", system, "-e", "gbk"});
    EXPECT_EQ(gbk.status, EvalCommand::kFailed);
    EXPECT_EQ(gbk.err, "Encoding: GBK (-e gbk)\nLine 1: the texts differ from byte 7 on (white space removed)\n");
    const Result bad = RunEval({"seg", "--gold", gold, "--sys", system, "-e", "UTF-8"});
    EXPECT_EQ(bad.status, EvalCommand::kUsage);
    EXPECT_EQ(bad.err.rfind("-e takes utf8 or gbk, not \"UTF-8\"\nusage: ", 0), 0u) << bad.err;
}

}  // namespace
}  // namespace tarnel::detail
