// Every saved input of the handler's fuzz target (seeds and inputs a fuzz run
// crashed on), through the same check: each must run clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HandlerInputCheck.h"
#include "tarnel/ModelSet.h"

namespace tarnel::service {
namespace {

namespace fs = std::filesystem;

TEST(HandlerInputsTest, SavedInputsRunClean) {
    HandlerInputCheck check(tarnel::ModelSet::Load(TARNEL_SOURCE_DIR "/data"));
    size_t count = 0;
    for (const fs::directory_entry& input : fs::directory_iterator(fs::path(TARNEL_SOURCE_DIR) / "tests/service/inputs")) {
        std::ifstream file(input.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        const std::string data = bytes.str();
        EXPECT_EQ("", check.Run(reinterpret_cast<const uint8_t*>(data.data()), data.size())) << input.path();
        ++count;
    }
    EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace tarnel::service
