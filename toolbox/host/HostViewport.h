// Where the screen shows inside a host window of any size: scaled by one factor on both
// axes so that its shape is kept, centred, with bars of the background on the two sides
// that are left over. A window that is a whole multiple of the screen shows it crisp at
// that multiple. Mouse positions in the window map back through the same transform.
#pragma once

#include "toolbox/base/MacTypes.h"

namespace toolbox::host {

class HostViewport {
 public:
  HostViewport(int screenWidth, int screenHeight);

  // The window is now `width` × `height` pixels (at least one each way).
  void SetWindowSize(int width, int height);

  // The screen's place in the window, in window pixels.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether the screen shows pixel for pixel (window and screen of one size).
  bool IsOneToOne() const;

  // The screen point under a window pixel, kept on the screen (a pointer over a bar, or
  // outside the window while a held button captures it, is at the nearest edge).
  Point ToScreen(int windowX, int windowY) const;
  // The window pixel at the middle of where screen point `p` shows (ToScreen's inverse).
  void ToWindow(Point p, int* windowX, int* windowY) const;

 private:
  int screenWidth_;
  int screenHeight_;
  int left_ = 0;
  int top_ = 0;
  int width_;
  int height_;
};

}  // namespace toolbox::host
