#ifndef TARNEL_TOOLS_TRAIN_FASTSEGCOMMAND_H
#define TARNEL_TOOLS_TRAIN_FASTSEGCOMMAND_H

#include <string>
#include <vector>

namespace tarnel::detail {

// Trains the linear-chain segmentation model from segmented corpora.
int RunSegFast(const std::vector<std::string>& args);

}  // namespace tarnel::detail

#endif
