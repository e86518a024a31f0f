#ifndef TARNEL_TESTS_SUPPORT_KNOWNTEXTS_H
#define TARNEL_TESTS_SUPPORT_KNOWNTEXTS_H

#include <string>
#include <vector>

namespace tarnel::detail {

// Which feature texts a test model knows: every other one, and the first of
// each template (the number a text starts with), so that every template
// has both known and unknown texts.
std::vector<bool> KnownEveryOther(const std::vector<std::string>& texts);

}  // namespace tarnel::detail

#endif
