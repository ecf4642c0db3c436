#include "graphs/RedrawHeap.h"

#include <cstdlib>

namespace graphs {

void KeepHeapForRedraws(std::size_t bytes) {
#if defined(__GLIBC__)
  static std::size_t kept = 0;
  if (bytes <= kept) return;
  kept = bytes;
  // Never touched, so never given pages; volatile, so that the pair is not left out.
  void* volatile block = std::malloc(bytes);
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace graphs
