// A swatch showing an RGB colour in a bevelled well. A click released inside broadcasts the
// value message (there is no colour picker to open); SetSwatchColor changes what it shows.
#pragma once

#include "framework/LControl.h"
#include "toolbox/quickdraw/QDTypes.h"

class LGAColorSwatchControl : public LControl {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("cswt");

  // Records Pane and Control, then the colour (red, green, blue: UInt16 each).
  explicit LGAColorSwatchControl(LStream* stream);
  LGAColorSwatchControl(const SPaneInfo& info, MessageT valueMessage, const RGBColor& color);

  const RGBColor& GetSwatchColor() const { return mSwatchColor; }
  virtual void SetSwatchColor(const RGBColor& color);

  SInt16 FindHotSpot(Point point) const override;
  void HotSpotResult(SInt16 hotSpot) override;

  // The colour rectangle inside the well.
  void CalcSwatchRect(Rect& outRect) const;

 protected:
  void DrawSelf() override;

  RGBColor mSwatchColor{0, 0, 0};
};
