// The expression module's allocator: 16-byte-aligned blocks that know their size.
#pragma once

void* MPmalloc(unsigned long size);
void* MPrealloc(void* p, unsigned long size);
void MPfree(void* p);

namespace expr::testing {
// Makes the allocation after `n` more successful ones fail (and every later one, until
// reset with a negative n). For tests of the out-of-memory paths.
void FailAllocationsAfter(long n);
}  // namespace expr::testing
