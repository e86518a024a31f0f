#ifndef TARNEL_TOOLS_TRAIN_ENTITYLINE_H
#define TARNEL_TOOLS_TRAIN_ENTITYLINE_H

#include <functional>
#include <string>
#include <vector>

#include "model/EntityTags.h"

namespace tarnel::detail {

// The bracketed lines of the entity tasks, "[江/nr 泽民/nr]PER 发表/v ", and
// People's Daily's compounds, read from the tokens that CorpusReader splits
// at their last "/": the first word of a bracket starts with "[" (a word
// that is "[" alone is a word), the tag of its last ends in "]" and the
// bracket's type.
//
// Strips the brackets from words and tags and gives an entity of type
// typeOf(bracket type) for each bracket that opens and closes, when that
// is not empty. A "[" inside an open bracket drops the open one; a "]"
// without one and a bracket left open at the end are read as words.
void ReadBrackets(std::vector<std::string>& words, std::vector<std::string>& tags,
                  const std::function<std::string(const std::string&)>& typeOf, std::vector<WordEntity>& entities);

// The bracketed line of tagged words with their entities, as the entity
// tasks print it.
std::string EntityLine(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                       const std::vector<WordEntity>& entities);

}  // namespace tarnel::detail

#endif
