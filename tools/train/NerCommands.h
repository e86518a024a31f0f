#ifndef TARNEL_TOOLS_TRAIN_NERCOMMANDS_H
#define TARNEL_TOOLS_TRAIN_NERCOMMANDS_H

#include <string>
#include <vector>

namespace tarnel::detail {

// "pd-entities": People's Daily lines with their compound brackets to the
// bracketed entity lines that ner-me trains on and tarnel-eval ner scores
// (the mapping of PdEntities), in UTF-8; the nr runs and those the rule
// could not decide are counted on standard error.
int RunPdEntities(const std::vector<std::string>& args);

}  // namespace tarnel::detail

#endif
