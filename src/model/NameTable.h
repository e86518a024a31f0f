#ifndef TARNEL_MODEL_NAMETABLE_H
#define TARNEL_MODEL_NAMETABLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnel {

// Byte-string names to int values: one open-addressing table of small slots
// over one arena of (value, length, bytes) records. A model's million names
// then cost no allocation each, load in one pass and free at once.
class NameTable {
public:
    NameTable();

    // Room for count names of bytes bytes in all, so filling does not rehash.
    void Reserve(size_t count, size_t bytes);
    enum InsertResult { kAdded, kPresent, kFull };

    // Adds (name, value) unless name is present; kFull when the names would
    // pass 4 GB.
    InsertResult Insert(const char* name, size_t length, int value);
    InsertResult Insert(const std::string& name, int value) { return Insert(name.data(), name.size(), value); }
    // Insert with the name's Hash already known.
    InsertResult InsertHashed(const char* name, size_t length, uint32_t hash, int value);
    // Starts fetching the first slot of a hash, so that a run of inserts or
    // finds can overlap their memory waits.
    void Prefetch(uint32_t hash) const { __builtin_prefetch(&_slots[hash & _mask]); }
    // The value of name, or absent.
    int Find(const char* name, size_t length, int absent) const;
    int Find(const std::string& name, int absent) const { return Find(name.data(), name.size(), absent); }
    // The values of count names at once, absent for the missing ones: each
    // stage starts the memory fetches of the next for every name, so their
    // waits overlap. hashes is scratch room.
    void FindAll(const std::string* names, size_t count, int absent, int* values,
                 std::vector<uint32_t>& hashes) const;
    size_t Size() const { return _size; }

    static uint32_t Hash(const char* bytes, size_t length);

private:
    struct Slot {
        uint32_t hash;
        uint32_t record;
    };
    static const uint32_t kEmpty = 0xFFFFFFFFu;

    size_t FindSlot(const char* name, size_t length, uint32_t hash) const;
    int ValueAt(size_t slot, int absent) const;
    bool Matches(const Slot& slot, const char* name, size_t length, uint32_t hash) const;
    void AddRecord(const char* name, size_t length, int value);
    void Grow(size_t capacity);

    std::vector<Slot> _slots;
    std::vector<char> _arena;
    size_t _mask;
    size_t _size;
};

}  // namespace Tarnel

#endif
