// Colour arithmetic for drawing states.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

namespace UGraphicUtils {

// Each component halfway to white (the form of a colour in an inactive or disabled pane).
void Lighten(RGBColor& ioColor);

}  // namespace UGraphicUtils
