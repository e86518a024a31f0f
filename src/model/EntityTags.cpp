/*
 * Converts between entity spans and BIOES tags, one way for writing tags and the other for reading
 * a search's result. Ends are exclusive in both directions.
 */
#include "model/EntityTags.h"

namespace tarnel::detail {

void EntityTagsOf(size_t words, const std::vector<WordEntity>& entities, std::vector<std::string>& tags) {
    tags.assign(words, "O");
    for (const WordEntity& entity : entities) {
        // Empty spans and spans past the last word are skipped, which keeps every index below in
        // range.
        if (entity.begin >= entity.end || entity.end > words) continue;
        if (entity.end - entity.begin == 1) {
            tags[entity.begin] = "S-" + entity.type;
            continue;
        }
        tags[entity.begin] = "B-" + entity.type;
        // For begin 2 and end 5 this tags only word 3, between B- at 2 and E- at 4.
        for (size_t k = entity.begin + 1; k + 1 < entity.end; ++k) tags[k] = "I-" + entity.type;
        tags[entity.end - 1] = "E-" + entity.type;
    }
}

void EntitiesOfTags(const std::vector<std::string>& tags, std::vector<WordEntity>& entities) {
    entities.clear();
    bool open = false;
    WordEntity current;
    for (size_t k = 0; k < tags.size(); ++k) {
        const std::string& tag = tags[k];
        const char kind = tag.size() > 2 && tag[1] == '-' ? tag[0] : 'O';
        const std::string type = kind == 'O' ? std::string() : tag.substr(2);
        // Only I- or E- of the same type extends an open entity. B-PER, I-LOC, O therefore gives
        // PER over word 0 and LOC over word 1.
        const bool continues = open && (kind == 'I' || kind == 'E') && type == current.type;
        if (open && !continues) {
            entities.push_back(current);
            open = false;
        }
        if (kind == 'O') continue;
        if (!continues) {
            current.begin = k;
            current.type = type;
            open = true;
        }
        current.end = k + 1;
        if (kind == 'E' || kind == 'S') {
            entities.push_back(current);
            open = false;
        }
    }
    // An entity still open at the last word has no later tag to close it.
    if (open) entities.push_back(current);
}

std::string EntityTypeOfUserTag(const std::string& tag) {
    if (tag == "nr" || tag == "PER") return "PER";
    if (tag == "ns" || tag == "LOC") return "LOC";
    if (tag == "nt" || tag == "ORG") return "ORG";
    return std::string();
}

}  // namespace tarnel::detail
