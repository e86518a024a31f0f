#ifndef TARNEL_MODEL_TAGROWS_H
#define TARNEL_MODEL_TAGROWS_H

#include <string>
#include <vector>

#include "model/NameTable.h"

namespace tarnel::detail {

// The candidate tag ids of listed keys (words or characters) of a POS
// dictionary: one row per key, the first row added for a key owning it.
class TagRows {
public:
    // kPresent leaves the key's row as it was; kFull when the index is full.
    NameTable::InsertResult Add(const std::string& key, const std::vector<int>& tags);
    // The key's row, or nullptr when it is not listed.
    const std::vector<int>* Find(const std::string& key) const;

private:
    NameTable _index;
    std::vector<std::vector<int>> _rows;
};

}  // namespace tarnel::detail

#endif
