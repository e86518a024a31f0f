// Every seed of the fuzz corpus and every input a fuzz run ever crashed on,
// fed to the same entry as the fuzz target: each must run clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "robust/FuzzEntries.h"
#include "robust/TinyModels.h"
#include "support/WholeFile.h"

namespace tarnel::detail {
namespace {

namespace fs = std::filesystem;

// Runs every file of root/<target>/ through the entry of <target>; returns the number of files.
size_t RunInputs(const fs::path& root) {
    size_t count = 0;
    for (const fs::directory_entry& target : fs::directory_iterator(root)) {
        const FuzzEntries::Entry entry = FuzzEntries::ByName(target.path().filename().string());
        EXPECT_NE(nullptr, entry) << "no fuzz entry named " << target.path().filename();
        if (entry == nullptr) continue;
        for (const fs::directory_entry& input : fs::directory_iterator(target.path())) {
            const std::string bytes = ReadWhole(input.path().string());
            EXPECT_EQ("", entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << input.path();
            ++count;
        }
    }
    return count;
}

TEST(FuzzInputsTest, SeedCorpusRunsClean) {
    EXPECT_GT(RunInputs(fs::path(TARNEL_SOURCE_DIR) / "fuzz" / "corpus"), 0u);
}

TEST(FuzzInputsTest, SavedCrashInputsRunClean) {
    EXPECT_GT(RunInputs(fs::path(TARNEL_SOURCE_DIR) / "tests" / "robust" / "inputs"), 0u);
}

}  // namespace
}  // namespace tarnel::detail
