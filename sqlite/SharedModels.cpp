/*
 * Keeps one mutex-guarded map of model sets, keyed by the directory exactly as spelled.
 */
#include "SharedModels.h"

#include <map>
#include <mutex>

namespace tarnel::sqlite {

std::shared_ptr<const tarnel::ModelSet> SharedModels(const std::string& directory) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const tarnel::ModelSet>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    // The lock is held while loading, so a second caller waits; if Load throws, the entry stays
    // null.
    std::shared_ptr<const tarnel::ModelSet>& models = loaded[directory];
    if (models) return models;
    // Segmentation and the search lexicon.
    models = tarnel::ModelSet::Load(directory, tarnel::ModelParts::Chinese(false));
    return models;
}

}  // namespace tarnel::sqlite
