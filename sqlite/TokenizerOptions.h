#ifndef TARNEL_SQLITE_TOKENIZEROPTIONS_H
#define TARNEL_SQLITE_TOKENIZEROPTIONS_H

#include <string>

#include <tarnel/tarnel.h>

#include "IndexTerm.h"

namespace tarnel::sqlite {

// The arguments of tokenize="tarnel mode search models '/a/dir'
// remove_diacritics 1" (remove_diacritics as unicode61 takes it: 1 and 2
// both drop every diacritic of a Latin letter, 0, the default, none): FTS5
// passes each bareword or quoted string on its own, so a name and its value
// come as two arguments, or as one quoted 'name=value'.
struct TokenizerOptions {
    // The granularity of documents; queries are always cut into words.
    tarnel::Granularity documents = tarnel::Granularity::Search;
    std::string models = tarnel::ModelSet::InstalledDirectory();
    tarnel::index::TermOptions terms;

    // Reads the arguments; false, with reason set, for an unknown
    // name or value.
    bool Parse(const char* const* arguments, int count, std::string& reason);
};

}  // namespace tarnel::sqlite

#endif
