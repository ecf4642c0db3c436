// The heap a pane's redraws take their scratch memory from, kept between redraws.
#pragma once

#include <cstddef>

namespace graphs {

// Every redraw allocates and frees blocks inside the libraries it draws with (Cairo's
// polygons and scan converter, Mesa's vertex and command buffers). With glibc's starting
// thresholds, each free at the top of the heap gives those pages back to the kernel and the
// next redraw asks for them again: system calls and page faults a redraw, most of a small
// redraw's time in a new process. glibc raises its mapping and trimming thresholds (to a
// freed mapped block's size and twice that, and on from there as larger blocks come and go)
// the first time it frees a block it had mapped: this frees one such block of `bytes` once,
// so that the heap behaves as one that has run for a while, without fixing the thresholds
// (which would stop them from growing). A later call with a larger size frees a larger one.
void KeepHeapForRedraws(std::size_t bytes);

}  // namespace graphs
