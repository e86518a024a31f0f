/*
 * Drives the evaluation command in process, from argument words to exit status, figures and
 * messages. The tests write small GBK files, hand their paths to RunEval and compare the captured
 * streams with exact text, so the wording, the order of the figures and their four decimals are
 * all pinned. Figures go to the output stream, while the encoding notice and errors go to stderr.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EvalCommand.h"
#include "EvalTestText.h"

namespace tarnel::detail {
namespace {

struct FigureCase {
    const char* task;
    const char* gold;
    const char* system;
    const char* figures;
};

TEST(EvalCommandTest, PrintsOneFigurePerLine) {
    // For seg, gold has 3 words and the system 4, with 中国 and 银行 in both: precision 2/4, recall
    // 2/3, F1 4/7. For pos, go and Hi out of 6 words are wrong, giving 4/6. For tok, can't misses
    // both ca and n't, so 3 words are right out of 4 system and 5 gold words.
    const FigureCase cases[] = {
        {"seg", ZHONG GUO " " REN MIN "\n\n" YIN HANG "\n", ZHONG GUO " " REN " " MIN " \n\n" YIN HANG " \n",
         "seg_precision 0.5000\nseg_recall 0.6667\nseg_f1 0.5714\n"},
        {"segpos", ZHONG GUO "/ns " REN MIN "/n\n", ZHONG GUO "/ns " REN MIN "/v \n",
         "segpos_precision 0.5000\nsegpos_recall 0.5000\nsegpos_f1 0.5000\n"},
        {"pos", "I/PRP ca/MD n't/RB go/VB ./.\nHi/UH\n", "I/PRP ca/MD n't/RB go/NN ./. \nHi/NN \n",
         "pos_accuracy 0.6667\n"},
        {"tok", "I ca n't go .\n", "I can't go .\n", "tok_precision 0.7500\ntok_recall 0.6000\ntok_f1 0.6667\n"},
    };
    for (const FigureCase& c : cases) {
        // The file names depend on the test and not on the case, so each case overwrites the files
        // of the one before.
        const Result result = RunEval({c.task, "--gold", WriteEvalFile("gold", c.gold), "--sys", WriteEvalFile("sys", c.system)});
        EXPECT_EQ(result.status, EvalCommand::kOk) << c.task << result.err;
        EXPECT_EQ(result.out, c.figures) << c.task;
    }
}

TEST(EvalCommandTest, TrainingWordsAddOutOfVocabularyRecall) {
    const std::string train = WriteEvalFile("train.pos", ZHONG GUO "/ns " REN MIN "/n\n");
    const Result result = RunEval({"seg", "--gold", WriteEvalFile("gold", ZHONG GUO " " YIN HANG " " REN MIN "\n"), "--sys",
                               WriteEvalFile("sys", ZHONG GUO " " YIN HANG " " REN MIN " \n"), "--train-words", train});
    EXPECT_EQ(result.status, EvalCommand::kOk);
    // Only 银行 is absent from the training file, and the system finds it: 1 of 1.
    EXPECT_EQ(result.out, "seg_precision 1.0000\nseg_recall 1.0000\nseg_f1 1.0000\noov_recall 1.0000\noov_words 1\n");
    // Tagging: the known words right, the unknown one (银行) wrong.
    const Result tags = RunEval({"pos", "--gold", WriteEvalFile("gold", ZHONG GUO "/ns " YIN HANG "/n " REN MIN "/n\n"),
                                 "--sys", WriteEvalFile("sys", ZHONG GUO "/ns " YIN HANG "/v " REN MIN "/n\n"),
                                 "--train-words", train});
    EXPECT_EQ(tags.status, EvalCommand::kOk);
    EXPECT_EQ(tags.out, "pos_accuracy 0.6667\nknown_accuracy 1.0000\nunknown_accuracy 0.0000\nunknown_words 1\n");
}

TEST(EvalCommandTest, MismatchedFilesFailWithoutFigures) {
    const std::string gold = WriteEvalFile("gold", ZHONG GUO "\n" REN MIN "\n");
    struct Case {
        const char* task;
        const char* system;
        // Offsets count from 0: 人 takes bytes 0 and 1, so 民 against 银 first differs at byte 2. In
        // the pos case the text is the same and only the number of words differs.
        const char* message;
    } cases[] = {
        {"seg", ZHONG GUO "\n" REN YIN "\n", "Line 2: the texts differ from byte 2 on (white space removed)\n"},
        {"pos", ZHONG GUO "\n" REN " " MIN "\n", "Line 2: gold has 1 words, system 2\n"},
    };
    for (const Case& c : cases) {
        const Result result = RunEval({c.task, "--gold", gold, "--sys", WriteEvalFile("sys", c.system)});
        EXPECT_EQ(result.status, EvalCommand::kFailed) << c.task;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Encoding: GBK (" + gold + " is not UTF-8)\n" + c.message);
    }
    const std::string shortSystem = WriteEvalFile("short", ZHONG GUO "\n");
    const Result shorter = RunEval({"seg", "--gold", gold, "--sys", shortSystem});
    EXPECT_EQ(shorter.status, EvalCommand::kFailed);
    EXPECT_EQ(shorter.err, "Encoding: GBK (" + gold + " is not UTF-8)\n" + shortSystem +
                               " ends after 1 lines, the other file goes on\n");
}

TEST(EvalCommandTest, BadArgumentsAndMissingFiles) {
    const std::string gold = WriteEvalFile("gold", ZHONG GUO "\n");
    const std::string missing = testing::TempDir() + "eval_command_missing";
    EXPECT_EQ(RunEval({}).status, EvalCommand::kUsage);
    // A missing --sys, an option without its value, --train-words with a task that does not take
    // it, and an unknown task are all usage errors.
    EXPECT_EQ(RunEval({"seg", "--gold", gold}).status, EvalCommand::kUsage);
    EXPECT_EQ(RunEval({"seg", "--gold", gold, "--sys"}).status, EvalCommand::kUsage);
    EXPECT_EQ(RunEval({"segpos", "--gold", gold, "--sys", gold, "--train-words", gold}).status, EvalCommand::kUsage);
    EXPECT_EQ(RunEval({"chunk", "--gold", gold, "--sys", gold}).status, EvalCommand::kUsage);

    const Result result = RunEval({"tok", "--gold", gold, "--sys", missing});
    EXPECT_EQ(result.status, EvalCommand::kFailed);
    // The whole of stderr is compared, so no encoding notice comes before this message.
    EXPECT_EQ(result.err, "Cannot open " + missing + "\n");
}

}  // namespace
}  // namespace tarnel::detail
