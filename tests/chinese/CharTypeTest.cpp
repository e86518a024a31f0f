/*
 * Checks the four character lookups of CharType (punctuation, character class, Chinese name,
 * foreign name) after loading from text lists and from the binary form. Text problems are reported
 * to a stream and loading goes on, while a bad binary file or a failed write ends in an error
 * whose text LoadFault or FaultOf returns. Most tests write small files into a temporary
 * directory, load them and compare codes. The binary tests build their bytes by hand with Int32
 * and Entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/CharType.h"
#include "support/LoadFault.h"
#include "util/WriteError.h"

using namespace ChineseTest;
using tarnel::detail::CharType;
using tarnel::detail::FaultOf;
using tarnel::detail::WriteError;

namespace {

struct ClassCase {
    std::string ch;
    int punc;
    int charClass;
    int name;
    int foreign;
};

void ExpectClasses(const CharType& ct, const ClassCase& c) {
    EXPECT_EQ(ct.GetPuncType(c.ch), c.punc) << c.ch;
    EXPECT_EQ(ct.GetCharType(c.ch), c.charClass) << c.ch;
    EXPECT_EQ(ct.GetCNameType(c.ch), c.name) << c.ch;
    EXPECT_EQ(ct.GetFNameType(c.ch), c.foreign) << c.ch;
}

// Codes follow from the lists of WriteCharLists. Class 0 to 4 stands for ANum, CNum1, CNum2, EChar
// and Date, and 5 for none of them. For names, kZhang is in the first family section (0), kOu in
// the second (1), kMing is a given name (2), kWang is in the first section and also given (3), and
// 5 means unlisted. The last two rows show that the whole string is the key: neither an empty one
// nor two joined characters match.
const ClassCase kClassCases[] = {
    {"7", 0, 0, 5, 0},         {kYi, 0, 1, 5, 0},        {kWan, 0, 2, 5, 0},   {"q", 0, 3, 5, 0},
    {kNian, 0, 4, 5, 0},       {kComma, 1, 5, 5, 0},     {kZhang, 0, 5, 0, 0}, {kOu, 0, 5, 1, 0},
    {kMing, 0, 5, 2, 0},       {kWang, 0, 5, 3, 0},      {kSi, 0, 5, 5, 1},    {kZhong, 0, 5, 5, 0},
    {"", 0, 5, 5, 0},          {kZhang + kMing, 0, 5, 5, 0},
};

class CharTypeFiles : public ::testing::Test {
protected:
    // Ends in a slash because the list names are appended to it directly.
    std::string Dir() const { return dir.Path() + "/"; }
    TempDir dir;
};

TEST_F(CharTypeFiles, TextListsGiveEveryCode) {
    WriteCharLists(Dir());
    CharType ct;
    ct.LoadTextLists(Dir(), std::cerr);
    for (const ClassCase& c : kClassCases) ExpectClasses(ct, c);
}

TEST(CharType, EmptyObjectGivesDefaults) {
    // With nothing loaded even "7" has class 5, so the 0 it gets elsewhere comes from ANum.
    CharType ct;
    ExpectClasses(ct, {"7", 0, 5, 5, 0});
    ExpectClasses(ct, {kComma, 0, 5, 5, 0});
}

TEST_F(CharTypeFiles, NameCodesFromBothLists) {
    // Section B name that is also given: 4; given twice without a family entry: 4.
    WriteFile(Dir() + "CFamilyName", ListText({kZhang}) + ListText({kOu}));
    WriteFile(Dir() + "CGivenName", ListText({kOu, kMing, kMing, kZhang}));
    CharType ct;
    ct.BuildChineseNameType(Dir() + "CFamilyName", Dir() + "CGivenName", std::cerr);
    // In the first family section and also given makes 3, whereas the second section and also
    // given makes 4.
    EXPECT_EQ(ct.GetCNameType(kZhang), 3);
    EXPECT_EQ(ct.GetCNameType(kOu), 4);
    EXPECT_EQ(ct.GetCNameType(kMing), 4);
}

TEST_F(CharTypeFiles, DuplicatesKeepTheFirstCodeAndNameTheLaterList) {
    WriteCharLists(Dir());
    // kYi is already in CNum1, so it keeps class 1 and Date, the list read later, is the one
    // reported. Likewise kZhang in both family sections keeps 0 from the first, and the file is
    // named once.
    WriteFile(Dir() + "Date", ListText({kYi, kNian}));
    WriteFile(Dir() + "CFamilyName", ListText({kZhang}) + ListText({kZhang}));
    CharType ct;
    std::ostringstream warnings;
    ct.LoadTextLists(Dir(), warnings);
    const std::string err = warnings.str();
    EXPECT_EQ(err, Dir() + "Date is error!\n" + Dir() + "CFamilyName is error!\n");
    EXPECT_EQ(ct.GetCharType(kYi), 1);
    EXPECT_EQ(ct.GetCNameType(kZhang), 0);
}

TEST_F(CharTypeFiles, EntriesAreNotTrimmed) {
    // The carriage return and the trailing blank become part of the keys, so "7\r" is found and
    // plain "7" falls back to 5.
    WriteFile(Dir() + "ANum", "title\n2\n7\r\n8 \n");
    CharType ct;
    std::ostringstream warnings;
    ct.LoadTextLists(Dir(), warnings);
    EXPECT_EQ(ct.GetCharType("7"), 5);
    EXPECT_EQ(ct.GetCharType("7\r"), 0);
    EXPECT_EQ(ct.GetCharType("8 "), 0);
}

TEST_F(CharTypeFiles, MissingListsAreReportedAndLoadingGoesOn) {
    WriteFile(Dir() + "CFamilyName", ListText({kZhang}) + ListText({kOu}));
    WriteFile(Dir() + "ForeignName", ListText({kSi}));
    const std::string data = dir.File("data/");
    std::filesystem::create_directory(data);
    std::filesystem::rename(Dir() + "CFamilyName", data + "CFamilyName");
    std::filesystem::rename(Dir() + "ForeignName", data + "ForeignName");
    CharType ct;
    std::ostringstream warnings;
    ct.LoadTextLists(data, warnings);
    const std::string err = warnings.str();
    std::string expected;
    // The order is that in which the lists are read; the two files moved into data are left out as
    // they open.
    for (const char* name : {"Punc", "ANum", "CNum1", "CNum2", "EChar", "Date", "CGivenName"}) {
        expected += "Open " + data + name + " error!\n";
    }
    EXPECT_EQ(err, expected);
    // The family list alone yields no name codes: without CGivenName even a listed family name
    // stays at 5, while ForeignName loads by itself.
    EXPECT_EQ(ct.GetCNameType(kZhang), 5);
    EXPECT_EQ(ct.GetFNameType(kSi), 1);
}

TEST_F(CharTypeFiles, MalformedListsAreReported) {
    struct Case {
        std::string text;
        std::string message;
        int codeOf7;
        int codeOf8;
    };
    // A count of zero or below reads nothing and is no error. A count of 3 with two entries is
    // reported, yet both entries are kept. A count line without a number, or an empty file, loads
    // nothing and is reported.
    const Case cases[] = {
        {"title\n0\n7\n", "", 5, 5},
        {"title\n-3\n7\n", "", 5, 5},
        {"title\n3\n7\n8\n", " holds 2 of its 3 entries\n", 0, 0},
        {"title\nmany\n7\n", ": the count line holds no number\n", 5, 5},
        {"", ": the count line holds no number\n", 5, 5},
    };
    for (const Case& c : cases) {
        WriteFile(Dir() + "ANum", c.text);
        CharType ct;
        std::ostringstream warnings;
        ct.LoadTextLists(Dir(), warnings);
        const std::string err = warnings.str();
        if (c.message.empty()) {
            // The other lists are missing and add their own messages, so the text is searched for
            // the ANum path and not compared whole.
            EXPECT_EQ(err.find(Dir() + "ANum"), std::string::npos) << err;
        } else {
            EXPECT_NE(err.find(Dir() + "ANum" + c.message), std::string::npos) << err;
        }
        EXPECT_EQ(ct.GetCharType("7"), c.codeOf7) << c.text;
        EXPECT_EQ(ct.GetCharType("8"), c.codeOf8) << c.text;
    }
}

TEST_F(CharTypeFiles, BinaryRoundTripKeepsEveryClass) {
    WriteCharLists(Dir());
    CharType source;
    source.LoadTextLists(Dir(), std::cerr);
    source.WriteBinaryFile(Dir() + "binarySource");
    CharType loaded;
    loaded.LoadBinaryFile(Dir() + "binarySource");
    for (const ClassCase& c : kClassCases) ExpectClasses(loaded, c);
}

TEST_F(CharTypeFiles, InitializeReadsTheBinaryFileOfTheDirectory) {
    const std::string data = dir.File("data/");
    std::filesystem::create_directory(data);
    WriteCharLists(data);
    CharType converter;
    converter.LoadTextLists(data, std::cerr);
    converter.WriteBinaryFile(data + "binarySource");
    CharType loaded;
    loaded.LoadBinaryFile(data + "binarySource");
    for (const ClassCase& c : kClassCases) ExpectClasses(loaded, c);
}

std::string Int32(int32_t v) {
    // Shifting the unsigned form gives little-endian two's complement bytes: -2 becomes FE FF FF
    // FF, and 257 becomes 01 01 00 00.
    uint32_t u = static_cast<uint32_t>(v);
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

// Length, key, value, so Entry("7", 0) takes 4 + 1 + 4 = 9 bytes.
std::string Entry(const std::string& key, int32_t value) { return Int32(static_cast<int32_t>(key.size())) + key + Int32(value); }

TEST_F(CharTypeFiles, BinaryCountsOfZeroOrBelowReadNothing) {
    const std::string path = Dir() + "binarySource";
    // Sixteen zero bytes are four section counts of 0.
    WriteFile(path, std::string(16, '\0'));
    CharType empty;
    empty.LoadBinaryFile(path);
    ExpectClasses(empty, {kComma, 0, 5, 5, 0});

    // After the count of -2 the next section has to start at once; if the reader skipped or
    // consumed anything, "7" and kSi would not be found in their own sections.
    WriteFile(path, Int32(-2) + Int32(1) + Entry("7", 0) + Int32(0) + Int32(1) + Entry(kSi, 1));
    CharType ct;
    ct.LoadBinaryFile(path);
    ExpectClasses(ct, {"7", 0, 0, 5, 0});
    ExpectClasses(ct, {kSi, 0, 5, 5, 1});
}

TEST_F(CharTypeFiles, TruncatedOrOddBinaryIsRejected) {
    const std::string path = Dir() + "binarySource";
    const std::string valid = Int32(1) + Entry(kComma, 1) + Int32(1) + Entry("7", 0) + Int32(0) + Int32(0);
    std::vector<std::string> bad;
    // Each proper prefix must fail, from the empty file to one lacking just the last byte.
    for (size_t len = 0; len < valid.size(); ++len) bad.push_back(valid.substr(0, len));
    bad.push_back(Int32(1) + Int32(257) + std::string(257, 'x') + Int32(1));
    bad.push_back(Int32(1) + Int32(-1) + Int32(1));
    // The count claims far more entries than the single one that follows.
    bad.push_back(Int32(2000000000) + Entry("7", 1));
    for (const std::string& bytes : bad) {
        WriteFile(path, bytes);
        CharType ct;
        const std::string err = tarnel::detail::LoadFault([&] { ct.LoadBinaryFile(path); });
        // rfind with position 0 tests for a prefix: the message must begin with the path and, by
        // the next check, hold exactly one newline.
        EXPECT_EQ(err.rfind(path, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    WriteFile(path, valid);
    CharType ct;
    ct.LoadBinaryFile(path);
    EXPECT_EQ(ct.GetPuncType(kComma), 1);
}

TEST_F(CharTypeFiles, KeyOf256BytesIsTheLongestAccepted) {
    const std::string path = Dir() + "binarySource";
    const std::string key(256, 'k');
    WriteFile(path, Int32(1) + Entry(key, 1) + Int32(0) + Int32(0) + Int32(0));
    CharType ct;
    ct.LoadBinaryFile(path);
    EXPECT_EQ(ct.GetPuncType(key), 1);
}

TEST(CharType, MissingBinarySourceFailsInitialize) {
    TempDir dir;
    CharType ct;
    EXPECT_EQ(tarnel::detail::LoadFault([&] { ct.LoadBinaryFile(dir.File("data/binarySource")); }),
              "Can not open the Model File: " + dir.File("data/binarySource") + "\n");
}

TEST_F(CharTypeFiles, WriterReportsWhatItCannotWrite) {
    WriteCharLists(Dir());
    CharType ct;
    ct.LoadTextLists(Dir(), std::cerr);
    const std::string unwritable = Dir() + "missing/binarySource";
    EXPECT_EQ(FaultOf<WriteError>([&] { ct.WriteBinaryFile(unwritable); }), "Cannot write " + unwritable + "\n");

    // Text lists take a key of any length shown here without a warning; the limit of 256 applies
    // to the binary form, whose reader rejects 257 as well.
    WriteFile(Dir() + "Punc", ListText({std::string(257, 'p')}));
    CharType longKey;
    std::ostringstream warnings;
    longKey.LoadTextLists(Dir(), warnings);
    EXPECT_EQ(warnings.str(), "");
    const std::string path = Dir() + "binarySource";
    EXPECT_EQ(FaultOf<WriteError>([&] { longKey.WriteBinaryFile(path); }),
              "Cannot write " + path + ": a key of 257 bytes is longer than 256\n");
    // The refused write must not leave a partial file behind; nothing else in this test creates
    // this path.
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
