#ifndef TARNEL_SQLITE_INDEXTERM_H
#define TARNEL_SQLITE_INDEXTERM_H

#include <string>

namespace tarnel::sqlite {

// The term an index keeps for a UTF-8 token: the token without the
// punctuation and symbols at its ends ("end." gives "end"), ASCII letters
// lower-cased and each byte that is not UTF-8 replaced by U+FFFD; begin and
// end are where the term's bytes lie in the token. False, leaving the rest
// unspecified, for a token of punctuation and symbols alone, which the index
// leaves out.
bool IndexTerm(const std::string& token, std::string& term, size_t& begin, size_t& end);

}  // namespace tarnel::sqlite

#endif
