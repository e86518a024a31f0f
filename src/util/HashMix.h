#ifndef TARNEL_UTIL_HASHMIX_H
#define TARNEL_UTIL_HASHMIX_H

#include <cstdint>

namespace tarnel::detail {

// Spreads every input bit over the whole word (the 64-bit finalizer of
// MurmurHash3), for the open-addressing tables.
inline uint64_t HashMix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace tarnel::detail

#endif
