#ifndef TARNEL_CHINESE_FASTROWTABLE_H
#define TARNEL_CHINESE_FASTROWTABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "util/HashMix.h"
#include "util/HugePageAllocator.h"

namespace tarnel::detail {

// Rows of int16 weights by 64-bit key (never 0) in an open-addressing table
// at most 70 % full. A key sits just before its row, so that a lookup
// nearly always touches one place in memory.
class FastRowTable {
public:
    // stride: the weights of a row.
    explicit FastRowTable(size_t stride = 4) : _entry(kKeyCells + stride) {}

    // Room for count keys; then Add each once.
    void Reserve(size_t count) {
        size_t capacity = 16;
        while (capacity * 7 < count * 10) capacity *= 2;
        _mask = capacity - 1;
        _cells.assign(capacity * _entry, 0);
    }
    int16_t* Add(uint64_t key) {
        size_t slot = HashMix(key) & _mask;
        while (KeyAt(slot) != 0 && KeyAt(slot) != key) slot = (slot + 1) & _mask;
        std::memcpy(&_cells[slot * _entry], &key, sizeof key);
        return &_cells[slot * _entry + kKeyCells];
    }
    // A lookup in steps, so that a caller can start many before it waits
    // for the first: the slot of key, fetching its place, then the row
    // from the slot on (nullptr when the table lacks the key).
    size_t Slot(uint64_t key) const { return HashMix(key) & _mask; }
    void Prefetch(size_t slot) const {
        if (!_cells.empty()) __builtin_prefetch(_cells.data() + slot * _entry);
    }
    const int16_t* Find(uint64_t key) const { return FindFrom(Slot(key), key); }
    const int16_t* FindFrom(size_t start, uint64_t key) const {
        if (_cells.empty()) return nullptr;
        for (size_t slot = start;; slot = (slot + 1) & _mask) {
            const uint64_t held = KeyAt(slot);
            if (held == key) return &_cells[slot * _entry + kKeyCells];
            if (held == 0) return nullptr;
        }
    }

private:
    static const size_t kKeyCells = sizeof(uint64_t) / sizeof(int16_t);
    uint64_t KeyAt(size_t slot) const {
        uint64_t key;
        std::memcpy(&key, &_cells[slot * _entry], sizeof key);
        return key;
    }

    size_t _entry;
    size_t _mask = 0;
    HugePageVector<int16_t> _cells;
};

}  // namespace tarnel::detail

#endif
