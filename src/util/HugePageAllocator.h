#ifndef TARNEL_UTIL_HUGEPAGEALLOCATOR_H
#define TARNEL_UTIL_HUGEPAGEALLOCATOR_H

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace tarnel::detail {

// Blocks of bytes bytes: one of a huge page or more is mapped on its own,
// 2 MB-aligned, and the kernel is asked to back its whole huge pages with
// huge pages; any other, or one on a system without that request, comes
// from the heap.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes);

// Allocator of the models' large tables (name slots, parameters, bigram
// arrays). Their lookups read them at random, so with small pages nearly
// every read misses the TLB; huge pages make the page walks rare.
template <class T>
class HugePageAllocator {
public:
    typedef T value_type;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(size_t count) {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) { FreeLargeBlock(block, count * sizeof(T)); }
};

template <class T, class U>
bool operator==(const HugePageAllocator<T>&, const HugePageAllocator<U>&) {
    return true;
}

template <class T, class U>
bool operator!=(const HugePageAllocator<T>&, const HugePageAllocator<U>&) {
    return false;
}

template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace tarnel::detail

#endif
