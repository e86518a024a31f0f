/*
 * Calls the converter's charclass command inside the test process and checks its return codes, its
 * error text and, by loading the result into a CharType, the file it writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "ConvertCommand.h"
#include "chinese/CharType.h"

using namespace ChineseTest;

namespace {

int Convert(std::vector<std::string> args) {
    // Insert before taking pointers, since it moves the strings; argv then points into args, which
    // lives until Run returns.
    args.insert(args.begin(), "tarnel-convert");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    return tarnel::detail::ConvertCommand::Run(static_cast<int>(argv.size()), argv.data());
}

TEST(CharClassCommand, WritesTheBinaryFormOfTheLists) {
    const int ok = tarnel::detail::ConvertCommand::kOk;
    const int failed = tarnel::detail::ConvertCommand::kFailed;
    const int usage = tarnel::detail::ConvertCommand::kUsage;
    TempDir dir;
    WriteCharLists(dir.Path() + "/");
    const std::string out = dir.File("binarySource");
    EXPECT_EQ(Convert({"charclass", dir.Path(), out}), ok);
    tarnel::detail::CharType loaded;
    loaded.LoadBinaryFile(out);
    EXPECT_EQ(loaded.GetCharType(kYi), 1);
    EXPECT_EQ(loaded.GetCNameType(kWang), 3);
    EXPECT_EQ(loaded.GetPuncType(kComma), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Convert({"charclass", dir.Path()}), usage);
    // The directory no does not exist, so the lists load but the output cannot be opened, which
    // gives kFailed and not kUsage.
    EXPECT_EQ(Convert({"charclass", dir.Path(), dir.File("no/binarySource")}), failed);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Cannot write " + dir.File("no/binarySource")), std::string::npos);
}

}  // namespace
