#ifndef TARNEL_MODEL_BIGRAMGRID_H
#define TARNEL_MODEL_BIGRAMGRID_H

#include <cstddef>
#include <cstdint>

namespace tarnel::detail {

// A grid of bigram questions: word words[b] after word prevs[a] for every
// cell a * kSide + b whose bit is set in cells. The segmenter asks one grid
// per character, every tag of it after every tag of the one before. Every
// entry is set; one that no cell asks for may hold any index.
struct BigramGrid {
    static constexpr size_t kSide = 4;
    static constexpr size_t kCells = kSide * kSide;

    // The cells of row a, and those of the columns b whose bit is set.
    static constexpr uint32_t RowCells(size_t a) { return 0xFu << (kSide * a); }
    static constexpr uint32_t CellsOfColumns(uint32_t columns) { return columns * 0x1111u; }
    static_assert(kSide == 4, "the cell masks are written for four");

    int prevs[kSide];
    int words[kSide];
    uint32_t cells;
};

}  // namespace tarnel::detail

#endif
