/*
 * Converts with a new codec each time; a failed check does not stop the caller.
 */
#include "GbkOf.h"

#include <gtest/gtest.h>

#include "util/GbkText.h"

namespace tarnel::detail {

std::string GbkOf(const std::string& utf8) {
    GbkText codec;
    std::string gbk;
    EXPECT_TRUE(codec.ToGbk(utf8, gbk)) << utf8;
    return gbk;
}

}  // namespace tarnel::detail
