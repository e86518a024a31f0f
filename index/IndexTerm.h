#ifndef TARNEL_INDEX_INDEXTERM_H
#define TARNEL_INDEX_INDEXTERM_H

#include <string>

namespace tarnel::index {

// How the search extensions turn a token into the term they index.
struct TermOptions {
    // Drops the diacritics of Latin letters (café and cafe are one term),
    // as FTS5's unicode61 remove_diacritics does.
    bool removeDiacritics = false;
};

// The term an index keeps for a UTF-8 token: the token without the
// punctuation and symbols at its ends ("end." gives "end"), case-folded
// with Unicode's simple case folding (CAFÉ gives café), each byte that is
// not UTF-8 replaced by U+FFFD and, when options ask, without diacritics;
// begin and end are where the term's bytes lie in the token. False, leaving
// the rest unspecified, for a token of punctuation and symbols alone, which
// the index leaves out.
bool IndexTerm(const std::string& token, const TermOptions& options, std::string& term, size_t& begin, size_t& end);

}  // namespace tarnel::index

#endif
