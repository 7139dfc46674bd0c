#include "core/pixel_allocator.h"

#include <cstdlib>

#include "core/free_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorvel {

void* AllocateHugePages(std::size_t bytes) {
  const std::size_t size = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  void* data = std::aligned_alloc(kHugePageBytes, size);
  if (data == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice, given before the first write: without huge pages the memory
  // works the same.
  madvise(data, size, MADV_HUGEPAGE);
#endif
  return data;
}

// A buffer this large that the allocator took from its own heap, not from
// the system directly, would otherwise stay with the process once freed.
void FreeHugePages(void* data) {
  std::free(data);
  GiveBackFreeMemory();
}

}  // namespace quorvel
