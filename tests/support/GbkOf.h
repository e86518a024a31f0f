#ifndef TARNEL_TESTS_SUPPORT_GBKOF_H
#define TARNEL_TESTS_SUPPORT_GBKOF_H

#include <string>

namespace tarnel::detail {

// The GBK text of UTF-8 test text, which must convert (a failure is a test
// failure, naming the text).
std::string GbkOf(const std::string& utf8);

}  // namespace tarnel::detail

#endif
