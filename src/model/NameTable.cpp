#include "model/NameTable.h"

#include <cstring>

#include "model/HashMix.h"

namespace Tarnel {

namespace {

const size_t kMinCapacity = 16;
const size_t kLengthBytes = sizeof(uint32_t);
// Arena offsets stay below this, so a long key never equals kEmpty.
const uint64_t kMaxArena = 0xFFFFFFFFull;

// Keeps the table at most two thirds full, so probe runs stay short.
size_t CapacityFor(size_t count) {
    size_t capacity = kMinCapacity;
    while (capacity / 3 * 2 < count) capacity *= 2;
    return capacity;
}

}  // namespace

NameTable::NameTable() : _slots(kMinCapacity, Slot{kEmpty, 0, 0}), _mask(kMinCapacity - 1), _size(0) {}

uint64_t NameTable::InlineKey(const char* name, size_t length) {
    uint64_t key = 0;
    if (length > 0) std::memcpy(&key, name, length);
    return key | (static_cast<uint64_t>(length) << 56);
}

uint32_t NameTable::Hash(const char* bytes, size_t length) {
    if (length <= kMaxInline) return static_cast<uint32_t>(HashMix(InlineKey(bytes, length)));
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
    _arena.reserve(_arena.size() + bytes);
    if (CapacityFor(_size + count) > _slots.size()) Grow(CapacityFor(_size + count));
}

bool NameTable::MatchesLong(const Slot& slot, const char* name, size_t length, uint32_t hash) const {
    if (slot.key == kEmpty || !(slot.key & kLong) || slot.hash != hash) return false;
    const char* record = _arena.data() + (slot.key & ~kLong);
    uint32_t stored = 0;
    std::memcpy(&stored, record, kLengthBytes);
    return stored == length && std::memcmp(record + kLengthBytes, name, length) == 0;
}

size_t NameTable::FindSlot(const char* name, size_t length, uint32_t hash) const {
    size_t i = hash & _mask;
    if (length <= kMaxInline) {
        const uint64_t key = InlineKey(name, length);
        while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
        return i;
    }
    while (_slots[i].key != kEmpty && !MatchesLong(_slots[i], name, length, hash)) i = (i + 1) & _mask;
    return i;
}

int NameTable::Find(const char* name, size_t length, int absent) const {
    return ValueAt(FindSlot(name, length, Hash(name, length)), absent);
}

void NameTable::PrefetchRecord(uint32_t hash) const {
    const Slot& first = _slots[hash & _mask];
    if (first.key != kEmpty && (first.key & kLong)) __builtin_prefetch(_arena.data() + (first.key & ~kLong));
}

NameTable::InsertResult NameTable::Insert(const char* name, size_t length, int value) {
    return InsertHashed(name, length, Hash(name, length), value);
}

NameTable::InsertResult NameTable::InsertHashed(const char* name, size_t length, uint32_t hash, int value) {
    const bool isLong = length > kMaxInline;
    if (isLong && _arena.size() + kLengthBytes + length > kMaxArena) return kFull;
    if (CapacityFor(_size + 1) > _slots.size()) Grow(_slots.size() * 2);
    Slot& slot = _slots[FindSlot(name, length, hash)];
    if (slot.key != kEmpty) return kPresent;
    if (isLong) {
        slot.key = kLong | _arena.size();
        const uint32_t stored = static_cast<uint32_t>(length);
        _arena.insert(_arena.end(), reinterpret_cast<const char*>(&stored),
                      reinterpret_cast<const char*>(&stored) + kLengthBytes);
        _arena.insert(_arena.end(), name, name + length);
    } else {
        slot.key = InlineKey(name, length);
    }
    slot.hash = hash;
    slot.value = value;
    ++_size;
    return kAdded;
}

// Slots keep their full hash, so growing never reads the arena.
void NameTable::Grow(size_t capacity) {
    std::vector<Slot> old(capacity, Slot{kEmpty, 0, 0});
    old.swap(_slots);
    _mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.key == kEmpty) continue;
        size_t i = slot.hash & _mask;
        while (_slots[i].key != kEmpty) i = (i + 1) & _mask;
        _slots[i] = slot;
    }
}

}  // namespace Tarnel
