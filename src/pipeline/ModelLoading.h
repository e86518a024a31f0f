#ifndef TARNEL_PIPELINE_MODELLOADING_H
#define TARNEL_PIPELINE_MODELLOADING_H

#include <memory>
#include <ostream>
#include <string>

#include "tarnel/ModelSet.h"
#include "util/FormatError.h"

namespace tarnel::detail {

// Loads a model set, showing the progress texts and, on a failure, its
// messages on progress (the command line passes std::cerr; nullptr shows
// nothing). Throws LoadFailure.
std::shared_ptr<const tarnel::ModelSet> LoadModelSet(const std::string& directory, const tarnel::ModelParts& parts,
                                                     std::ostream* progress);

// The library's error for a fault of a loader.
tarnel::LoadError LoadErrorOf(const FormatError& fault);

// directory with a '/' at its end ("" stays "").
std::string AsDirectory(const std::string& directory);

}  // namespace tarnel::detail

#endif
