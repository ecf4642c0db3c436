// The pane of a toolbar window's toolbar: a view painted with the theme's toolbar
// background, except on a textured window, where the texture shows through.
#pragma once

#include "framework/LView.h"
#include "toolbox/controls/Appearance.h"

class LStream;

class LToolbarView : public LView {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("vieT");

  explicit LToolbarView(LStream* inStream);

  void ApplyForeAndBackColors() const override;

 protected:
  void DrawSelf() override;

 private:
  RGBColor mForeColor{0, 0, 0};
  RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
  SInt16 mActiveBrush = kThemeBrushToolbarBackground;
  SInt16 mInactiveBrush = kThemeBrushToolbarBackground;
};
