#ifndef TARNEL_MODEL_NAMETABLE_H
#define TARNEL_MODEL_NAMETABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "util/HashMix.h"
#include "util/HugePageAllocator.h"

namespace tarnel::detail {

// Byte-string names to int values in one open-addressing table. A name of
// up to seven bytes lives in its slot; a longer one in an arena of (length,
// bytes) records. A model's million names then cost no allocation each,
// load in one pass, free at once, and a short name is found with one
// memory access.
class NameTable {
public:
    enum InsertResult { kAdded, kPresent, kFull };

    // A name's bytes, held elsewhere.
    struct NameView {
        const char* data;
        size_t size;
    };

    // A name made ready to insert: its slot key (a long name is then already
    // in the arena), its Hash and its length.
    struct Entry {
        uint64_t key;
        uint32_t hash;
        uint32_t length;
    };

    NameTable();

    // Room for count names of bytes bytes in all, so filling does not rehash.
    void Reserve(size_t count, size_t bytes);
    // Adds (name, value) unless name is present; kFull when the long names
    // would pass the arena's limit.
    InsertResult Insert(const char* name, size_t length, int value);
    InsertResult Insert(const std::string& name, int value) { return Insert(name.data(), name.size(), value); }
    // Insert in two steps, so that a run of inserts can fetch its slots
    // ahead: the entry of a name (false when the arena is full), then the
    // entry with its value (kAdded or kPresent).
    bool MakeEntry(const char* name, size_t length, Entry& entry);
    InsertResult InsertEntry(const Entry& entry, int value);
    // The value of name, or absent.
    int Find(const char* name, size_t length, int absent) const;
    int Find(const std::string& name, int absent) const { return Find(name.data(), name.size(), absent); }
    // The values of count names at once, nameOf(i) giving name i (a
    // NameView), absent for the missing ones: each stage starts the memory
    // fetches of the next for every name, so their waits overlap. hashes is
    // scratch room.
    template <class NameOf>
    void FindAll(size_t count, NameOf nameOf, int absent, int* values, std::vector<uint32_t>& hashes) const {
        hashes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const NameView name = nameOf(i);
            hashes[i] = Hash(name.data, name.size);
            Prefetch(hashes[i]);
        }
        for (size_t i = 0; i < count; ++i) PrefetchRecord(hashes[i]);
        for (size_t i = 0; i < count; ++i) {
            const NameView name = nameOf(i);
            values[i] = ValueAt(FindSlot(name.data, name.size, hashes[i]), absent);
        }
    }
    // Starts fetching the first slot of a hash, so that a run of inserts or
    // finds can overlap their memory waits.
    void Prefetch(uint32_t hash) const { __builtin_prefetch(&_slots[hash & _mask]); }

    // A name of at most kMaxPacked bytes is keyed by its bytes packed in one
    // word (the first byte lowest) and its length, so a caller that joins
    // names from parts can find them from the parts' packed bytes without
    // writing the names out.
    static const size_t kMaxPacked = 7;
    static uint64_t PackedKey(uint64_t bytes, size_t length) { return bytes | (static_cast<uint64_t>(length) << 56); }
    static uint32_t PackedHash(uint64_t key) { return static_cast<uint32_t>(HashMix(key)); }
    // hash: PackedHash(key).
    int FindPacked(uint64_t key, uint32_t hash, int absent) const {
        size_t i = hash & _mask;
        while (_slots[i].key != key && _slots[i].key != kEmpty) i = (i + 1) & _mask;
        return ValueAt(i, absent);
    }

    static uint32_t Hash(const char* bytes, size_t length);

    // visit(bytes, length) for every name, in no set order.
    template <class Visit>
    void ForEachName(Visit visit) const {
        for (const Slot& slot : _slots) {
            if (slot.key == kEmpty) continue;
            if (slot.key & kLong) {
                const char* record = Record(slot.key);
                uint32_t length = 0;
                std::memcpy(&length, record, sizeof(length));
                visit(record + sizeof(length), static_cast<size_t>(length));
                continue;
            }
            char bytes[kMaxInline];
            const size_t length = static_cast<size_t>(slot.key >> 56);
            for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(slot.key >> (8 * i));
            visit(bytes, length);
        }
    }

private:
    // key: the bytes of a short name with its length in the top byte, or
    // kLong + the arena offset of a long name's record.
    struct Slot {
        uint64_t key;
        uint32_t hash;
        int32_t value;
    };
    static const uint64_t kEmpty = ~0ull;
    static const uint64_t kLong = 1ull << 63;
    static const size_t kMaxInline = kMaxPacked;

    static uint64_t InlineKey(const char* name, size_t length) { return PackedKey(PackBytes(name, length), length); }
    // Up to seven bytes as one word, the first byte lowest on a
    // little-endian machine, in at most three loads.
    static uint64_t PackBytes(const char* bytes, size_t length) {
        uint64_t word = 0;
        size_t done = 0;
        if (length & 4) {
            uint32_t part;
            std::memcpy(&part, bytes, sizeof(part));
            word = part;
            done = sizeof(part);
        }
        if (length & 2) {
            uint16_t part;
            std::memcpy(&part, bytes + done, sizeof(part));
            word |= static_cast<uint64_t>(part) << (8 * done);
            done += sizeof(part);
        }
        if (length & 1) word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[done])) << (8 * done);
        return word;
    }
    const char* Record(uint64_t key) const { return _arena.data() + (key & ~kLong); }
    size_t FindSlot(const char* name, size_t length, uint32_t hash) const;
    size_t FindEntrySlot(const Entry& entry) const;
    int ValueAt(size_t slot, int absent) const { return _slots[slot].key == kEmpty ? absent : _slots[slot].value; }
    // Starts fetching the arena record of a long name in the hash's first slot.
    void PrefetchRecord(uint32_t hash) const;
    bool RecordMatches(uint64_t key, const char* name, size_t length) const;
    void Grow(size_t capacity);

    HugePageVector<Slot> _slots;
    HugePageVector<char> _arena;
    size_t _mask;
    size_t _size;
};

}  // namespace tarnel::detail

#endif
