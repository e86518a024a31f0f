#include "util/HugePageAllocator.h"

#include <cstdint>

#if defined(__has_include)
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif
#endif

// AddressSanitizer checks heap blocks only, so its builds keep the tables there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNEL_HEAP_ONLY
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARNEL_HEAP_ONLY
#endif

#if defined(MADV_HUGEPAGE) && !defined(TARNEL_HEAP_ONLY)
#define TARNEL_HUGE_PAGES
#endif

namespace tarnel::detail {

#if defined(TARNEL_HUGE_PAGES)

namespace {

const size_t kHugePage = size_t(1) << 21;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

size_t MappedLength(size_t bytes) { return RoundUp(bytes, static_cast<size_t>(sysconf(_SC_PAGESIZE))); }

bool Mapped(size_t bytes) { return bytes >= kHugePage; }

// Maps one huge page more than the block needs, then unmaps what lies
// before the first 2 MB boundary and after the block.
void* MapAligned(size_t bytes) {
    const size_t length = MappedLength(bytes);
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    char* const start = static_cast<char*>(raw);
    const uintptr_t address = reinterpret_cast<uintptr_t>(start);
    char* const block = start + (RoundUp(address, kHugePage) - address);
    if (block > start) munmap(start, static_cast<size_t>(block - start));
    char* const end = start + length + kHugePage;
    if (end > block + length) munmap(block + length, static_cast<size_t>(end - block - length));
    // Only the whole huge pages: a partial last one would cost memory that
    // the block never uses. Refused, the block keeps small pages and works
    // as before.
    madvise(block, length / kHugePage * kHugePage, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void* AllocateLargeBlock(size_t bytes) { return Mapped(bytes) ? MapAligned(bytes) : ::operator new(bytes); }

void FreeLargeBlock(void* block, size_t bytes) {
    if (Mapped(bytes)) {
        munmap(block, MappedLength(bytes));
    } else {
        ::operator delete(block);
    }
}

#else

void* AllocateLargeBlock(size_t bytes) { return ::operator new(bytes); }

void FreeLargeBlock(void* block, size_t) { ::operator delete(block); }

#endif

}  // namespace tarnel::detail
