// Toolbox controls live in the window's coordinates while a focused pane draws in its
// superview's image coordinates: StControlFocus focuses the pane, then puts the port origin
// at the window's corner for its lifetime, keeping the clip where it was on the screen. It
// gives the pane's port back the origin and clip it had before, so that helpers nest: a
// control drawn from inside another's tracking finds the origin where the tracking left it.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class LPane;

class StControlFocus {
 public:
  explicit StControlFocus(LPane* pane);
  ~StControlFocus();
  StControlFocus(const StControlFocus&) = delete;
  StControlFocus& operator=(const StControlFocus&) = delete;

 private:
  GrafPtr mSavedPort = nullptr;
  GrafPtr mPort = nullptr;
  SInt16 mOriginH = 0;
  SInt16 mOriginV = 0;
  RgnHandle mSavedClip = nullptr;
};
