// Large buffers backed by huge pages where the system offers them.
#ifndef GUARD_huge_pages_h
#define GUARD_huge_pages_h

#include <cstddef>
#include <vector>

// Asks the kernel to back the memory [data, data + bytes), not yet touched,
// with huge pages where it can. Every fresh 4 KiB page costs a page fault
// when first written, and on a virtual machine a fault is dear: for a million
// students the faults took a third of the run. Nothing changes but the speed,
// and nothing at all where the system does not offer huge pages.
void prefer_huge_pages(const void* data, std::size_t bytes);

// v.reserve(size), with the new memory preferring huge pages.
template <class T, class A> void reserve_large(std::vector<T, A>& v, std::size_t size) {
    if (size <= v.capacity())
        return;
    v.reserve(size);
    prefer_huge_pages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
}

#endif
