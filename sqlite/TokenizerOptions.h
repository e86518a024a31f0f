#ifndef TARNEL_SQLITE_TOKENIZEROPTIONS_H
#define TARNEL_SQLITE_TOKENIZEROPTIONS_H

#include <string>

#include <tarnel/tarnel.h>

namespace tarnel::sqlite {

// The arguments of tokenize="tarnel mode search models '/a/dir'": FTS5
// passes each bareword or quoted string on its own, so a name and its value
// come as two arguments, or as one quoted 'name=value'.
struct TokenizerOptions {
    // The granularity of documents; queries are always cut into words.
    tarnel::Granularity documents = tarnel::Granularity::Search;
    std::string models = tarnel::ModelSet::InstalledDirectory();

    // Reads the arguments; false, with reason set, for an unknown
    // name or value.
    bool Parse(const char* const* arguments, int count, std::string& reason);
};

}  // namespace tarnel::sqlite

#endif
