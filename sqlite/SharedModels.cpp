#include "SharedModels.h"

#include <map>
#include <mutex>

namespace tarnel::sqlite {

std::shared_ptr<const tarnel::ModelSet> SharedModels(const std::string& directory) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const tarnel::ModelSet>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const tarnel::ModelSet>& models = loaded[directory];
    if (models) return models;
    std::shared_ptr<const tarnel::ModelSet> fresh =
        tarnel::ModelSet::Load(directory, tarnel::ModelParts::Chinese(false));
    // The first Search call reads the dictionary: its failure belongs to the load.
    tarnel::Analyzer(fresh, tarnel::Encoding::Utf8).Segment("", tarnel::Granularity::Search);
    models = fresh;
    return models;
}

}  // namespace tarnel::sqlite
