/*
 * Trains a small segmentation model with the real command and checks what the engine makes of it.
 * Trained writes the character lists and corpus, runs the command and loads the resulting file;
 * each test then puts a FastSegScore on the model and, where it needs whole sentences, a Segmentor
 * on the scorer. The last test compares the scores themselves, for a long line against short
 * windows of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "FastSegCommand.h"
#include "TrainTestFiles.h"
#include "chinese/CharType.h"
#include "chinese/FastSegModel.h"
#include "chinese/FastSegScore.h"
#include "chinese/Segmentor.h"
#include "chinese/UserWordTrie.h"
#include "model/Lexicon.h"
#include "support/EngineLines.h"

namespace tarnel::detail {
namespace {

using namespace TrainTest;

// 中国 人民 的 好 ... : a corpus the model must learn by heart.
std::vector<std::string> Sentences() {
    const std::string kZhongGuo = kZhong + kGuo;
    const std::string kRenMin = kRen + kMin;
    // Punctuation is written without a space beside some words, such as the full stop after 好, and
    // the model must give back this joining too.
    return {kZhongGuo + " " + kRenMin + " " + kHao + kPeriod, kRenMin + " " + kDe + " " + kZhongGuo + kPeriod,
            kHen + " " + kHao + " " + kComma + kZhongGuo + " " + kRenMin, kDe + " " + kRen + " " + kHen + " " + kHao};
}

// The model is built from the character classes and the lexicon, so it stands last: members are
// destroyed in reverse order, and it goes before them.
struct Trained {
    TempDir dir{"tarnel-fast-train"};
    CharType classes;
    std::shared_ptr<const Lexicon> lexicon;
    std::unique_ptr<FastSegModel> model;

    explicit Trained(const std::vector<std::string>& options) {
        // The lists must exist before the command runs, as --lists points to this directory. The
        // classes are later loaded from the same files, so training and tagging agree on them.
        WriteCharLists(dir);
        std::string corpus;
        for (const std::string& sentence : Sentences()) corpus += sentence + "\n";
        WriteFile(dir.File("corpus"), corpus);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--out", dir.File("fastSegModel"), "--lists", dir.File(""), dir.File("corpus")});
        std::string messages;
        // EXPECT is used as a constructor cannot hold ASSERT; on a failure the message is recorded
        // and the loading below is still tried.
        EXPECT_EQ(RunQuietly(RunSegFast, args, messages), kCommandOk) << messages;
        std::ostringstream warnings;
        classes.LoadTextLists(dir.File(""), warnings);
        auto words = std::make_shared<Lexicon>();
        // The lexicon is filled through a mutable pointer first and then shared as const.
        words->Build({{kZhong + kGuo, "ns", 100}, {kRen + kMin, "n", 100}});
        lexicon = words;
        model.reset(new FastSegModel(dir.File("fastSegModel"), classes, lexicon));
    }
};

// Dropping single space bytes cannot damage a character, since neither GBK nor UTF-8 uses 0x20
// inside a multibyte one.
std::string Joined(const std::string& sentence) {
    std::string text;
    for (char c : sentence) {
        if (c != ' ') text += c;
    }
    return text;
}

TEST(FastSegTest, TrainedModelSegmentsItsCorpusAsItWasWritten) {
    // The corpus must come back unchanged both with the default options and with lexicon dropout.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--lexicon-dropout", "0.5", "--iters", "20"}}) {
        Trained trained(options);
        FastSegScore scorer(*trained.model);
        Segmentor segmentor(scorer);
        for (const std::string& sentence : Sentences()) {
            EXPECT_EQ(EngineLines::Seg(segmentor, Joined(sentence)), sentence + " ");
        }
    }
}

TEST(FastSegTest, UserWordsComeOutWholeAndCutTheirNeighbours) {
    Trained trained({});
    FastSegScore scorer(*trained.model);
    Segmentor segmentor(scorer);
    UserWordTrie words;
    // 国人 straddles the lexicon words 中国 and 人民. Taken whole, it leaves 中 and 民 as words of their
    // own.
    words.Add(kGuo + kRen, "", 0);
    // This word ends in a comma, so punctuation must not break up a user word either.
    words.Add(kHen + kHao + kComma, "", 0);
    segmentor.SetUserDictionary(&words);
    EXPECT_EQ(EngineLines::Seg(segmentor, kZhong + kGuo + kRen + kMin + kHao + kPeriod),
              kZhong + " " + kGuo + kRen + " " + kMin + " " + kHao + kPeriod + " ");
    EXPECT_EQ(EngineLines::Seg(segmentor, kHen + kHao + kComma + kZhong + kGuo),
              kHen + kHao + kComma + " " + kZhong + kGuo + " ");
}

// A character's scores depend on its window of five alone, so a line long
// enough to be scored in stretches must give, at the seams too, what its
// windows give on their own.
TEST(FastSegTest, AHugeLineScoresAsItsWindowsDo) {
    Trained trained({});
    FastSegScore scorer(*trained.model);
    const std::vector<std::string> alphabet = {kZhong, kGuo, kRen, kMin, kDe, kHao, kHen, kComma};
    std::vector<std::string> line;
    // The i / 3 term keeps the pattern from repeating every 8 characters, which would make the
    // text at 4096 equal to that at 0. Here line[0] is alphabet[0] and line[4096] is
    // alphabet[(28672 + 1365) % 8], that is alphabet[5].
    for (size_t i = 0; i < 10000; ++i) line.push_back(alphabet[(i * 7 + i / 3) % alphabet.size()]);
    std::vector<int32_t> whole;
    scorer.Emissions(line, whole);
    // The positions are both ends of the line and the neighbourhood of 4096 and 8192.
    for (size_t i : {size_t(0), size_t(1), size_t(4094), size_t(4095), size_t(4096), size_t(4097), size_t(8191),
                     size_t(8192), line.size() - 1}) {
        // The window is two characters either way, clipped at the ends: 4094 to 4098 for i = 4096,
        // but only 0 to 2 for i = 0.
        const size_t from = i < 2 ? 0 : i - 2;
        const std::vector<std::string> window(line.begin() + static_cast<long>(from),
                                              line.begin() + static_cast<long>(std::min(i + 3, line.size())));
        std::vector<int32_t> own;
        scorer.Emissions(window, own);
        // Each character has four scores in a row. For i = 4096 the window starts at 4094, so
        // whole[16384 + t] is compared with own[8 + t].
        for (size_t t = 0; t < 4; ++t) EXPECT_EQ(whole[i * 4 + t], own[(i - from) * 4 + t]) << "at " << i;
    }
}

}  // namespace
}  // namespace tarnel::detail
