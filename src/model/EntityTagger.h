#ifndef TARNEL_MODEL_ENTITYTAGGER_H
#define TARNEL_MODEL_ENTITYTAGGER_H

#include <string>
#include <vector>

#include "model/EntityScore.h"
#include "model/EntityTags.h"
#include "model/TagSearch.h"

namespace tarnel::detail {

// Finds the entities of a sentence of tagged words: the taggers' beam
// search over the BIOES tags with the entity scorer.
class EntityTagger {
public:
    // scorer (not owned) must outlive it.
    EntityTagger(EntityScore& scorer, int order);
    EntityTagger(const EntityTagger&) = delete;
    EntityTagger& operator=(const EntityTagger&) = delete;

    // The entities of words, written as EntityScore reads them. fixed, when
    // given, holds per word an entity type that the word is alone ("" for
    // none); a type the model lacks is left to the search.
    void Find(const std::vector<std::string>& words, const std::vector<std::string>* fixed,
              std::vector<WordEntity>& entities);

private:
    TagSearch<EntityScore> _search;
    EntityScore* _scorer;
    std::vector<int> _tags;
    std::vector<int> _fixed;
    std::vector<std::string> _names;
};

}  // namespace tarnel::detail

#endif
