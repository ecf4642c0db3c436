// One of the two scroll arrows of a page controller: the left arrow shows earlier tabs, the
// right arrow later ones. It is dimmed when there is nothing more to show that way.
#pragma once

#include "framework/LPane.h"

class LPageController;

class LPageArrow : public LPane {
 public:
  LPageArrow(const SPaneInfo& paneInfo, LPageController* controller, Boolean pointsLeft);

  Boolean PointsLeft() const { return mPointsLeft; }
  Boolean IsPushed() const { return mPushed; }
  // True when a click would scroll the tabs.
  Boolean CanScroll() const;

  virtual void DrawPageArrowNormalColor();
  virtual void DrawPageArrowDimmedColor();
  virtual void DrawPageArrowGlyph();
  // Devices of fewer than 4 bits: a framed white box.
  virtual void DrawPageArrowBW();

 protected:
  void DrawSelf() override;
  // Active and inactive look different: each change redraws the pane.
  void ActivateSelf() override { Refresh(); }
  void DeactivateSelf() override { Refresh(); }
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

  LPageController* mController;
  Boolean mPointsLeft;
  Boolean mPushed = false;
};
