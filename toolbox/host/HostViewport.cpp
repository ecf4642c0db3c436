/*
 * Holds where the scaled screen sits in the window and converts between window and screen pixels
 * through that placement. The constructor starts with the window at the screen's own size, at
 * offset 0. SetWindowSize recomputes the placement, and ToScreen and ToWindow read it, mapping
 * pixel centres with 64-bit arithmetic.
 */
#include "toolbox/host/HostViewport.h"

#include <algorithm>

namespace toolbox::host {

// A side of at least 1 keeps the divisions in the mappings away from zero.
HostViewport::HostViewport(int screenWidth, int screenHeight)
    : screenWidth_(std::max(1, screenWidth)),
      screenHeight_(std::max(1, screenHeight)),
      width_(screenWidth_),
      height_(screenHeight_) {}

void HostViewport::SetWindowSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // The larger scale that fits both ways, compared as cross products so that no rounding
  // decides which side is the tight one.
  const long long sw = screenWidth_, sh = screenHeight_;
  // A 1280x800 screen in a 1920x1000 window: 1920·800 > 1000·1280, so height decides. The height
  // is 1000, the width (1000·1280+400)/800 = 1600, and the left offset 160.
  if (static_cast<long long>(width) * sh <= static_cast<long long>(height) * sw) {
    width_ = width;
    height_ = static_cast<int>(std::max(1LL, (static_cast<long long>(width) * sh + sw / 2) / sw));
  } else {
    height_ = height;
    width_ = static_cast<int>(std::max(1LL, (static_cast<long long>(height) * sw + sh / 2) / sh));
  }
  // Keeps rounding from ever making the scaled screen larger than the window.
  width_ = std::min(width_, width);
  height_ = std::min(height_, height);
  left_ = (width - width_) / 2;
  top_ = (height - height_) / 2;
}

bool HostViewport::IsOneToOne() const {
  return width_ == screenWidth_ && height_ == screenHeight_;
}

Point HostViewport::ToScreen(int windowX, int windowY) const {
  // The screen pixel whose scaled square holds the window pixel's centre.
  auto map = [](int v, int offset, int shown, int size) {
    const long long num = (2LL * (v - offset) + 1) * size;
    const long long den = 2LL * shown;
    // Floor division, so positions left of or above the screen go negative and clamp to 0.
    long long p = num >= 0 ? num / den : -((-num + den - 1) / den);
    return static_cast<SInt16>(std::clamp<long long>(p, 0, size - 1));
  };
  Point p;
  p.h = map(windowX, left_, width_, screenWidth_);
  p.v = map(windowY, top_, height_, screenHeight_);
  return p;
}

void HostViewport::ToWindow(Point p, int* windowX, int* windowY) const {
  if (windowX)
    *windowX = left_ + static_cast<int>((2LL * p.h + 1) * width_ / (2LL * screenWidth_));
  if (windowY)
    *windowY = top_ + static_cast<int>((2LL * p.v + 1) * height_ / (2LL * screenHeight_));
}

}  // namespace toolbox::host
