// The bytes of the private record a dragged graph carries: the pane's frame position in its
// window's port (two signed 32-bit values), its frame size (two signed 16-bit values) and the
// address of the pane that sent it, big-endian and without padding. The address takes the
// width of a pointer; it means something only inside the sending program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolbox/base/MacTypes.h"

namespace graphs {

inline constexpr std::size_t kItemDataSize = 4 + 4 + 2 + 2 + sizeof(void*);
using ItemDataBytes = std::array<UInt8, kItemDataSize>;

inline ItemDataBytes PackItemData(SInt32 h, SInt32 v, SInt16 width, SInt16 height,
                                  const void* pane) {
  ItemDataBytes out{};
  std::size_t at = 0;
  auto put = [&](std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out[at++] = static_cast<UInt8>(value >> (8 * i));
  };
  put(static_cast<UInt32>(h), 4);
  put(static_cast<UInt32>(v), 4);
  put(static_cast<UInt16>(width), 2);
  put(static_cast<UInt16>(height), 2);
  put(reinterpret_cast<std::uintptr_t>(pane), static_cast<int>(sizeof(void*)));
  return out;
}

}  // namespace graphs
