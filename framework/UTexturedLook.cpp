/*
 * Helpers for drawing on textured windows: they make a grey colour set current, find a pane's
 * textured window, and copy that window's background buffer into the current port. CopyBits
 * colourizes by the port's fore and back colours, so the black on white that PrepareCopy sets
 * leaves copied pixels unchanged.
 */
#include "framework/UTexturedLook.h"

#include "framework/LPane.h"
#include "framework/LWindow.h"
#include "framework/UGraphicUtils.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/windows/MacWindows.h"

namespace framework::textured {

void SetColourSet(const ColourSet& set) {
  // Each set stores one level, repeated for red, green and blue; 0xC000 gives an even grey.
  const RGBColor fore{set.fore, set.fore, set.fore};
  const RGBColor back{set.back, set.back, set.back};
  RGBForeColor(&fore);
  RGBBackColor(&back);
  BackPat(&set.pattern);
}

LWindow* TexturedWindowOf(const LPane* pane) {
  if (!pane) return nullptr;
  GrafPtr port = pane->GetMacPort();
  WindowRef window = port ? GetWindowFromPort(port) : nullptr;
  LWindow* object = window ? LWindow::FetchWindowObject(window) : nullptr;
  // A null at any step (port, window, framework object) or a missing metal attribute gives
  // nullptr.
  return object && object->HasAttribute(windAttr_Metal) ? object : nullptr;
}

void PrepareCopy() {
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  BackPat(&toolbox::quickdraw::kWhitePattern);
}

bool CopyFromBackground(const LPane* pane, const Rect& source, const Rect& destination) {
  LWindow* window = TexturedWindowOf(pane);
  GWorldPtr world = window ? window->GetGWorldPtr() : nullptr;
  // A textured window with no buffer yet answers false, the same as a plain window.
  if (!world) return false;
  GrafPtr port = nullptr;
  // The destination bitmap is whatever port is current when this is called.
  GetPort(&port);
  CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &source,
           &destination, srcCopy, nullptr);
  return true;
}

void DimTextOnTexture(RGBColor& ioColour) { UGraphicUtils::Lighten(ioColour); }

}  // namespace framework::textured
