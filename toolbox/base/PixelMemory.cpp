#include "toolbox/base/PixelMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace toolbox::base {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

std::size_t SmallPage() {
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace

std::size_t PixelMemoryMappedBytes(std::size_t bytes) {
  if (bytes < kHugePage) return 0;
  // Rounding up to whole huge pages costs at most an eighth more memory; past that the tail
  // stays in small pages.
  const std::size_t huge = RoundUp(bytes, kHugePage);
  return huge - bytes <= bytes / 8 ? huge : RoundUp(bytes, SmallPage());
}

void* AllocatePixelMemory(std::size_t bytes) {
  const std::size_t mapped = PixelMemoryMappedBytes(bytes);
  if (mapped == 0) {
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
  }
  // Mapped with a huge page of slack, then trimmed to the 2 MB boundary inside it.
  void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + mapped + kHugePage;
  if (end > aligned + mapped) munmap(reinterpret_cast<void*>(aligned + mapped), end - aligned - mapped);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: without transparent huge pages the block works in small pages.
  madvise(block, mapped, MADV_HUGEPAGE);
  return block;
}

void FreePixelMemory(void* block, std::size_t bytes) {
  if (!block) return;
  const std::size_t mapped = PixelMemoryMappedBytes(bytes);
  if (mapped == 0) std::free(block);
  else munmap(block, mapped);
}

}  // namespace toolbox::base
