/*
 * Lightens colours by averaging each component with white.
 */
#include "framework/UGraphicUtils.h"

namespace UGraphicUtils {

void Lighten(RGBColor& ioColor) {
  // The sum is taken in 32 bits so it cannot overflow: 0x0000 becomes 0x7FFF, and 0x8000 becomes
  // 0xBFFF.
  ioColor.red = UInt16((UInt32(ioColor.red) + 0xFFFF) / 2);
  ioColor.green = UInt16((UInt32(ioColor.green) + 0xFFFF) / 2);
  ioColor.blue = UInt16((UInt32(ioColor.blue) + 0xFFFF) / 2);
}

}  // namespace UGraphicUtils
