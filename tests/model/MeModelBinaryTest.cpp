/*
 * Converts text models to the binary form and checks the result in two ways: against bytes put
 * together here field by field, and by evaluating both forms side by side. The fixture writes a
 * good text model before each test, and tests that need another one overwrite it. The remaining
 * tests feed truncated or contradictory files to the loader and the converter and look at the
 * fault message. For the converter they also check that no output file is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BinaryBytes.h"
#include "TestFiles.h"
#include "model/MeEval.h"
#include "model/MeModel.h"
#include "support/LoadFault.h"
#include "support/WholeFile.h"
#include "util/WriteError.h"

namespace tarnel::detail {
namespace {

using Testing::DoubleBytes;
using Testing::Int32Bytes;
using Testing::NameBytes;

typedef std::vector<std::pair<std::string, double>> Named;
typedef std::vector<std::pair<int, double>> ById;

const char* const kModel =
    "a model made for the tests\n"
    "4\n"
    "f1\n"
    "  f 2 \r\n"
    "f3\n"
    "f4\n"
    "3\n"
    "B\n"
    "E\n"
    "S\r\n"
    "2 0 1\n"
    "1 2\n"
    "0\n"
    "3 2 1 0\n"
    "6\n"
    "0.5\n"
    "-1.25\n"
    "2.0\n"
    "1e-3\n"
    "-0.75\n"
    "3.25\n";

// "#bin,model", then F, the feature names, T, the tag names, the lists, P and the weights.
std::string BinaryModel(const std::vector<std::string>& features, const std::vector<std::string>& tags,
                        const std::vector<std::vector<int>>& lists, int declaredWeights,
                        const std::vector<double>& weights) {
    std::string bytes = "#bin,model" + Int32Bytes(static_cast<int32_t>(features.size()));
    for (const std::string& f : features) bytes += NameBytes(f);
    bytes += Int32Bytes(static_cast<int32_t>(tags.size()));
    for (const std::string& t : tags) bytes += NameBytes(t);
    // No count precedes the lists as a whole. A reader takes their number from the feature count,
    // so a valid model needs one list per feature, even an empty one.
    for (const std::vector<int>& list : lists) {
        bytes += Int32Bytes(static_cast<int32_t>(list.size()));
        for (int id : list) bytes += Int32Bytes(id);
    }
    // The declared count is a separate argument so that a test can make it disagree with the
    // weights that follow.
    bytes += Int32Bytes(declaredWeights);
    for (double w : weights) bytes += DoubleBytes(w);
    return bytes;
}

class MeModelBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        textPath = dir.File("model.txt");
        binaryPath = dir.File("model.bin");
        Testing::WriteFile(textPath, kModel);
    }

    // The loader's fault message; "" when the bytes load.
    std::string LoadBytes(const std::string& bytes) {
        MeModel model;
        std::string path = dir.File("given.bin");
        Testing::WriteFile(path, bytes);
        return LoadFault([&] { model.LoadModel(path); });
    }

    Testing::TempDir dir;
    std::string textPath;
    std::string binaryPath;
};

TEST_F(MeModelBinaryTest, ConvertedModelEvaluatesIdentically) {
    MeModel converter;
    converter.ConvertToBinaryModel(textPath, binaryPath);
    MeModel text;
    MeModel binary;
    text.LoadModel(textPath);
    binary.LoadModel(binaryPath);
    // Stops the test here if the count is wrong, as the loops below take the tags 0 to 2 for
    // granted.
    ASSERT_EQ(binary.GetTagSize(), 3);
    const std::vector<Named> lists = {
        {}, {{"f1", 1.0}}, {{"f 2", 2.0}, {"f4", 1.0}}, {{"f1", 1.0}, {"f3", 1.0}, {"f4", -0.5}, {"nope", 1.0}}};
    for (Named features : lists) {
        Named fromText;
        Named fromBinary;
        MeEval::EvalAll(text, features, fromText, false);
        MeEval::EvalAll(binary, features, fromBinary, false);
        // The comparison is exact: the file holds the full 64 bits of a weight, so both models
        // must compute the same doubles.
        EXPECT_EQ(fromText, fromBinary);
        MeEval::EvalAll(text, features, fromText, true);
        MeEval::EvalAll(binary, features, fromBinary, true);
        EXPECT_EQ(fromText, fromBinary);
        ById byId;
        for (const auto& f : features) {
            std::string name = f.first;
            EXPECT_EQ(text.GetFeatureId(name), binary.GetFeatureId(name));
            // "nope" has the id -1 in both models and is left out of the list by id.
            if (binary.GetFeatureId(name) >= 0) byId.push_back(std::make_pair(binary.GetFeatureId(name), f.second));
        }
        for (int tag = 0; tag < 3; ++tag) EXPECT_EQ(MeEval::Eval(text, byId, tag), MeEval::Eval(binary, byId, tag));
    }
}

TEST_F(MeModelBinaryTest, BinaryLayoutIsFieldForField) {
    Testing::WriteFile(textPath, "first line\n1\n  a b \r\n2\nA\nB\n1 1\n1\n0.5\n");
    MeModel converter;
    converter.ConvertToBinaryModel(textPath, binaryPath);
    // The name loses its outer blanks but keeps the inner one. The file has 55 bytes: 10 for the
    // marker, 11 for the feature count and name, 14 for the tag count and names, 8 for the list, 4
    // for the weight count and 8 for the weight.
    EXPECT_EQ(ReadWhole(binaryPath), BinaryModel({"a b"}, {"A", "B"}, {{1}}, 1, {0.5}));

    Testing::WriteFile(textPath, "first line\n0\n1\nT\n0\n");
    // This output has 27 bytes and replaces the longer one at the same path, so a tail left from
    // the first conversion would show up in the comparison.
    converter.ConvertToBinaryModel(textPath, binaryPath);
    EXPECT_EQ(ReadWhole(binaryPath), BinaryModel({}, {"T"}, {}, 0, {}));
}

TEST_F(MeModelBinaryTest, EveryTruncationFailsCleanly) {
    MeModel converter;
    converter.ConvertToBinaryModel(textPath, binaryPath);
    const std::string bytes = ReadWhole(binaryPath);
    const std::string path = dir.File("cut.bin");
    // The cuts run from the empty file to one byte short of the whole, so they fall inside fields
    // as well as between them.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Testing::WriteFile(path, bytes.substr(0, length));
        std::string name = path;
        MeModel model;
        // The binary reader is called directly because a file cut inside the marker no longer
        // counts as binary. With the start position 0, rfind gives 0 only when the message begins
        // with the path and offset.
        EXPECT_EQ(LoadFault([&] { model.LoadMaxEntBinaryModel(name); }).rfind(path + ": offset ", 0), 0u) << length;
    }
    // The uncut bytes load, so the faults above come from the cuts alone.
    EXPECT_EQ(LoadBytes(bytes), "");
}

// With two tags the valid ids are 0 and 1, and the cases try 2 and -1, the nearest ones outside.
// In the last case the four bytes after the marker, " tex", are read as a little-endian count,
// 0x78657420 or 2019914784, far more features than the file could hold.
TEST_F(MeModelBinaryTest, CorruptModelsAreRefused) {
    const std::string header = "#bin,model";
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {header + Int32Bytes(0x7FFFFFFF), "count 2147483647 of features exceeds"},
        {header + Int32Bytes(-3), "negative count -3 of features"},
        {header + Int32Bytes(1) + NameBytes(std::string(257, 'x')), "length 257 of feature name outside 0 to 256"},
        {header + Int32Bytes(0) + Int32Bytes(1) + Int32Bytes(-1), "length -1 of tag name"},
        {BinaryModel({"f"}, {"A"}, {{0}}, 0x10000000, {1.0}), "count 268435456 of weights exceeds"},
        {BinaryModel({"f"}, {"A", "B"}, {{2}}, 1, {1.0}), "parameter tag id 2 outside 0 to 1"},
        {BinaryModel({"f"}, {"A", "B"}, {{-1}}, 1, {1.0}), "parameter tag id -1 outside 0 to 1"},
        {BinaryModel({"f", "g"}, {"A"}, {{0}, {0}}, 1, {1.0}), "but 1 weights are declared"},
        {header + Int32Bytes(1) + NameBytes("f") + Int32Bytes(0) + Int32Bytes(1000), "count 1000 of parameter list"},
        // A text model whose first line begins with the marker goes to the binary reader.
        {"#bin,model text\n1\nf\n1\nA\n1 0\n1\n0.5\n", "of features exceeds"},
    };
    for (const auto& c : cases) EXPECT_NE(LoadBytes(c.bytes).find(c.message), std::string::npos) << c.message;
    // 256 bytes is the longest name accepted; the table above has 257 refused.
    EXPECT_EQ(LoadBytes(BinaryModel({std::string(256, 'x')}, {"A"}, {{0}}, 1, {1.0})), "");
}

TEST_F(MeModelBinaryTest, ConverterFailuresLeaveNoOutput) {
    // One byte over the converter's limit of 254.
    const std::string longName(255, 'n');
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"t\n1\n" + longName + "\n1\nA\n0\n0\n", "line 3: longer than 254 bytes"},
        {"t\n1\nf\n2\nA\nB\n2 0\n1\n0.5\n", "parameter list of 2 holds 1 tag ids"},
        {"t\n1\nf\n2\nA\nB\n1 2\n1\n0.5\n", "tag id 2 outside 0 to 1"},
        {"t\n1\nf\n2\nA\nB\n1 0\n2\n0.5\n0.5\n", "2 weights declared, the parameter lists hold 1"},
        {"t\n-1\n", "negative count -1 of features"},
        {"t\n1\nf\n2\nA\nB\n1 0\n1\n", "file ends early in weights"},
    };
    for (const auto& c : cases) {
        Testing::WriteFile(textPath, c.text);
        MeModel converter;
        const std::string fault = FaultOf<FormatError>([&] { converter.ConvertToBinaryModel(textPath, binaryPath); });
        EXPECT_NE(fault.find(c.message), std::string::npos) << c.message;
        // The output path is the same for each case, so a file left by one would also fail those
        // after it.
        EXPECT_FALSE(Testing::FileExists(binaryPath)) << c.message;
    }
    // 254 bytes and a carriage return are accepted, so the line ending does not count towards the
    // limit.
    Testing::WriteFile(textPath, "t\n1\n" + longName.substr(1) + "\r\n1\nA\n0\n0\n");
    MeModel converter;
    EXPECT_EQ(FaultOf<FormatError>([&] { converter.ConvertToBinaryModel(textPath, binaryPath); }), "");
}

TEST_F(MeModelBinaryTest, ConverterReportsUnopenableFiles) {
    MeModel converter;
    std::string missingText = dir.File("missing.txt");
    // Trouble with the input is a FormatError, while an output that cannot be created is a
    // WriteError, so a caller can tell the two apart by type.
    EXPECT_EQ(FaultOf<FormatError>([&] { converter.ConvertToBinaryModel(missingText, binaryPath); }),
              "Can not open the Model File: " + missingText + "\n");
    EXPECT_FALSE(Testing::FileExists(binaryPath));

    // The input here is the good model from SetUp, which leaves the missing directory as the one
    // cause of failure.
    std::string unwritable = dir.File("no/such/dir/model.bin");
    EXPECT_EQ(FaultOf<WriteError>([&] { converter.ConvertToBinaryModel(textPath, unwritable); }),
              "Cannot write " + unwritable + "\n");
}

}  // namespace
}  // namespace tarnel::detail
