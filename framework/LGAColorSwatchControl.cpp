/*
 * Shows an RGB colour inside a theme placard and treats the whole frame as a single hot spot whose
 * result broadcasts the value message. The colour comes from the stream or constructor;
 * SetSwatchColor replaces it and refreshes. DrawSelf paints it inset from the frame, faded with a
 * grey edge when the control is inactive or disabled.
 */
#include "framework/LGAColorSwatchControl.h"

#include "framework/LStream.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

using toolbox::controls::StThemeLook;
using toolbox::controls::ThemeLook;

LGAColorSwatchControl::LGAColorSwatchControl(LStream* stream) : LControl(stream) {
  // Read in red, green, blue order, straight after the control's own record.
  UInt16 r = 0, g = 0, b = 0;
  *stream >> r >> g >> b;
  mSwatchColor = RGBColor{r, g, b};
}

LGAColorSwatchControl::LGAColorSwatchControl(const SPaneInfo& info, MessageT valueMessage,
                                             const RGBColor& color)
    : LControl(info, valueMessage, 0, 0, 0), mSwatchColor(color) {}

void LGAColorSwatchControl::SetSwatchColor(const RGBColor& color) {
  mSwatchColor = color;
  Refresh();
}

SInt16 LGAColorSwatchControl::FindHotSpot(Point point) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  // Any point inside the frame is hot spot 1; anything outside answers 0.
  return PtInRect(point, &frame) ? 1 : 0;
}

void LGAColorSwatchControl::HotSpotResult(SInt16) { BroadcastValueMessage(); }

void LGAColorSwatchControl::CalcSwatchRect(Rect& outRect) const {
  CalcLocalFrameRect(outRect);
  InsetRect(&outRect, 3, 3);
}

void LGAColorSwatchControl::DrawSelf() {
  StThemeLook look(ThemeLook::kGray);
  Rect frame;
  CalcLocalFrameRect(frame);
  const bool active = IsActive() && IsEnabled();
  DrawThemePlacard(&frame, active ? kThemeStateActive : kThemeStateInactive);
  Rect swatch;
  CalcSwatchRect(swatch);
  RGBColor savedFore;
  // Saved here and put back at the end, since the fill and edge both change the port's foreground.
  GetForeColor(&savedFore);
  RGBColor fill = mSwatchColor;
  if (!active) {
    // Each channel moves halfway to white: red 0x2000 gives 0x2000 + 0xDFFF/2 = 0x8FFF, and no
    // channel can pass 0xFFFF.
    fill.red = static_cast<UInt16>(fill.red + (0xFFFF - fill.red) / 2);
    fill.green = static_cast<UInt16>(fill.green + (0xFFFF - fill.green) / 2);
    fill.blue = static_cast<UInt16>(fill.blue + (0xFFFF - fill.blue) / 2);
  }
  RGBForeColor(&fill);
  PaintRect(&swatch);
  const RGBColor edge = active ? RGBColor{0, 0, 0} : RGBColor{0x8888, 0x8888, 0x8888};
  RGBForeColor(&edge);
  PenNormal();
  FrameRect(&swatch);
  RGBForeColor(&savedFore);
}
