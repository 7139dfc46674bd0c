#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace quorvel {

// Buffers of at least this size are placed on huge-page boundaries and offered
// huge pages: a large picture is then faulted in a few hundred times instead
// of tens of thousands of times, which is most of the cost of reading one.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A buffer of at least `bytes` (kHugePageBytes or more) in huge pages where
// the system has them; throws std::bad_alloc. Freed with FreeHugePages.
void* AllocateHugePages(std::size_t bytes);
void FreeHugePages(void* data);

// Smaller buffers start on a cache line: a vector store of a whole line then
// writes one line, not two halves.
constexpr std::align_val_t kPixelAlignment{64};

// The allocator of pixel buffers: large ones in huge pages, and elements that
// a resize adds are left unset (default-initialised), so that a buffer that
// is written whole is not filled first.
template <typename T>
class PixelAllocator {
 public:
  using value_type = T;

  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}  // NOLINT: containers convert implicitly

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePageBytes) return static_cast<T*>(::operator new(bytes, kPixelAlignment));
    return static_cast<T*>(AllocateHugePages(bytes));
  }
  void deallocate(T* data, std::size_t n) {
    if (n * sizeof(T) < kHugePageBytes) {
      ::operator delete(data, kPixelAlignment);
    } else {
      FreeHugePages(data);
    }
  }

  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace quorvel
