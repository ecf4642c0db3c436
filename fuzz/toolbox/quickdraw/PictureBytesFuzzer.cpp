// Picture bytes arrive from resource files and drags: reading and playing them back must
// stay inside the buffers whatever they hold.
#include <cstddef>
#include <cstdint>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolbox::quickdraw::DecodedPicture decoded;
  toolbox::quickdraw::DecodePicture(data, size, decoded);
  static GWorldPtr world = [] {
    GWorldPtr w = nullptr;
    const Rect bounds{0, 0, 24, 24};
    NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
    return w;
  }();
  if (!world || size > (1u << 20)) return 0;
  Handle h = nullptr;
  if (PtrToHand(data, &h, Size(size)) != noErr) return 0;
  SetGWorld(world, nullptr);
  const Rect dst{-4, -4, 20, 28};
  DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
  DisposeHandle(h);
  return 0;
}
