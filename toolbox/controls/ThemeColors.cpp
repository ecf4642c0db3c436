/*
 * Colour arithmetic on 16-bit channels: halving the distance to white, rounded linear mixing, and
 * fixed 8-bit tints for the graphite and the other variant.
 */
#include "toolbox/controls/ThemeColors.h"

#include <algorithm>
#include <cmath>

namespace toolbox::controls {

namespace {
// The half is truncated: 0 gives 0x7FFF, and 0xFFFF stays 0xFFFF.
UInt16 HalfToWhite(UInt16 v) { return UInt16(v + (0xFFFF - v) / 2); }
}  // namespace

RGBColor LightenColor(const RGBColor& c) {
  return RGBColor{HalfToWhite(c.red), HalfToWhite(c.green), HalfToWhite(c.blue)};
}

RGBColor DimTextColor(const RGBColor& c) { return LightenColor(c); }

RGBColor MixColor(const RGBColor& a, const RGBColor& b, double t) {
  // t is clamped first. With a = 0, b = 0xFFFF and t = 0.5 the mix is 32767.5, rounded to 32768.
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](UInt16 x, UInt16 y) { return UInt16(std::lround(x + (double(y) - x) * t)); };
  return RGBColor{mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

RGBColor VariantTint(bool graphite) {
  return graphite ? Rgb8(0x6E, 0x7F, 0x94) : Rgb8(0x38, 0x75, 0xD7);
}

RGBColor VariantHighlight(bool graphite) {
  return graphite ? Rgb8(0xC7, 0xD0, 0xDB) : Rgb8(0xB5, 0xD5, 0xFF);
}

}  // namespace toolbox::controls
