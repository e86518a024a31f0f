/*
 * Loads the entity tagger's model, refuses it without the tag O, then prepares its previous-tag
 * features for the scorers.
 */
#include "model/EntityModel.h"

#include "model/EntityScore.h"
#include "util/FormatError.h"

namespace tarnel::detail {

EntityModel::EntityModel(const std::string& path, std::ostream& progress) {
    progress << "Entity model Initializing ... " << std::flush;
    _tags.Model().LoadModel(path);
    if (_tags.Model().GetTagId("O") < 0) {
        throw FormatError(path, -1, 0, "\nThe model " + path + " has no tag O.\n");
    }
    // B_0 in place of a tag name gives the text "0/B_0".
    _tags.CachePrevTagFeatures(EntityScore::PrevTagFeature("B_0"), EntityScore::PrevTagFeature(""),
                               EntityScore::PrevTagFeature);
    progress << "done" << std::endl;
}

}  // namespace tarnel::detail
