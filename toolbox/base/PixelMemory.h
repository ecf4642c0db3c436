// Memory for pixel buffers (the screen, the hosts' copies of it, windows' pixels), in
// transparent huge pages, so that first writes fault in a page every 2 MB instead of every
// 4 KB. A block of 2 MB or more is mapped from the system on its own, on a 2 MB boundary; a
// block of kPooledFrom bytes up to 2 MB gets small pages of a huge page it shares with
// others; smaller blocks come from the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace toolbox::base {

inline constexpr std::size_t kPooledFrom = std::size_t(32) << 10;

// A block's contents start undefined; it is freed with the size it was asked for.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* block, std::size_t bytes);
// The bytes a block of 2 MB or more maps (tests): a whole number of huge pages when rounding
// up wastes little, else of small pages; 0 for a smaller block.
std::size_t PixelMemoryMappedBytes(std::size_t bytes);
// Whether a block of `bytes` shares a huge page with others.
bool PixelMemoryIsPooled(std::size_t bytes);

// An allocator for std::vector that takes its blocks from AllocatePixelMemory.
template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocatePixelMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { FreePixelMemory(p, n * sizeof(T)); }
  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

// Pixels held on this allocator compare with pixels held on any other.
template <class T, class A>
  requires(!std::is_same_v<A, PixelAllocator<T>>)
bool operator==(const std::vector<T, PixelAllocator<T>>& a, const std::vector<T, A>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Owns `count` elements of T taken from AllocatePixelMemory, not initialised.
template <class T>
class PixelBlock {
 public:
  PixelBlock() = default;
  explicit PixelBlock(std::size_t count)
      : data_(PixelAllocator<T>().allocate(count)), count_(count) {}
  PixelBlock(PixelBlock&& other) noexcept : data_(other.data_), count_(other.count_) {
    other.data_ = nullptr;
    other.count_ = 0;
  }
  PixelBlock& operator=(PixelBlock&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = other.data_;
      count_ = other.count_;
      other.data_ = nullptr;
      other.count_ = 0;
    }
    return *this;
  }
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;
  ~PixelBlock() { Release(); }

  T* get() const { return data_; }
  std::size_t size() const { return count_; }

 private:
  void Release() {
    if (data_) PixelAllocator<T>().deallocate(data_, count_);
    data_ = nullptr;
    count_ = 0;
  }
  T* data_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace toolbox::base
