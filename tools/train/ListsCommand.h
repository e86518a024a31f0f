#ifndef TARNEL_TOOLS_TRAIN_LISTSCOMMAND_H
#define TARNEL_TOOLS_TRAIN_LISTSCOMMAND_H

#include <string>
#include <vector>

namespace tarnel::detail {

// "charlists --out DIR CORPUS.pos...": writes the nine GBK character lists.
// The class lists are curated; the name lists join curated surnames with the
// person names (tag nr) of the GBK corpora.
int RunCharLists(const std::vector<std::string>& args);

// "abbtitle --out FILE": writes the English tokenizer's separators and
// abbreviations.
int RunAbbtitle(const std::vector<std::string>& args);

}  // namespace tarnel::detail

#endif
