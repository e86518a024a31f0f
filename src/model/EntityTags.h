#ifndef TARNEL_MODEL_ENTITYTAGS_H
#define TARNEL_MODEL_ENTITYTAGS_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::detail {

// A named entity over the words begin .. end - 1 of a sentence; type is
// PER, LOC or ORG.
struct WordEntity {
    size_t begin = 0;
    size_t end = 0;
    std::string type;
};

// The entity model tags every word BIOES: B-, I- and E- for the first,
// inner and last word of an entity, S- for an entity of one word, O outside.
// tags gets one tag per word for entities that neither overlap nor leave
// the words.
void EntityTagsOf(size_t words, const std::vector<WordEntity>& entities, std::vector<std::string>& tags);

// The entities of a tag sequence. A search may give a sequence that BIOES
// does not allow: an entity ends at E-, before an O, an S- or a B-, or
// where the type changes, and an I- or E- without an open entity opens one.
void EntitiesOfTags(const std::vector<std::string>& tags, std::vector<WordEntity>& entities);

// The entity type that a user word's tag makes it: nr PER, ns LOC, nt ORG,
// and PER, LOC and ORG themselves for tag sets without those tags; "" for
// another tag.
std::string EntityTypeOfUserTag(const std::string& tag);

}  // namespace tarnel::detail

#endif
