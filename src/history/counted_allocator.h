#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace quorvel {

// Allocates like std::allocator and adds every byte it holds to a counter,
// so that the history knows its own memory to the byte: each container the
// history owns allocates through one of these.
template <typename T>
class CountedAllocator {
 public:
  using value_type = T;

  explicit CountedAllocator(std::size_t* bytes) : bytes_(bytes) {}
  template <typename U>
  CountedAllocator(const CountedAllocator<U>& other) : bytes_(other.Counter()) {}

  T* allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    *bytes_ += n * sizeof(T);
    return p;
  }
  void deallocate(T* p, std::size_t n) {
    std::allocator<T>().deallocate(p, n);
    *bytes_ -= n * sizeof(T);
  }

  std::size_t* Counter() const { return bytes_; }

  template <typename U>
  friend bool operator==(const CountedAllocator& a, const CountedAllocator<U>& b) {
    return a.Counter() == b.Counter();
  }

 private:
  std::size_t* bytes_;
};

using CountedString = std::basic_string<char, std::char_traits<char>, CountedAllocator<char>>;

}  // namespace quorvel
