#ifndef TARNEL_MODEL_WORDCACHE_H
#define TARNEL_MODEL_WORDCACHE_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/NameTable.h"

namespace tarnel::detail {

// What a tagger works out from one word alone, kept for the words met
// lately: most tokens of a text are words it has seen many times. One
// entry per slot, a newer word taking the slot of an older one, so the
// cache stays within its fixed size. The slots are taken at the first
// lookup (a scorer that only loads the models for others never takes
// them) and an entry when its slot is first filled, so a short text
// costs little more than its own words.
template <class Info>
class WordCache {
public:
    // slots is rounded up to a power of two.
    explicit WordCache(size_t slots) : _mask(RoundUp(slots) - 1) {}

    // The info of word; fill(word, info) works it out on a miss. The
    // reference holds until the next call.
    template <class Fill>
    const Info& Get(const std::string& word, Fill fill) {
        if (_slots.empty()) _slots.resize(_mask + 1);
        std::unique_ptr<Entry>& slot = _slots[NameTable::Hash(word.data(), word.size()) & _mask];
        if (!slot) {
            slot = std::make_unique<Entry>();
        } else if (slot->word == word) {
            return slot->info;
        }
        slot->word = word;
        fill(word, slot->info);
        return slot->info;
    }

    // For a changed model or dictionary.
    void Clear() { std::vector<std::unique_ptr<Entry>>().swap(_slots); }

private:
    struct Entry {
        std::string word;
        Info info;
    };

    static size_t RoundUp(size_t slots) {
        size_t size = 1;
        while (size < slots) size *= 2;
        return size;
    }

    size_t _mask;
    std::vector<std::unique_ptr<Entry>> _slots;
};

}  // namespace tarnel::detail

#endif
