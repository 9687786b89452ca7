// Large buffers backed by huge pages where the system offers them.
#include "huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

void prefer_huge_pages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Below a few huge pages the faults saved are too few to matter.
    const std::uintptr_t huge_page = std::uintptr_t(2) << 20;
    if (bytes < 2 * huge_page)
        return;
    // madvise takes whole pages: the ones that lie within the range.
    const std::uintptr_t page = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}
