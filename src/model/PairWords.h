#ifndef TARNEL_MODEL_PAIRWORDS_H
#define TARNEL_MODEL_PAIRWORDS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/NameTable.h"

namespace tarnel::detail {

// The parts that stand left and right of the "/" in a model's feature
// names of some templates (number + "/" + left + "/" + right). A text of
// such a template whose left or right part never stands there names no
// feature, so it needs no lookup. Parts are kept as hashes: a collision
// only costs the lookup.
class PairWords {
public:
    static const size_t kMaxPrefixes = 16;

    // From every name of names that starts with one of the prefixes
    // ("4/", ...; at most kMaxPrefixes); a name with more than one "/"
    // after its prefix counts every split.
    void Build(const NameTable& names, const std::vector<std::string>& prefixes);
    // Where part may stand: Left(k) in a name of prefix k, Right(k) right.
    uint32_t PlacesOf(const std::string& part) const;
    static uint32_t Left(size_t k) { return 1u << (2 * k); }
    static uint32_t Right(size_t k) { return 1u << (2 * k + 1); }

private:
    // By part hash, sorted, one entry per hash.
    std::vector<std::pair<uint32_t, uint32_t>> _places;
};

}  // namespace tarnel::detail

#endif
