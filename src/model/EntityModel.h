#ifndef TARNEL_MODEL_ENTITYMODEL_H
#define TARNEL_MODEL_ENTITYMODEL_H

#include <ostream>
#include <string>

#include "model/TagModel.h"

namespace tarnel::detail {

// The loaded entity model: an ME model over the BIOES entity tags (see
// EntityTags.h) of tagged words. Complete when built and only read after:
// the scorers of every thread (EntityScore) share one.
class EntityModel {
public:
    // Loads the model (text or binary), its progress on progress; a fault,
    // or a model without the tag O, throws a FormatError.
    EntityModel(const std::string& path, std::ostream& progress);
    EntityModel(const EntityModel&) = delete;
    EntityModel& operator=(const EntityModel&) = delete;

    const TagModel& Tags() const { return _tags; }
    // The tag of an entity of one word of type ("PER", ...), -1 when the model has none.
    int SingleTag(const std::string& type) const { return _tags.Model().GetTagId("S-" + type); }

private:
    TagModel _tags;
};

}  // namespace tarnel::detail

#endif
