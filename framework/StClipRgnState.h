// Saves the current port's clip region and restores it when the object goes; meanwhile the
// clip may be narrowed, for instance to leave out a rectangle already drawn.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class StClipRgnState {
 public:
  StClipRgnState();
  ~StClipRgnState();
  StClipRgnState(const StClipRgnState&) = delete;
  StClipRgnState& operator=(const StClipRgnState&) = delete;

  // Clips to the saved clip minus the rectangle (local coordinates).
  void ClipToDifference(const Rect& rect);

 private:
  GrafPtr mPort = nullptr;
  RgnHandle mSaved = nullptr;
};
