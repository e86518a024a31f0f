#ifndef TARNEL_TOOLS_TRAIN_PDENTITIES_H
#define TARNEL_TOOLS_TRAIN_PDENTITIES_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/EntityTags.h"

namespace tarnel::detail {

// The entities of a People's Daily line with its compound brackets
// ([国务院/nt 侨务/n 办公室/n]nt), as CorpusReader splits its tokens: the
// first word of a compound starts with "[", the tag of its last ends in
// "]" and the compound's tag (see ReadBrackets).
//
// A compound tagged nt is one ORG, ns one LOC, nr one PER; the brackets of
// every other compound (nz, i, l, j, ...) are dropped, its words read as
// loose words. Outside those entities an ns word is a LOC, an nt word an
// ORG, and a run of nr words is split into persons: a surname (a family
// name of the name-character classes) with the word after it is one person,
// or with the two after it when the next is a surname too and the one
// after is not (陈 方 安生); any other nr word is a person alone. A
// malformed bracket is read as ReadBrackets reads it.
class PdEntities {
public:
    explicit PdEntities(std::function<bool(const std::string&)> isSurname) : _isSurname(std::move(isSurname)) {}

    // Strips the brackets from words and tags and gives the entities.
    void Read(std::vector<std::string>& words, std::vector<std::string>& tags, std::vector<WordEntity>& entities);

    // The nr runs whose split the rule could not decide from the classes
    // alone: a three-part reading (it may be a surname alone and a pair), or
    // a surname left alone in a run of more than one word.
    size_t UndecidedRuns() const { return _undecided; }
    size_t Runs() const { return _runs; }

private:
    void SplitNames(const std::vector<std::string>& words, size_t begin, size_t end, std::vector<WordEntity>& entities);

    std::function<bool(const std::string&)> _isSurname;
    size_t _undecided = 0;
    size_t _runs = 0;
};

}  // namespace tarnel::detail

#endif
