#ifndef TARNEL_TOOLS_TRAIN_MECOMMANDS_H
#define TARNEL_TOOLS_TRAIN_MECOMMANDS_H

#include <string>
#include <vector>

namespace tarnel::detail {

// Train the three maximum-entropy models from annotated corpora.
int RunSegMe(const std::vector<std::string>& args);
int RunPosMe(const std::vector<std::string>& args);
int RunEngMe(const std::vector<std::string>& args);

}  // namespace tarnel::detail

#endif
