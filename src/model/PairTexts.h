#ifndef TARNEL_MODEL_PAIRTEXTS_H
#define TARNEL_MODEL_PAIRTEXTS_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/MeModel.h"
#include "model/NameTable.h"

namespace Tarnel {

// The feature texts of a window that join two words, built in one buffer
// and looked up together: the taggers' features that no single word's cache
// entry can hold.
class PairTexts {
public:
    void Clear();
    // The next text: number + a + separator + b, with its value.
    void Add(const char* number, const std::string& a, const char* separator, const std::string& b, double value);
    // The ids of every text, -1 for one the model does not know.
    void LookUp(const MeModel& model);
    size_t Size() const { return _values.size(); }
    // Text i as (id, value), once looked up.
    std::pair<int, double> Feature(size_t i) const { return std::make_pair(_ids[i], _values[i]); }

private:
    std::string _bytes;
    std::vector<size_t> _ends;
    std::vector<double> _values;
    std::vector<NameTable::NameView> _names;
    std::vector<int> _ids;
};

}  // namespace Tarnel

#endif
