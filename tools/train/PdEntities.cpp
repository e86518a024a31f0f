/*
 * Finds the entities of a line in two passes: the brackets give the compounds, then the words
 * outside them are judged by their own tags. The covered marks keep the second pass away from
 * words a compound already holds. Loose entities are appended behind the compounds, so the closing
 * sort is needed to bring the list into text order.
 */
#include "PdEntities.h"

#include <algorithm>

#include "EntityLine.h"

namespace tarnel::detail {

namespace {

// The entity type of a compound or word tag; empty for none.
std::string TypeOfTag(const std::string& tag) {
    if (tag == "nr") return "PER";
    if (tag == "ns") return "LOC";
    if (tag == "nt") return "ORG";
    return std::string();
}

bool ByBegin(const WordEntity& a, const WordEntity& b) { return a.begin < b.begin; }

}  // namespace

void PdEntities::Read(std::vector<std::string>& words, std::vector<std::string>& tags,
                      std::vector<WordEntity>& entities) {
    ReadBrackets(words, tags, TypeOfTag, entities);
    std::vector<char> covered(words.size(), 0);
    for (const WordEntity& entity : entities) {
        std::fill(covered.begin() + static_cast<long>(entity.begin), covered.begin() + static_cast<long>(entity.end), 1);
    }
    for (size_t k = 0; k < words.size();) {
        if (covered[k] != 0) {
            ++k;
            continue;
        }
        if (tags[k] == "nr") {
            // A run also ends at a covered word, so no name is joined across a compound.
            size_t end = k;
            while (end < words.size() && covered[end] == 0 && tags[end] == "nr") ++end;
            SplitNames(words, k, end, entities);
            k = end;
            continue;
        }
        const std::string type = TypeOfTag(tags[k]);
        if (!type.empty()) entities.push_back(WordEntity{k, k + 1, type});
        ++k;
    }
    std::sort(entities.begin(), entities.end(), ByBegin);
}

void PdEntities::SplitNames(const std::vector<std::string>& words, size_t begin, size_t end,
                            std::vector<WordEntity>& entities) {
    ++_runs;
    bool undecided = false;
    for (size_t k = begin; k < end;) {
        size_t length = 1;
        if (_isSurname(words[k]) && k + 1 < end) {
            // With S for a surname and x for another word, S S x is one person of three, while S S
            // S x splits into S S and S x. In S x S the last surname stands alone and marks the
            // run undecided.
            const bool threeParts = k + 2 < end && _isSurname(words[k + 1]) && !_isSurname(words[k + 2]);
            length = threeParts ? 3 : 2;
            undecided = undecided || threeParts;
        } else if (_isSurname(words[k]) && end - begin > 1) {
            undecided = true;
        }
        entities.push_back(WordEntity{k, k + length, "PER"});
        k += length;
    }
    // A run counts once, however many doubtful splits it holds.
    if (undecided) ++_undecided;
}

}  // namespace tarnel::detail
