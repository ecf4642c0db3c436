#include "toolbox/base/PixelMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Z_PIXEL_MEMORY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define Z_PIXEL_MEMORY_ASAN 1
#endif
#ifdef Z_PIXEL_MEMORY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace toolbox::base {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

std::size_t SmallPage() {
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  return page;
}

// `bytes` mapped on a huge page boundary and marked for huge pages.
void* MapHuge(std::size_t bytes) {
  // Mapped with a huge page of slack, then trimmed to the 2 MB boundary inside it.
  void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + bytes + kHugePage;
  if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: without transparent huge pages the block works in small pages.
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void Poison(void* p, std::size_t bytes) {
#ifdef Z_PIXEL_MEMORY_ASAN
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)p, (void)bytes;
#endif
}

void Unpoison(void* p, std::size_t bytes) {
#ifdef Z_PIXEL_MEMORY_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
  (void)p, (void)bytes;
#endif
}

// Blocks between kPooledFrom and a huge page, in small pages, carved out of huge pages
// shared between them: a window's pixels take a few pages of one rather than hundreds of
// faults of their own. Each huge page keeps its free runs (offset to length, coalesced); an
// emptied one is given back, unless it is the only one left.
class Pool {
 public:
  void* Allocate(std::size_t bytes) {
    const std::size_t length = RoundUp(bytes, SmallPage());
    std::lock_guard lock(mutex_);
    for (auto& [base, page] : pages_) {
      for (auto run = page.free.begin(); run != page.free.end(); ++run) {
        if (run->second < length) continue;
        const std::size_t offset = run->first, rest = run->second - length;
        page.free.erase(run);
        if (rest) page.free.emplace(offset + length, rest);
        page.used += length;
        return Take(base + offset, bytes);
      }
    }
    auto* base = static_cast<unsigned char*>(MapHuge(kHugePage));
    Poison(base, kHugePage);
    Page& page = pages_[base];
    if (length < kHugePage) page.free.emplace(length, kHugePage - length);
    page.used = length;
    return Take(base, bytes);
  }

  void Free(void* block, std::size_t bytes) {
    const std::size_t length = RoundUp(bytes, SmallPage());
    auto* p = static_cast<unsigned char*>(block);
    std::lock_guard lock(mutex_);
    auto it = std::prev(pages_.upper_bound(p));
    Page& page = it->second;
    Poison(p, length);
    std::size_t offset = std::size_t(p - it->first), run = length;
    // Joined with the free runs on either side.
    auto next = page.free.lower_bound(offset);
    if (next != page.free.end() && next->first == offset + run) {
      run += next->second;
      next = page.free.erase(next);
    }
    if (next != page.free.begin()) {
      auto before = std::prev(next);
      if (before->first + before->second == offset) {
        offset = before->first;
        run += before->second;
        page.free.erase(before);
      }
    }
    page.free.emplace(offset, run);
    page.used -= length;
    if (page.used == 0 && pages_.size() > 1) {
      // What is mapped at this address next starts unpoisoned.
      Unpoison(it->first, kHugePage);
      munmap(it->first, kHugePage);
      pages_.erase(it);
    }
  }

 private:
  struct Page {
    std::map<std::size_t, std::size_t> free;
    std::size_t used = 0;
  };
  static void* Take(unsigned char* p, std::size_t bytes) {
    Unpoison(p, bytes);
    return p;
  }

  std::mutex mutex_;
  std::map<unsigned char*, Page> pages_;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // lives as long as the blocks it hands out, to the end
  return *pool;
}

}  // namespace

std::size_t PixelMemoryMappedBytes(std::size_t bytes) {
  if (bytes < kHugePage) return 0;
  // Rounding up to whole huge pages costs at most an eighth more memory; past that the tail
  // stays in small pages.
  const std::size_t huge = RoundUp(bytes, kHugePage);
  return huge - bytes <= bytes / 8 ? huge : RoundUp(bytes, SmallPage());
}

bool PixelMemoryIsPooled(std::size_t bytes) { return bytes >= kPooledFrom && bytes < kHugePage; }

void* AllocatePixelMemory(std::size_t bytes) {
  if (PixelMemoryIsPooled(bytes)) return ThePool().Allocate(bytes);
  const std::size_t mapped = PixelMemoryMappedBytes(bytes);
  if (mapped == 0) {
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
  }
  return MapHuge(mapped);
}

void FreePixelMemory(void* block, std::size_t bytes) {
  if (!block) return;
  if (PixelMemoryIsPooled(bytes)) {
    ThePool().Free(block, bytes);
    return;
  }
  const std::size_t mapped = PixelMemoryMappedBytes(bytes);
  if (mapped == 0) std::free(block);
  else munmap(block, mapped);
}

}  // namespace toolbox::base
