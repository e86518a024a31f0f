#ifndef TARNEL_SQLITE_SHAREDMODELS_H
#define TARNEL_SQLITE_SHAREDMODELS_H

#include <memory>
#include <string>

#include <tarnel/tarnel.h>

namespace tarnel::sqlite {

// The model set of a directory, loaded once per process and shared by every
// connection and table that names it, with the search lexicon read. Throws
// LoadFailure when the models or the dictionary cannot be loaded (a failure
// is not kept: a later call tries again).
std::shared_ptr<const tarnel::ModelSet> SharedModels(const std::string& directory);

}  // namespace tarnel::sqlite

#endif
