#include "model/PairTexts.h"

namespace tarnel::detail {

void PairTexts::Clear() {
    _used = 0;
    _ends.clear();
    _values.clear();
}

// The names point into the buffer only once it has stopped growing.
void PairTexts::LookUp(const MeModel& model) {
    _names.resize(_ends.size());
    _ids.resize(_ends.size());
    size_t start = 0;
    for (size_t p = 0; p < _ends.size(); ++p) {
        _names[p] = NameTable::NameView{_bytes.data() + start, _ends[p] - start};
        start = _ends[p];
    }
    model.GetFeatureIds(_names.data(), _names.size(), _ids.data(), _hashes);
}

}  // namespace tarnel::detail
