#ifndef TARNEL_ENGLISH_ENGTEXT_H
#define TARNEL_ENGLISH_ENGTEXT_H

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "util/TextSplit.h"

namespace tarnel::detail {

// Reads a count line (its leading decimal integer N) and then N lines, each
// trimmed and handed to onEntry. A count below 1 reads no entries. On a count
// line without a number, or an input that ends before N entries, sets error
// to the reason and returns false.
bool ReadCountedLines(std::istream& in, const std::function<void(std::string&)>& onEntry, std::string& error);

}  // namespace tarnel::detail

#endif
