#ifndef TARNEL_PIPELINE_FULLWORDS_H
#define TARNEL_PIPELINE_FULLWORDS_H

#include <string>
#include <vector>

#include "chinese/UserWordTrie.h"
#include "model/Lexicon.h"
#include "pipeline/SubWordLexicon.h"
#include "util/Span.h"

namespace tarnel::detail {

// Where the full granularity looks words up; any but dictionary may be
// nullptr. Every list is in GBK.
struct FullWordLists {
    const SubWordLexicon* dictionary;
    const Lexicon* lexicon;
    const Lexicon* userLexicon;
    const UserWordTrie* userWords;
    // Words left out wherever they occur.
    const UserWordTrie* deleted;
};

// The full granularity of a GBK line: every word of two or more characters
// of the lists that occurs in it, overlaps and all, ordered by first
// character and then by length; then each character that none of them
// covers, a run of ASCII letters and digits as one. White space gives
// nothing.
void FindFullWords(const std::string& line, const FullWordLists& lists, std::vector<Span>& spans);

}  // namespace tarnel::detail

#endif
