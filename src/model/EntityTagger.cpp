/*
 * Turns a sentence into entities in three steps: types fixed by the caller become single-word
 * tags, the search picks a tag per word, and EntitiesOfTags joins the tags into spans. The scratch
 * vectors are reused from call to call, so one tagger serves one sentence at a time.
 */
#include "model/EntityTagger.h"

namespace tarnel::detail {

EntityTagger::EntityTagger(EntityScore& scorer, int order) : _search(&scorer, order), _scorer(&scorer) {
    _search.SetPosSize(scorer.GetPosSize());
}

void EntityTagger::Find(const std::vector<std::string>& words, const std::vector<std::string>* fixed,
                        std::vector<WordEntity>& entities) {
    entities.clear();
    if (words.empty()) return;
    bool anyFixed = false;
    if (fixed != nullptr) {
        // -1 leaves a word to the search.
        _fixed.assign(words.size(), -1);
        for (size_t k = 0; k < words.size() && k < fixed->size(); ++k) {
            if ((*fixed)[k].empty()) continue;
            _fixed[k] = _scorer->Model().SingleTag((*fixed)[k]);
            anyFixed = anyFixed || _fixed[k] >= 0;
        }
    }
    _search.Viterbi(words, _tags, anyFixed ? &_fixed : nullptr);
    _names.resize(_tags.size());
    for (size_t k = 0; k < _tags.size(); ++k) _names[k] = _scorer->GetPos(_tags[k]);
    EntitiesOfTags(_names, entities);
}

}  // namespace tarnel::detail
