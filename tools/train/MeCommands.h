#ifndef TARNEL_TOOLS_TRAIN_MECOMMANDS_H
#define TARNEL_TOOLS_TRAIN_MECOMMANDS_H

#include <string>
#include <vector>

namespace tarnel::detail {

class Arguments;
class CharType;

// Train the maximum-entropy models from annotated corpora: segmentation,
// Chinese and English POS, Chinese and English entities.
int RunSegMe(const std::vector<std::string>& args);
int RunPosMe(const std::vector<std::string>& args);
int RunEngMe(const std::vector<std::string>& args);
int RunNerMe(const std::vector<std::string>& args);
int RunEngNerMe(const std::vector<std::string>& args);

// The character classes of --lists or --binary-lists; false, with the
// fault on stderr, when the binary file cannot be read.
bool LoadCharClasses(const Arguments& args, CharType& charType);

}  // namespace tarnel::detail

#endif
