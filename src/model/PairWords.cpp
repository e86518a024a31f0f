/*
 * Indexes which parts occur beside a slash in a model's names, so a text can be ruled out before
 * its lookup. Build collects a hash and a place bit for both sides of each split, sorts them and
 * merges equal hashes into one mask, which PlacesOf finds by binary search.
 */
#include "model/PairWords.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarnel::detail {

void PairWords::Build(const NameTable& names, const std::vector<std::string>& prefixes) {
    // Each prefix takes two bits, so 16 prefixes fill the 32-bit mask and another would shift past
    // it.
    if (prefixes.size() > kMaxPrefixes) throw std::length_error("PairWords: too many prefixes");
    std::vector<std::pair<uint32_t, uint32_t>> places;
    names.ForEachName([&](const char* bytes, size_t length) {
        for (size_t k = 0; k < prefixes.size(); ++k) {
            const std::string& prefix = prefixes[k];
            if (length < prefix.size() || std::memcmp(bytes, prefix.data(), prefix.size()) != 0) continue;
            const char* rest = bytes + prefix.size();
            const size_t size = length - prefix.size();
            // With prefix 4/, the name 4/a/b/c yields a with b/c, then a/b with c.
            for (size_t at = 0; at < size; ++at) {
                if (rest[at] != '/') continue;
                places.emplace_back(NameTable::Hash(rest, at), Left(k));
                places.emplace_back(NameTable::Hash(rest + at + 1, size - at - 1), Right(k));
            }
        }
    });
    std::sort(places.begin(), places.end());
    _places.clear();
    for (const std::pair<uint32_t, uint32_t>& place : places) {
        if (!_places.empty() && _places.back().first == place.first) {
            _places.back().second |= place.second;
        } else {
            _places.push_back(place);
        }
    }
    _places.shrink_to_fit();
}

uint32_t PairWords::PlacesOf(const std::string& part) const {
    const uint32_t hash = NameTable::Hash(part.data(), part.size());
    // Paired with 0, the key sorts no later than any entry of its hash.
    const auto at = std::lower_bound(_places.begin(), _places.end(), std::make_pair(hash, 0u));
    return at != _places.end() && at->first == hash ? at->second : 0u;
}

}  // namespace tarnel::detail
