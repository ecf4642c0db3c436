// The framework's shortcuts over the Appearance Manager's drawing.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

namespace UAppearance {

// A group box border in `rect`: the primary or the secondary kind, active or inactive.
void DrawThemeGroupBorder(const Rect& rect, Boolean isActive, Boolean isPrimary);

}  // namespace UAppearance
