// Colour arithmetic of the theme and of the framework's text drawing: lightening, dimming,
// mixing, and the colours each variant of the theme is built on.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::controls {

// Each component halfway to white (the truncated half of the distance): what disabled text
// and inactive labels use. Applied twice it gives three quarters of the way.
RGBColor LightenColor(const RGBColor& c);
// The same step, as the framework's text drawing dims a colour.
RGBColor DimTextColor(const RGBColor& c);
// a + (b − a)·t, rounded, t in 0..1.
RGBColor MixColor(const RGBColor& a, const RGBColor& b, double t);
constexpr RGBColor Grey(UInt16 v) { return RGBColor{v, v, v}; }
// From 8-bit channels.
constexpr RGBColor Rgb8(unsigned r, unsigned g, unsigned b) {
  return RGBColor{UInt16(r * 0x101), UInt16(g * 0x101), UInt16(b * 0x101)};
}

// The variant's base tint (the colour of selected and default elements) and its selection
// highlight colour.
RGBColor VariantTint(bool graphite);
RGBColor VariantHighlight(bool graphite);

}  // namespace toolbox::controls
