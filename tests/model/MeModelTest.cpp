/*
 * Loads small text models and checks name lookup, evaluation, scaled weight rows, template
 * detection and the messages for malformed files. The expected scores come from a direct softmax
 * written here, so they do not depend on the model's own arithmetic. The fixture's Load writes the
 * text to a file and reads it into the shared model, and has to run before a test asks that model
 * anything. Tests that expect a fault mostly use a fresh model for each bad text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "model/MeEval.h"
#include "model/MeModel.h"
#include "support/LoadFault.h"

namespace tarnel::detail {
namespace {

typedef std::vector<std::pair<std::string, double>> Named;
typedef std::vector<std::pair<int, double>> ById;

// Features f1 (B 0.5, E -1.25) and "f 2" (S 2.0); f3 has no parameters.
const char* const kModel =
    "a model made for the tests\n"
    "3\n"
    "f1\n"
    "  f 2 \r\n"
    "f3\n"
    "3\n"
    "B\n"
    "E\n"
    "S\n"
    "2 0 1\n"
    "1 2\n"
    "0\n"
    "3\n"
    "0.5\n"
    "-1.25\n"
    "2.0\n";

// The exponentials are base e but the result is a base-10 logarithm. For the scores 0.5, -1.25 and
// 1.0 the sum is about 4.654, so tag 2 gets log10(2.718 / 4.654), about -0.233. Scores above about
// 709 overflow std::exp, so this helper is no use for huge weights.
double LogSoftmax(const std::vector<double>& scores, size_t tag) {
    double sum = 0.0;
    for (double s : scores) sum += std::exp(s);
    return std::log10(std::exp(scores[tag]) / sum);
}

class MeModelTest : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        // The path stays in the fixture so that a test can convert the same file afterwards.
        path = dir.File("model.txt");
        Testing::WriteFile(path, text);
        model.LoadModel(path);
    }

    Testing::TempDir dir;
    std::string path;
    MeModel model;
};

TEST_F(MeModelTest, TextModelNamesAndIds) {
    Load(kModel);
    std::string names[] = {"f1", "f 2", "f3", "f2", " f 2 "};
    EXPECT_EQ(model.GetFeatureId(names[0]), 0);
    EXPECT_EQ(model.GetFeatureId(names[1]), 1);
    EXPECT_EQ(model.GetFeatureId(names[2]), 2);
    EXPECT_EQ(model.GetFeatureId(names[3]), -1);
    // Names are trimmed when the file is read, not when they are looked up, so " f 2 " is unknown
    // although the file has blanks around that name.
    EXPECT_EQ(model.GetFeatureId(names[4]), -1);
    std::string s = "S";
    EXPECT_EQ(model.GetTagId(s), 2);
    EXPECT_EQ(model.GetTagSize(), 3);
    int id = 1;
    EXPECT_EQ(model.GetTag(id), "E");
    // An id just below or just above the valid range 0 to 2 gives an empty name.
    id = -1;
    EXPECT_EQ(model.GetTag(id), "");
    id = 3;
    EXPECT_EQ(model.GetTag(id), "");
}

TEST_F(MeModelTest, UnknownTagNameIsReported) {
    Load(kModel);
    EXPECT_EQ(model.GetTagId(""), -1);
    const std::string rule = "####################################\n";
    // The lookup itself reports an unknown tag only as -1; the text for it is built by this
    // separate static function.
    EXPECT_EQ(MeModel::UnknownTagNote(""), rule + "There is no tag named: \n" + rule);
}

TEST_F(MeModelTest, EvalMatchesTheSoftmaxOfTheSummedWeights) {
    Load(kModel);
    ById features = {{0, 1.0}, {1, 0.5}, {2, 1.0}};
    // The third score is the weight 2.0 of "f 2" times its value 0.5. f3 is listed but has no
    // weights to add.
    const std::vector<double> scores = {0.5, -1.25, 1.0};
    for (int tag = 0; tag < 3; ++tag) EXPECT_NEAR(MeEval::Eval(model, features, tag), LogSoftmax(scores, tag), 1e-12);

    Named named = {{"f1", 1.0}, {"f 2", 0.5}, {"f3", 1.0}, {"unknown", 7.0}};
    // The old entry must be replaced, not added to; otherwise the size below would be 4.
    Named outcomes = {{"stale", 1.0}};
    MeEval::EvalAll(model, named, outcomes, false);
    ASSERT_EQ(outcomes.size(), 3u);
    const char* tags[] = {"B", "E", "S"};
    for (int tag = 0; tag < 3; ++tag) {
        EXPECT_EQ(outcomes[tag].first, tags[tag]);
        // Evaluation by name and by id must agree to the last bit, whereas the check against the
        // softmax allows a small rounding error.
        EXPECT_EQ(outcomes[tag].second, MeEval::Eval(model, features, tag));
        EXPECT_EQ(MeEval::Eval(model, named, tags[tag]), outcomes[tag].second);
    }
    MeEval::EvalAll(model, named, outcomes, true);
    // Best first by the scores 1.0 for S, 0.5 for B and -1.25 for E, which is neither the tag
    // order nor its reverse.
    EXPECT_EQ(outcomes[0].first, "S");
    EXPECT_EQ(outcomes[1].first, "B");
    EXPECT_EQ(outcomes[2].first, "E");
}

TEST_F(MeModelTest, EmptyAndUnknownFeaturesGiveTheUniformDistribution) {
    Load(kModel);
    ById none;
    // -1 is what the lookup returns for an unknown name, so passing it on unchecked must count as
    // no feature.
    ById unknownIds = {{-1, 1.0}};
    Named unknownNames = {{"nope", 1.0}};
    std::vector<std::string> bare = {"nope", "f3"};
    for (int tag = 0; tag < 3; ++tag) {
        // Three equal scores give each tag a probability of one third, about -0.477 as a
        // logarithm.
        EXPECT_NEAR(MeEval::Eval(model, none, tag), -std::log10(3.0), 1e-12);
        EXPECT_EQ(MeEval::Eval(model, unknownIds, tag), MeEval::Eval(model, none, tag));
    }
    EXPECT_EQ(MeEval::Eval(model, unknownNames, "E"), MeEval::Eval(model, none, 1));
    EXPECT_EQ(MeEval::Eval(model, bare, "S"), MeEval::Eval(model, none, 2));
}

TEST_F(MeModelTest, ValueTwoCountsLikeTheFeatureListedTwice) {
    Load(kModel);
    ById doubled = {{0, 2.0}};
    ById twice = {{0, 1.0}, {0, 1.0}};
    std::vector<std::string> bareTwice = {"f1", "f1"};
    for (int tag = 0; tag < 3; ++tag) {
        // Either way f1 gives B a score of 1.0 and E a score of -2.5.
        EXPECT_NEAR(MeEval::Eval(model, doubled, tag), MeEval::Eval(model, twice, tag), 1e-15);
    }
    Named fromBare;
    MeEval::EvalAll(model, bareTwice, fromBare, false);
    EXPECT_NEAR(fromBare[0].second, MeEval::Eval(model, twice, 0), 1e-15);
}

TEST_F(MeModelTest, ScaledRowsAddWhatTheWeightsAdd) {
    Load(kModel);
    // The nines show that a row is overwritten, not added to, and that a tag without a weight is
    // set to 0.
    double row[3] = {9.0, 9.0, 9.0};
    ASSERT_TRUE(model.ScaledRow(0, 3.0, row, 3));
    EXPECT_EQ(std::vector<double>(row, row + 3), (std::vector<double>{0.5 * 3.0, -1.25 * 3.0, 0.0}));
    // Feature 2 has no weights, and -1 and 7 are not in the model. These count as success with a
    // row of zeros, not as a refusal.
    for (int feature : {2, -1, 7}) {
        ASSERT_TRUE(model.ScaledRow(feature, 2.0, row, 3)) << feature;
        EXPECT_EQ(std::vector<double>(row, row + 3), std::vector<double>(3, 0.0)) << feature;
    }
    // The last argument must match the model's three tags; 4 is refused.
    EXPECT_FALSE(model.ScaledRow(0, 1.0, row, 4));
}

TEST_F(MeModelTest, NoScaledRowWhereATagRepeats) {
    std::string repeated = kModel;
    // The new text has the same number of ids, so the three weights still fit and the model loads.
    repeated.replace(repeated.find("2 0 1\n"), 6, "2 0 0\n");
    Load(repeated);
    double row[3];
    // f1 now has two weights for B, 0.5 and -1.25, but a row has one cell per tag. The refusal
    // concerns this feature alone, and the next check still gets its row.
    EXPECT_FALSE(model.ScaledRow(0, 1.0, row, 3));
    EXPECT_TRUE(model.ScaledRow(1, 1.0, row, 3));
}

TEST_F(MeModelTest, TagsOutsideTheModelGiveZero) {
    Load(kModel);
    ById features = {{0, 1.0}};
    Named named = {{"f1", 1.0}};
    // The 0.0 for an unknown tag is also the logarithm of probability 1, so the value alone does
    // not tell a caller which case it has.
    EXPECT_EQ(MeEval::Eval(model, features, 3), 0.0);
    EXPECT_EQ(MeEval::Eval(model, features, -1), 0.0);
    EXPECT_EQ(MeEval::Eval(model, named, "X"), 0.0);
}

TEST_F(MeModelTest, HugeWeightsStayFinite) {
    Load("t\n1\nbig\n2\nA\nB\n2 0 1\n2\n1e6\n-1e6\n");
    ById features = {{0, 1.0}};
    // A leads B by 2000000, so B's share is too small to change A's probability from exactly 1,
    // whose logarithm is 0.
    EXPECT_EQ(MeEval::Eval(model, features, 0), 0.0);
    const double loser = MeEval::Eval(model, features, 1);
    EXPECT_TRUE(std::isfinite(loser));
    // Computing std::exp(1e6) directly would overflow to infinity. The loser's logarithm has to
    // come from the difference of the scores: -2000000 / 2.302585, about -868589.
    EXPECT_NEAR(loser, -2e6 / std::log(10.0), 1e-3);
    Named outcomes;
    Named named = {{"big", 1.0}};
    MeEval::EvalAll(model, named, outcomes, true);
    EXPECT_EQ(outcomes[0].first, "A");
    EXPECT_EQ(outcomes[1].second, loser);
}

TEST_F(MeModelTest, ModelWithoutFeatures) {
    // With no features there are no list lines, so the weight count follows the tag names at once.
    Load("t\n0\n2\nA\nB\n0\n");
    ById none;
    EXPECT_NEAR(MeEval::Eval(model, none, 1), -std::log10(2.0), 1e-12);
}

TEST_F(MeModelTest, DuplicateNamesKeepTheirFirstId) {
    Load("t\n2\nf\nf\n3\nA\nB\nA\n1 0\n1 2\n2\n1.0\n3.0\n");
    std::string f = "f";
    std::string a = "A";
    EXPECT_EQ(model.GetFeatureId(f), 0);
    EXPECT_EQ(model.GetTagId(a), 0);
    // Repeated names still take up ids: the tags are A, B and A, and the third can be reached by
    // id but not by name.
    EXPECT_EQ(model.GetTagSize(), 3);
    int second = 2;
    EXPECT_EQ(model.GetTag(second), "A");
    // Feature id 1 has no name but its parameters still count by id.
    ById byId = {{1, 1.0}};
    // The second list, "1 2", gives feature 1 the weight 3.0 for tag 2.
    EXPECT_NEAR(MeEval::Eval(model, byId, 2), LogSoftmax({0.0, 0.0, 3.0}, 2), 1e-12);
}

// The scorers build a template's texts only when the model knows it, in
// either file form.
TEST_F(MeModelTest, KnowsTheTemplatesItsFeatureNamesStartWith) {
    // A name counts when it starts with a number from 0 to 63 followed by a slash, and a leading
    // zero does no harm, so "05/b" is template 5. "7" lacks the slash, "3x/" has a letter before
    // it, "/a" has no number, and 64 and 123 are too large.
    const char* const names[] = {"2/w", "18/x/y", "123/a", "/a", "63/z", "64/z", "7", "3x/", "05/b"};
    std::string text = "t\n9\n";
    for (const char* name : names) text += std::string(name) + "\n";
    text += "1\nA\n";
    // One empty list per name. This 9 and the count in the text above must change together with
    // the table.
    for (size_t i = 0; i < 9; ++i) text += "0\n";
    text += "0\n";
    Load(text);
    std::string binaryPath = dir.File("model.bin");
    model.ConvertToBinaryModel(path, binaryPath);
    MeModel binary;
    binary.LoadModel(binaryPath);
    // Runs one past the range at both ends, so -1 and 64 must be answered with false.
    for (int number = -1; number <= 64; ++number) {
        const bool known = number == 2 || number == 5 || number == 18 || number == 63;
        EXPECT_EQ(known, model.KnowsTemplate(number)) << number;
        EXPECT_EQ(known, binary.KnowsTemplate(number)) << number;
    }
}

TEST_F(MeModelTest, MalformedTextModelsAreRefused) {
    // Three figures must agree: the parameter counts that the lists declare, the tag ids they hold
    // and the number of weights. The cases break the agreement with too few weights and with a
    // list that is one id short. The count 99999999999 does not fit a 32-bit integer.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"t\n-1\n0\n0\n", "negative count -1 of features"},
        {"t\n1\nf\n2\nA\nB\n1 0\n-2\n", "negative count -2 of weights"},
        {"t\n1\nf\n2\nA\nB\n-1\n0\n", "negative parameter count -1"},
        {"t\n1\nf\n2\nA\nB\n1 2\n1\n0.5\n", "parameter tag id 2 outside 0 to 1"},
        {"t\n1\nf\n2\nA\nB\n2 0 1\n1\n0.5\n", "hold 2 parameters with 2 tag ids, but 1 weights are declared"},
        {"t\n1\nf\n2\nA\nB\n2 0\n2\n0.5\n0.5\n", "hold 2 parameters with 1 tag ids, but 2 weights"},
        {"t\n1\nf\n2\nA\nB\n1 0\n2\n0.5\n", "file ends early in weights"},
        {"t\n3\nf\n", "file ends early in feature names"},
        {"t\n99999999999\n", "count of features out of range"},
        {"", "file ends early in the first line"},
    };
    for (const auto& c : cases) {
        MeModel fresh;
        const std::string file = dir.File("bad.txt");
        Testing::WriteFile(file, c.text);
        EXPECT_NE(LoadFault([&] { fresh.LoadModel(file); }).find(c.message), std::string::npos) << c.text;
    }
}

TEST_F(MeModelTest, OddButReadableLinesFollowTheFormat) {
    // A count line without a number counts 0; a parameter line stops at its first non-number.
    Load("t\n1\nf\n2\nA\nB\n1 1 x 4\n1\n0.25 trailing\n");
    // "1 1 x 4" is read as one parameter for tag 1, and "0.25 trailing" as the weight 0.25.
    ById features = {{0, 1.0}};
    EXPECT_NEAR(MeEval::Eval(model, features, 1), LogSoftmax({0.0, 0.25}, 1), 1e-12);
    MeModel noFeatures;
    const std::string file = dir.File("none.txt");
    // The feature count is taken as 0, so the next line is already the tag count, and "no weights"
    // gives 0 as well.
    Testing::WriteFile(file, "t\nno count here\n2\nA\nB\nno weights\n");
    noFeatures.LoadModel(file);
    EXPECT_EQ(noFeatures.GetTagSize(), 2);
}

TEST_F(MeModelTest, MissingFileMessages) {
    std::string missing = dir.File("missing");
    // The three ways to load word this fault differently, and the first begins with a line break,
    // so the messages are compared whole.
    EXPECT_EQ(LoadFault([&] { model.LoadModel(missing); }), "\nCan not open the ME model File: " + missing + "\n");
    EXPECT_EQ(LoadFault([&] { model.LoadMaxEntModel(missing); }), "Open " + missing + " error!\n");
    EXPECT_EQ(LoadFault([&] { model.LoadMaxEntBinaryModel(missing); }), "Can not open the Model File: " + missing + "\n");
}

TEST(SplitNumbers, ReadsIntegersUpToTheFirstNonNumber) {
    const struct {
        const char* line;
        std::vector<int> numbers;
    } cases[] = {
        {"3 0 2 5", {3, 0, 2, 5}}, {"2 7 x 4", {2, 7}}, {"  1\t-4 ", {1, -4}}, {"", {}}, {"9x 1", {}},
        {"1 99999999999 2", {1}},
    };
    // The vector starts with a value and is reused from case to case, so numbers added to old
    // contents would show at once.
    std::vector<int> numbers = {42};
    for (const auto& c : cases) {
        MeModel::SplitNumbers(c.line, numbers);
        // A number must end at a blank or the end of the line, so "9x 1" gives nothing. One too
        // large for an int stops the reading like a word does, and "1 99999999999 2" gives just 1.
        EXPECT_EQ(numbers, c.numbers) << c.line;
    }
}

}  // namespace
}  // namespace tarnel::detail
