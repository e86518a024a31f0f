/*
 * Resolves the gathered texts to feature ids in one batched model call, then scatters the results
 * so that id i belongs to text i.
 */
#include "model/PairTexts.h"

namespace tarnel::detail {

void PairTexts::Clear() {
    // Resets the count alone; the buffer keeps its size for the next batch.
    _used = 0;
    _ends.clear();
    _values.clear();
    _known.clear();
}

// The names point into the buffer only once it has stopped growing.
void PairTexts::LookUp(const MeModel& model) {
    _names.clear();
    _places.clear();
    _ids.assign(_ends.size(), -1);
    size_t start = 0;
    for (size_t p = 0; p < _ends.size(); ++p) {
        if (_known[p]) {
            _names.push_back(NameTable::NameView{_bytes.data() + start, _ends[p] - start});
            _places.push_back(p);
        }
        start = _ends[p];
    }
    _found.resize(_names.size());
    model.GetFeatureIds(_names.data(), _names.size(), _found.data(), _hashes);
    for (size_t n = 0; n < _places.size(); ++n) _ids[_places[n]] = _found[n];
}

}  // namespace tarnel::detail
