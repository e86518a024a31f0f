#ifndef TARNEL_MODEL_PAIRTEXTS_H
#define TARNEL_MODEL_PAIRTEXTS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/MeModel.h"
#include "model/NameTable.h"

namespace tarnel::detail {

// The feature texts of a window that join two words, built in one buffer
// and looked up together: the taggers' features that no single word's cache
// entry can hold.
class PairTexts {
public:
    void Clear();
    // The next text: number + a + separator + b, with its value; a
    // separator of '\0' stands for none.
    template <size_t N>
    void Add(const char (&number)[N], const std::string& a, char separator, const std::string& b, double value) {
        Append(number, N - 1);
        Append(a.data(), a.size());
        if (separator != '\0') Append(&separator, 1);
        Append(b.data(), b.size());
        _ends.push_back(_used);
        _values.push_back(value);
        _known.push_back(true);
    }
    // The next text, known to name no feature: it keeps its place, with id -1.
    void AddAbsent(double value) {
        _ends.push_back(_used);
        _values.push_back(value);
        _known.push_back(false);
    }
    // The ids of every text, -1 for one the model does not know.
    void LookUp(const MeModel& model);
    size_t Size() const { return _values.size(); }
    // Text i as (id, value), once looked up.
    std::pair<int, double> Feature(size_t i) const { return std::make_pair(_ids[i], _values[i]); }

private:
    // Plain copies: these texts are built for every word of every sentence.
    void Append(const char* bytes, size_t length) {
        if (_used + length > _bytes.size()) _bytes.resize(2 * (_used + length));
        std::memcpy(_bytes.data() + _used, bytes, length);
        _used += length;
    }

    // The bytes of the texts are _bytes[0 .. _used - 1]; the vector only grows.
    std::vector<char> _bytes;
    size_t _used = 0;
    std::vector<size_t> _ends;
    std::vector<double> _values;
    // False for a text added absent, which is not looked up.
    std::vector<bool> _known;
    std::vector<NameTable::NameView> _names;
    std::vector<size_t> _places;
    std::vector<int> _ids;
    std::vector<int> _found;
    std::vector<uint32_t> _hashes;
};

}  // namespace tarnel::detail

#endif
