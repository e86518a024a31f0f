#ifndef TARNEL_PIPELINE_MODELLOADING_H
#define TARNEL_PIPELINE_MODELLOADING_H

#include <memory>
#include <ostream>
#include <string>

#include "tarnel/ModelSet.h"

namespace tarnel::detail {

// Loads a model set, its messages passed on to echo as they come (the
// command line's way) or, with echo null, only kept for the error.
std::shared_ptr<const tarnel::ModelSet> LoadModelSet(const std::string& directory, const tarnel::ModelParts& parts,
                                                     std::ostream* echo, tarnel::LoadError& error);

// directory with a '/' at its end ("" stays "").
std::string AsDirectory(const std::string& directory);

}  // namespace tarnel::detail

#endif
