#ifndef TARNEL_TOOLS_TRAIN_DICTCOMMANDS_H
#define TARNEL_TOOLS_TRAIN_DICTCOMMANDS_H

#include <string>
#include <vector>

namespace tarnel::detail {

// Build the Chinese and the English POS dictionaries from tagged corpora.
int RunDict(const std::vector<std::string>& args);
int RunEngDict(const std::vector<std::string>& args);

}  // namespace tarnel::detail

#endif
