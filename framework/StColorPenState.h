// Saves the current port's pen, colours and background pattern and restores them when the
// object goes, so that a textured draw leaves no stripes behind for the next erase.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class StColorPenState {
 public:
  StColorPenState();
  ~StColorPenState();
  StColorPenState(const StColorPenState&) = delete;
  StColorPenState& operator=(const StColorPenState&) = delete;

  // Normal pen, black on white, white background pattern.
  static void Normalize();

 private:
  GrafPtr mPort = nullptr;
  PenState mPen{};
  RGBColor mFore{};
  RGBColor mBack{};
  Pattern mBackPat{};
  bool mBackPatColoured = false;
  RGBColor mBackPatOnes{0, 0, 0};
};
