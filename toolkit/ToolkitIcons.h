// Plotting icon families ('icns' resources: PNG images of several sizes) into the current
// port, blended over what is there through Icon Services' plotting, for the toolkit's panes.
// The disabled look draws the icon at half its opacity.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/resources/Resources.h"

namespace toolkit {

// The family's image nearest the rectangle's size, scaled into it (local coordinates of the
// current port, clipped as the port is). False when the family holds no readable image.
bool PlotIconFamily(Handle family, const Rect& where, bool disabled);
// The same for the 'icns' resource `id`; false when there is none.
bool PlotIconFamilyID(ResIDT id, const Rect& where, bool disabled);

// The icon family that stands for the running program's own icon.
inline constexpr ResIDT kApplicationIconFamilyID = 128;

}  // namespace toolkit
