#ifndef TARNEL_UTIL_TEXTPIECES_H
#define TARNEL_UTIL_TEXTPIECES_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarnel::detail {

// Where a text of any size is cut for the analyser, which takes one line
// at a time (the search-index extensions cut their documents so): at every
// line break, and within a line at most most bytes apart, after white
// space, punctuation of a sentence or clause, or else before a character.
// The pieces as [begin, end) pairs, in order, covering the text but the
// line breaks.
void CutIntoPieces(std::string_view text, size_t most, std::vector<std::pair<size_t, size_t>>& pieces);

}  // namespace tarnel::detail

#endif
