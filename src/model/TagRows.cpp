/*
 * Stores rows in the order added, with a name index giving each key's row number.
 */
#include "model/TagRows.h"

namespace tarnel::detail {

NameTable::InsertResult TagRows::Add(const std::string& key, const std::vector<int>& tags) {
    const NameTable::InsertResult added = _index.Insert(key, static_cast<int>(_rows.size()));
    // The index took the size before this push as the row number, so only an added key may append.
    if (added == NameTable::kAdded) _rows.push_back(tags);
    return added;
}

const std::vector<int>* TagRows::Find(const std::string& key) const {
    const int row = _index.Find(key, -1);
    return row == -1 ? nullptr : &_rows[static_cast<size_t>(row)];
}

}  // namespace tarnel::detail
