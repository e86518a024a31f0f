#ifndef TARNEL_CHINESE_SEGRECORDS_H
#define TARNEL_CHINESE_SEGRECORDS_H

#include <cstddef>

namespace tarnel::detail {

// One tag candidate of a character: its LM token, its tag and that tag's
// slot (0 to 3 for B, E, M and S), and its ME score.
struct SegAlt {
    int word;
    int tag;
    int slot;
    double meScore;
};

// The candidates of one character, at most one per tag, held inline: a
// lattice then costs one block, not one per character.
class SegAlts {
public:
    static const size_t kCapacity = 4;

    // Call with fewer than kCapacity candidates.
    void push_back(const SegAlt& alt) { _items[_size++] = alt; }
    void clear() { _size = 0; }
    size_t size() const { return _size; }
    const SegAlt* data() const { return _items; }
    const SegAlt& operator[](size_t i) const { return _items[i]; }
    const SegAlt* begin() const { return _items; }
    const SegAlt* end() const { return _items + _size; }

private:
    SegAlt _items[kCapacity];
    unsigned _size = 0;
};

struct SegNode {
    SegAlts alts;
};

}  // namespace tarnel::detail

#endif
