#ifndef TARNEL_TOOLS_TRAIN_DICTCOMMANDS_H
#define TARNEL_TOOLS_TRAIN_DICTCOMMANDS_H

#include <string>
#include <vector>

namespace Tarnel {

// Build the Chinese and the English POS dictionaries from tagged corpora.
int RunDict(const std::vector<std::string>& args);
int RunEngDict(const std::vector<std::string>& args);

}  // namespace Tarnel

#endif
