#include "model/NameTable.h"

#include <cstring>

#include "util/HashMix.h"

namespace tarnel::detail {

namespace {

const size_t kMinCapacity = 16;
const size_t kLengthBytes = sizeof(uint32_t);
// Arena offsets stay below this, so a long key never equals kEmpty.
const uint64_t kMaxArena = 0xFFFFFFFFull;

// The table is kept at most 70% full, so probe runs stay short and a model
// just above a power of two in names does not get twice the room.
bool Holds(size_t capacity, size_t count) { return count <= capacity / 10 * 7; }

size_t CapacityFor(size_t count) {
    size_t capacity = kMinCapacity;
    while (!Holds(capacity, count)) capacity *= 2;
    return capacity;
}

// Eight bytes in the machine's order: the hash need not agree across machines.
uint64_t LoadWord(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

}  // namespace

NameTable::NameTable() : _slots(kMinCapacity, Slot{kEmpty, 0, 0}), _mask(kMinCapacity - 1), _size(0) {}

uint32_t NameTable::Hash(const char* bytes, size_t length) {
    if (length <= kMaxInline) return static_cast<uint32_t>(HashMix(InlineKey(bytes, length)));
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    for (; length >= 8; bytes += 8, length -= 8) h = HashMix(h ^ LoadWord(bytes));
    return static_cast<uint32_t>(HashMix(h ^ PackBytes(bytes, length)));
}

void NameTable::Reserve(size_t count, size_t bytes) {
    _arena.reserve(_arena.size() + bytes);
    if (!Holds(_slots.size(), _size + count)) Grow(CapacityFor(_size + count));
}

bool NameTable::RecordMatches(uint64_t key, const char* name, size_t length) const {
    const char* record = Record(key);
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
    for (;; i = (i + 1) & _mask) {
        const Slot& slot = _slots[i];
        if (slot.key == kEmpty) return i;
        if ((slot.key & kLong) && slot.hash == hash && RecordMatches(slot.key, name, length)) return i;
    }
}

// The slot of an entry's name, or the empty slot where it belongs.
size_t NameTable::FindEntrySlot(const Entry& entry) const {
    if (entry.key & kLong) return FindSlot(Record(entry.key) + kLengthBytes, entry.length, entry.hash);
    size_t i = entry.hash & _mask;
    while (_slots[i].key != entry.key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
    return i;
}

int NameTable::Find(const char* name, size_t length, int absent) const {
    return ValueAt(FindSlot(name, length, Hash(name, length)), absent);
}

void NameTable::PrefetchRecord(uint32_t hash) const {
    const Slot& first = _slots[hash & _mask];
    if (first.key != kEmpty && (first.key & kLong)) __builtin_prefetch(Record(first.key));
}

bool NameTable::MakeEntry(const char* name, size_t length, Entry& entry) {
    entry.hash = Hash(name, length);
    entry.length = static_cast<uint32_t>(length);
    if (length <= kMaxInline) {
        entry.key = InlineKey(name, length);
        return true;
    }
    if (length > kMaxArena || _arena.size() + kLengthBytes + length > kMaxArena) return false;
    entry.key = kLong | _arena.size();
    const uint32_t stored = static_cast<uint32_t>(length);
    _arena.insert(_arena.end(), reinterpret_cast<const char*>(&stored),
                  reinterpret_cast<const char*>(&stored) + kLengthBytes);
    _arena.insert(_arena.end(), name, name + length);
    return true;
}

NameTable::InsertResult NameTable::InsertEntry(const Entry& entry, int value) {
    if (!Holds(_slots.size(), _size + 1)) Grow(_slots.size() * 2);
    Slot& slot = _slots[FindEntrySlot(entry)];
    if (slot.key != kEmpty) return kPresent;
    slot = Slot{entry.key, entry.hash, value};
    ++_size;
    return kAdded;
}

// A long name that is present already leaves no record behind.
NameTable::InsertResult NameTable::Insert(const char* name, size_t length, int value) {
    const size_t arenaSize = _arena.size();
    Entry entry;
    if (!MakeEntry(name, length, entry)) return kFull;
    const InsertResult result = InsertEntry(entry, value);
    if (result == kPresent) _arena.resize(arenaSize);
    return result;
}

// Slots keep their full hash, so growing never reads the arena.
void NameTable::Grow(size_t capacity) {
    HugePageVector<Slot> old(capacity, Slot{kEmpty, 0, 0});
    old.swap(_slots);
    _mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.key == kEmpty) continue;
        size_t i = slot.hash & _mask;
        while (_slots[i].key != kEmpty) i = (i + 1) & _mask;
        _slots[i] = slot;
    }
}

}  // namespace tarnel::detail
