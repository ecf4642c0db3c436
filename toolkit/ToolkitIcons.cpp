/*
 * Plots 'icns' icon families into the current port, from a handle or a resource ID. The image size
 * is picked from the rectangle's smaller side, and Icon Services' plotting draws the result.
 */
#include "toolkit/ToolkitIcons.h"

#include <algorithm>
#include <utility>

#include "toolbox/icons/IconServices.h"
#include "toolbox/menus/MenuIcons.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

namespace toolkit {

bool PlotIconFamily(Handle family, const Rect& where, bool disabled) {
  const int w = where.right - where.left, h = where.bottom - where.top;
  if (!family || w <= 0 || h <= 0) return false;
  toolbox::menus::IconImage icon;
  // The smaller side picks the size, so a 32 by 48 rectangle asks for 32; a family with no
  // readable image gives false.
  if (!toolbox::menus::IconFromSuite(family, std::min(w, h), icon)) return false;
  // Blended over the port through Icon Services' plotting, centred when not square.
  const toolbox::icons::Image image{icon.width, icon.height, std::move(icon.pixels)};
  return toolbox::icons::PlotImage(image, where, disabled, false);
}

bool PlotIconFamilyID(ResIDT id, const Rect& where, bool disabled) {
  // A missing resource gives false before anything is plotted.
  Handle family = GetResource(FourCC("icns"), id);
  if (!family) return false;
  return PlotIconFamily(family, where, disabled);
}

}  // namespace toolkit
