#include "toolkit/ToolkitIcons.h"

#include <algorithm>

#include "toolbox/menus/MenuIcons.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

namespace toolkit {

bool PlotIconFamily(Handle family, const Rect& where, bool disabled) {
  const int w = where.right - where.left, h = where.bottom - where.top;
  if (!family || w <= 0 || h <= 0) return false;
  toolbox::menus::IconImage icon;
  if (!toolbox::menus::IconFromSuite(family, std::min(w, h), icon)) return false;

  GrafPtr port = nullptr;
  GetPort(&port);
  const BitMap* portBits = GetPortBitMapForCopyBits(port);
  if (!portBits) return false;
  // What lies under the icon, blended with it, then copied back through the port's clip.
  Rect local{0, 0, SInt16(h), SInt16(w)};
  GWorldPtr under = nullptr;
  if (NewGWorld(&under, 32, &local, nullptr, nullptr, 0) != noErr || !under) return false;
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  ForeColor(blackColor);
  BackColor(whiteColor);
  const BitMap* underBits = GetPortBitMapForCopyBits(under);
  CopyBits(portBits, underBits, &where, &local, srcCopy, nullptr);

  PixMapHandle pm = GetGWorldPixMap(under);
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pm));
  const SInt32 rowBytes = GetPixRowBytes(pm);
  // The icon is centred in the rectangle when it is not square.
  const int left = (w - icon.width) / 2, top = (h - icon.height) / 2;
  for (int y = 0; y < icon.height; ++y) {
    auto* row = reinterpret_cast<UInt32*>(base + std::ptrdiff_t(y + top) * rowBytes);
    for (int x = 0; x < icon.width; ++x) {
      const UInt32 p = icon.pixels[std::size_t(y) * icon.width + x];
      UInt32 a = p >> 24;
      if (disabled) a /= 2;
      if (a == 0) continue;
      UInt32& d = row[x + left];
      auto mix = [a](UInt32 s, UInt32 t) { return (s * a + t * (255 - a) + 127) / 255; };
      const UInt32 r = mix((p >> 16) & 0xFF, (d >> 16) & 0xFF);
      const UInt32 g = mix((p >> 8) & 0xFF, (d >> 8) & 0xFF);
      const UInt32 b = mix(p & 0xFF, d & 0xFF);
      d = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  SetPort(port);
  CopyBits(underBits, portBits, &local, &where, srcCopy, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  DisposeGWorld(under);
  return true;
}

bool PlotIconFamilyID(ResIDT id, const Rect& where, bool disabled) {
  Handle family = GetResource(FourCC("icns"), id);
  if (!family) return false;
  return PlotIconFamily(family, where, disabled);
}

}  // namespace toolkit
