#include "model/NameTable.h"

#include <cstring>

#include "model/HashMix.h"

namespace Tarnel {

namespace {

const size_t kMinCapacity = 16;
const size_t kRecordHeader = 2 * sizeof(int32_t);

// Keeps the table at most two thirds full, so probe runs stay short.
size_t CapacityFor(size_t count) {
    size_t capacity = kMinCapacity;
    while (capacity / 3 * 2 < count) capacity *= 2;
    return capacity;
}

}  // namespace

NameTable::NameTable() : _slots(kMinCapacity, Slot{0, kEmpty}), _mask(kMinCapacity - 1), _size(0) {}

uint32_t NameTable::Hash(const char* bytes, size_t length) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    for (; length >= 8; bytes += 8, length -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = HashMix(h ^ word);
    }
    uint64_t tail = 0;
    if (length > 0) std::memcpy(&tail, bytes, length);
    return static_cast<uint32_t>(HashMix(h ^ tail));
}

void NameTable::Reserve(size_t count, size_t bytes) {
    _arena.reserve(_arena.size() + bytes + count * kRecordHeader);
    if (CapacityFor(_size + count) > _slots.size()) Grow(CapacityFor(_size + count));
}

bool NameTable::Matches(const Slot& slot, const char* name, size_t length, uint32_t hash) const {
    if (slot.hash != hash) return false;
    const char* record = _arena.data() + slot.record;
    uint32_t stored = 0;
    std::memcpy(&stored, record + sizeof(int32_t), sizeof(stored));
    return static_cast<size_t>(stored) == length && std::memcmp(record + kRecordHeader, name, length) == 0;
}

size_t NameTable::FindSlot(const char* name, size_t length, uint32_t hash) const {
    size_t i = hash & _mask;
    while (_slots[i].record != kEmpty && !Matches(_slots[i], name, length, hash)) i = (i + 1) & _mask;
    return i;
}

int NameTable::ValueAt(size_t slot, int absent) const {
    if (_slots[slot].record == kEmpty) return absent;
    int32_t value = 0;
    std::memcpy(&value, _arena.data() + _slots[slot].record, sizeof(value));
    return value;
}

int NameTable::Find(const char* name, size_t length, int absent) const {
    return ValueAt(FindSlot(name, length, Hash(name, length)), absent);
}

void NameTable::FindAll(const std::string* names, size_t count, int absent, int* values,
                        std::vector<uint32_t>& hashes) const {
    hashes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        hashes[i] = Hash(names[i].data(), names[i].size());
        Prefetch(hashes[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        const Slot& first = _slots[hashes[i] & _mask];
        if (first.record != kEmpty && first.hash == hashes[i]) __builtin_prefetch(_arena.data() + first.record);
    }
    for (size_t i = 0; i < count; ++i) {
        values[i] = ValueAt(FindSlot(names[i].data(), names[i].size(), hashes[i]), absent);
    }
}

NameTable::InsertResult NameTable::Insert(const char* name, size_t length, int value) {
    return InsertHashed(name, length, Hash(name, length), value);
}

NameTable::InsertResult NameTable::InsertHashed(const char* name, size_t length, uint32_t hash, int value) {
    if (_arena.size() + kRecordHeader + length >= kEmpty) return kFull;
    if (CapacityFor(_size + 1) > _slots.size()) Grow(_slots.size() * 2);
    Slot& slot = _slots[FindSlot(name, length, hash)];
    if (slot.record != kEmpty) return kPresent;
    slot.hash = hash;
    slot.record = static_cast<uint32_t>(_arena.size());
    AddRecord(name, length, value);
    ++_size;
    return kAdded;
}

void NameTable::AddRecord(const char* name, size_t length, int value) {
    const size_t offset = _arena.size();
    const uint32_t stored = static_cast<uint32_t>(length);
    _arena.resize(offset + kRecordHeader + length);
    char* record = _arena.data() + offset;
    std::memcpy(record, &value, sizeof(value));
    std::memcpy(record + sizeof(int32_t), &stored, sizeof(stored));
    if (length > 0) std::memcpy(record + kRecordHeader, name, length);
}

// Slots keep their full hash, so growing never reads the arena.
void NameTable::Grow(size_t capacity) {
    std::vector<Slot> old(capacity, Slot{0, kEmpty});
    old.swap(_slots);
    _mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.record == kEmpty) continue;
        size_t i = slot.hash & _mask;
        while (_slots[i].record != kEmpty) i = (i + 1) & _mask;
        _slots[i] = slot;
    }
}

}  // namespace Tarnel
