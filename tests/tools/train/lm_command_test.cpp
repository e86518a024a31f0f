/*
 * Checks the command that trains a language model for segmentation, from the tokens it forms to
 * the perplexity it reports. The fixture writes a small set of character lists and loads them into
 * a CharType, so that the tests can build the same tokens as the command. The main test estimates
 * a second model in memory from the same sentences and compares its predictions with the command's
 * report and with the written ARPA file. The last test covers bad arguments and files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "LmCommand.h"
#include "NgramEstimator.h"
#include "TrainTestFiles.h"
#include "chinese/CharType.h"

namespace tarnel::detail {
namespace {

using TrainTest::kGuo;
using TrainTest::kHao;
using TrainTest::kMin;
using TrainTest::kRen;
using TrainTest::kZhong;
using TrainTest::TempDir;
using TrainTest::WriteFile;
using TrainTest::Words;

const std::string kWideOne = "\xA3\xB1";
const std::string kWideTwo = "\xA3\xB2";
const std::string kYi = "\xD2\xBB";    // the numeral one
const std::string kDi = "\xB5\xDA";    // the ordinal prefix
const std::string kNian = "\xC4\xEA";  // year

void WriteList(const TempDir& dir, const std::string& name, const std::vector<std::string>& entries) {
    // The layout is a title, the number of entries and one entry per line; the count comes from
    // the vector, so the two cannot disagree.
    std::string text = name + "\n" + std::to_string(entries.size()) + "\n";
    for (const std::string& entry : entries) {
        text += entry + "\n";
    }
    WriteFile(dir.File(name), text);
}

class LmCommandTest : public testing::Test {
protected:
    void SetUp() override {
        WriteList(_lists, "Punc", {});
        WriteList(_lists, "ANum", {kWideOne, kWideTwo});
        WriteList(_lists, "CNum1", {kYi});
        WriteList(_lists, "CNum2", {kDi});
        WriteList(_lists, "EChar", {"a"});
        WriteList(_lists, "Date", {kNian});
        // The surname list has two sections with a title and a count each, which WriteList does
        // not produce.
        WriteFile(_lists.File("CFamilyName"), "A\n0\nB\n0\n");
        WriteList(_lists, "CGivenName", {});
        WriteList(_lists, "ForeignName", {});
        testing::internal::CaptureStderr();
        _charType.LoadTextLists(_lists.File(""), std::cerr);
        // A message here would mean a list that is missing or has a repeated entry, and the
        // classes the tests rely on would be in doubt.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    int Run(const std::vector<std::string>& args) {
        testing::internal::CaptureStderr();
        const int status = RunSegLm(args);
        _stderr = testing::internal::GetCapturedStderr();
        return status;
    }

    TempDir _lists;
    TempDir _work;
    CharType _charType;
    std::string _stderr;
};

std::string Joined(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) {
        // Every token is followed by a space, so expected texts end with one too.
        text += token + " ";
    }
    return text;
}

TEST_F(LmCommandTest, TokensAreClassStemsWithWordTags) {
    SegLmTokens tokens(&_charType);
    // The digits become "0", the numeral kYi "1" and the listed letter "a" "3", while "b", which
    // is in no list, stays itself, as do kNian and kDi although they are listed. The word of two
    // digits and kNian therefore gives 0/B 0/M and kNian/E. A lone lead byte counts as one
    // character.
    const std::vector<std::string> words = {kZhong + kGuo, kWideOne + kWideTwo + kNian, "(", kYi, kDi, "ab", "\xB0"};
    EXPECT_EQ(Joined(tokens.Of(words)), kZhong + "/B " + kGuo + "/E 0/B 0/M " + kNian + "/E (/S 1/S " + kDi +
                                            "/S 3/B b/E \xB0/S ");
    EXPECT_TRUE(tokens.Of({}).empty());
}

TEST_F(LmCommandTest, WritesTheModelAndReportsDevPerplexity) {
    const std::string corpus = _work.File("train.seg");
    const std::vector<std::string> lines = {kZhong + kGuo + " " + kRen + kMin, kZhong + kGuo,
                                            kRen + kMin + " " + kZhong + kGuo + " " + kRen};
    // The empty line in the corpus must not count as a sentence: the model estimated below gets
    // only the three lines.
    WriteFile(corpus, lines[0] + "\n" + lines[1] + "\n\n" + lines[2] + "\n");
    // The first two words occur in training, but kHao does not, and it gives the one unknown token
    // the report must show.
    const std::string devLine = kZhong + kGuo + " " + kRen + kMin + " " + kHao;
    const std::string dev = _work.File("dev.seg");
    WriteFile(dev, devLine + "\n");
    const std::string arpa = _work.File("lm.arpa");
    ASSERT_EQ(Run({"--lists", _lists.File(""), "--out", arpa, "--dev", dev, corpus}), kCommandOk) << _stderr;

    // The same model, estimated here, predicts the dev tokens; the unknown
    // token and the history after it fall back to "<unk>".
    SegLmTokens tokens(&_charType);
    NgramEstimator expected;
    for (const std::string& line : lines) {
        expected.AddSentence(tokens.Of(Words(line)));
    }
    // Probabilities can be asked for only after the sentences are added and the estimate has
    // succeeded.
    ASSERT_TRUE(expected.Estimate());
    std::vector<std::string> devTokens = tokens.Of(Words(devLine));
    // The sentence end is predicted like any other token, which makes 2 + 2 + 1 + 1 = 6. The start
    // is only a history and is not counted.
    devTokens.push_back("</s>");
    double log10Prob = 0.0;
    std::string previous = "<s>";
    for (const std::string& token : devTokens) {
        // Each token is predicted from the one before it. Adding logarithms stands for multiplying
        // the probabilities.
        log10Prob += std::log10(expected.BigramProb(previous, token));
        previous = token;
    }
    std::istringstream report(_stderr.substr(_stderr.find("dev_perplexity ")));
    std::string name;
    double perplexity = 0.0;
    report >> name >> perplexity;
    // Perplexity is 10 to the power of minus the mean log10 probability per token. A sum of -3
    // over the 6 tokens would give 10 to the 0.5, about 3.16.
    EXPECT_NEAR(perplexity, std::pow(10.0, -log10Prob / 6.0), 1e-3);
    EXPECT_NE(_stderr.find("dev_tokens 6\ndev_unknown 1\n"), std::string::npos) << _stderr;

    LmDevFigures figures;
    testing::internal::CaptureStderr();
    // This reads the written file back, so it checks the ARPA text itself and not just the report.
    // The exact message check also rules out any warning from the loader.
    ASSERT_TRUE(MeasureDevFigures(arpa, {dev}, CorpusEncoding::Detect, tokens, figures));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), dev + ": 1 sentences\n");  // no loader warning
    EXPECT_NEAR(figures.log10Prob, log10Prob, 1e-5);
}

TEST_F(LmCommandTest, ReportsBadArgumentsAndFiles) {
    const std::string corpus = _work.File("train.seg");
    WriteFile(corpus, kZhong + kGuo + "\n");
    // The first three calls leave out --out, --lists and the corpus in turn; each is a usage
    // error, before any file matters.
    EXPECT_EQ(Run({"--lists", _lists.File(""), corpus}), kCommandUsage);
    EXPECT_EQ(Run({"--out", _work.File("lm.arpa"), corpus}), kCommandUsage);
    EXPECT_EQ(Run({"--lists", _lists.File(""), "--out", _work.File("lm.arpa")}), kCommandUsage);

    const std::string noLists = _work.File("no-lists");
    EXPECT_EQ(Run({"--lists", noLists, "--out", _work.File("lm.arpa"), corpus}), kCommandFailed);
    // The whole message is compared, so the command must stop at the first list it cannot open.
    EXPECT_EQ(_stderr, "Cannot open " + noLists + "/ANum\n");

    EXPECT_EQ(Run({"--lists", _lists.File(""), "--out", _work.File("lm.arpa"), _work.File("missing.seg")}),
              kCommandFailed);

    const std::string unwritable = _work.File("absent/lm.arpa");
    EXPECT_EQ(Run({"--lists", _lists.File(""), "--out", unwritable, corpus}), kCommandFailed);
    // The corpus is read before the model is written, so other messages may surround this one and
    // only its presence is checked.
    EXPECT_NE(_stderr.find("Cannot write " + unwritable + "\n"), std::string::npos) << _stderr;
}

}  // namespace
}  // namespace tarnel::detail
