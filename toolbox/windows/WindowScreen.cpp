// The screen buffer and the compositor.
#include "toolbox/windows/WindowScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/windows/WindowRecord.h"

namespace toolbox::windows {
namespace {

struct ScreenState {
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  int menuBarHeight = kDefaultMenuBarHeight;
  std::vector<UInt32> pixels;
  CGrafPtr port = nullptr;
  MenuBarPainter menuBarPainter;
  struct Overlay {
    int key;
    int order;
    ScreenOverlayPainter painter;
  };
  std::vector<Overlay> overlays;  // sorted by order, then by key
  int nextOverlayKey = 1;
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

void EnsureBuffer() {
  ScreenState& s = State();
  const std::size_t n = std::size_t(s.width) * s.height;
  if (s.pixels.size() == n && s.port) return;
  s.pixels.assign(n, kDesktopColor);
  if (!s.port) {
    s.port = toolbox::quickdraw::NewBufferPort(s.pixels.data(), s.width * 4, SInt16(s.width),
                                               SInt16(s.height));
  } else {
    toolbox::quickdraw::SetBufferPortPixels(s.port, s.pixels.data(), s.width * 4,
                                            SInt16(s.width), SInt16(s.height));
  }
}

inline UInt32 Blend(UInt32 src, UInt32 dst, unsigned a) {  // a in 0..256
  if (a >= 256) return src | 0xFF000000;
  const unsigned na = 256 - a;
  const unsigned r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na) >> 8;
  const unsigned g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na) >> 8;
  const unsigned b = ((src & 0xFF) * a + (dst & 0xFF) * na) >> 8;
  return 0xFF000000 | (r << 16) | (g << 8) | b;
}

// Copies the pixels of `src` (whose pixel (0,0) lies at global `origin`, `srcWidth` wide)
// that fall inside `clip` onto the screen.
void Blit(const std::vector<UInt32>& src, int srcWidth, int srcHeight, Point origin,
          RgnHandle clip, unsigned alpha) {
  ScreenState& s = State();
  int n = 0;
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(toolbox::quickdraw::RegionData(clip), &n);
  for (int i = 0; i < n; ++i) {
    const int x0 = std::max({boxes[i].x1, 0, int(origin.h)});
    const int x1 = std::min({boxes[i].x2, s.width, origin.h + srcWidth});
    const int y0 = std::max({boxes[i].y1, 0, int(origin.v)});
    const int y1 = std::min({boxes[i].y2, s.height, origin.v + srcHeight});
    for (int y = y0; y < y1; ++y) {
      const UInt32* from = &src[std::size_t(y - origin.v) * srcWidth + (x0 - origin.h)];
      UInt32* to = &s.pixels[std::size_t(y) * s.width + x0];
      for (int x = x0; x < x1; ++x, ++from, ++to) *to = Blend(*from, *to, alpha);
    }
  }
}

void PaintMenuBar() {
  ScreenState& s = State();
  if (s.menuBarHeight <= 0) return;
  const Rect bar{0, 0, SInt16(s.menuBarHeight), SInt16(s.width)};
  GrafPtr saved;
  GetPort(&saved);
  SetPort(s.port);
  toolbox::quickdraw::ResetPortState(s.port);
  ClipRect(&bar);
  if (s.menuBarPainter) {
    s.menuBarPainter(s.port, bar);
  } else {
    const RGBColor fill{0xF4F4, 0xF4F4, 0xF4F4}, line{0x9A9A, 0x9A9A, 0x9A9A};
    RGBForeColor(&fill);
    PaintRect(&bar);
    RGBForeColor(&line);
    MoveTo(0, SInt16(s.menuBarHeight - 1));
    LineTo(SInt16(s.width - 1), SInt16(s.menuBarHeight - 1));
  }
  toolbox::quickdraw::ResetPortState(s.port);
  SetPort(saved);
}

void PaintOverlays() {
  ScreenState& s = State();
  if (s.overlays.empty()) return;
  GrafPtr saved;
  GetPort(&saved);
  const Rect all{0, 0, SInt16(s.height), SInt16(s.width)};
  // A painter may add or remove overlays; work from a copy.
  const std::vector<ScreenState::Overlay> overlays = s.overlays;
  for (const auto& o : overlays) {
    SetPort(s.port);
    toolbox::quickdraw::ResetPortState(s.port);
    ClipRect(&all);
    o.painter(s.port);
  }
  toolbox::quickdraw::ResetPortState(s.port);
  SetPort(saved);
}

}  // namespace

void DrawFrameIfNeeded(WindowRef w) {
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  const int width = std::max(1, s.right - s.left), height = std::max(1, s.bottom - s.top);
  if (!w->frameDirty && EqualRect(&s, &w->frameBounds) && w->framePort) return;
  // No port can hold a larger frame; the Window Manager never lets one come about.
  if (width > kMaxWindowExtent || height > kMaxWindowExtent ||
      (long long)width * height > kMaxWindowPixels)
    return;
  if (!EqualRect(&s, &w->frameBounds) || !w->framePort) {
    w->framePixels.assign(std::size_t(width) * height, 0xFFFFFFFF);
    if (!w->framePort) {
      w->framePort = toolbox::quickdraw::NewBufferPort(w->framePixels.data(), width * 4,
                                                        SInt16(width), SInt16(height));
    } else {
      toolbox::quickdraw::SetBufferPortPixels(w->framePort, w->framePixels.data(), width * 4,
                                              SInt16(width), SInt16(height));
    }
    w->frameBounds = s;
  } else {
    std::fill(w->framePixels.begin(), w->framePixels.end(), 0xFFFFFFFF);
  }
  GrafPtr saved;
  GetPort(&saved);
  SetPort(w->framePort);
  toolbox::quickdraw::ResetPortState(w->framePort);
  SetOrigin(s.left, s.top);  // the procedure draws in global coordinates
  toolbox::quickdraw::SetPortGlobalOffset(w->framePort, Point{s.top, s.left});
  if (w->defProc) w->defProc(0, w, kWindowMsgDraw, 0);
  SetPort(saved);
  w->frameDirty = false;
}

void SetScreenSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::clamp(width, 64, 8192);
  s.height = std::clamp(height, 64, 8192);
  EnsureBuffer();
}

int ScreenWidth() { return State().width; }
int ScreenHeight() { return State().height; }
void SetMenuBarHeight(int height) { State().menuBarHeight = std::clamp(height, 0, 64); }
int MenuBarHeight() { return State().menuBarHeight; }
void SetMenuBarPainter(MenuBarPainter painter) { State().menuBarPainter = std::move(painter); }

int AddScreenOverlay(int order, ScreenOverlayPainter painter) {
  ScreenState& s = State();
  const int key = s.nextOverlayKey++;
  auto at = std::find_if(s.overlays.begin(), s.overlays.end(),
                         [order](const ScreenState::Overlay& o) { return o.order > order; });
  s.overlays.insert(at, ScreenState::Overlay{key, order, std::move(painter)});
  return key;
}

void RemoveScreenOverlay(int key) {
  auto& v = State().overlays;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [key](const ScreenState::Overlay& o) { return o.key == key; }),
          v.end());
}

CGrafPtr ScreenPort() {
  EnsureBuffer();
  return State().port;
}

void CompositeScreen() {
  EnsureBuffer();
  ScreenState& s = State();
  std::fill(s.pixels.begin(), s.pixels.end(), kDesktopColor);
  const auto& order = WindowOrder();
  RgnHandle frameOnly = NewRgn();
  RgnHandle contentClip = NewRgn();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    WindowRef w = *it;
    if (!w->visible || w->alpha <= 0.0f) continue;
    DrawFrameIfNeeded(w);
    const unsigned alpha = unsigned(std::lround(w->alpha * 256.0f));
    // Frame where the content does not cover it; the grow box stays on top of the content.
    const Rect grow = StandardGrowBox(w);
    CopyRgn(w->contentRgn, contentClip);
    if (!EmptyRect(&grow)) {
      RgnHandle g = NewRgn();
      RectRgn(g, &grow);
      DiffRgn(contentClip, g, contentClip);
      DisposeRgn(g);
    }
    SectRgn(contentClip, w->structureRgn, contentClip);
    DiffRgn(w->structureRgn, contentClip, frameOnly);
    if (w->hasReveal) {
      RgnHandle reveal = NewRgn();
      RectRgn(reveal, &w->reveal);
      SectRgn(contentClip, reveal, contentClip);
      SectRgn(frameOnly, reveal, frameOnly);
      DisposeRgn(reveal);
    }
    const Rect& fb = w->frameBounds;
    Blit(w->framePixels, fb.right - fb.left, fb.bottom - fb.top, Point{fb.top, fb.left},
         frameOnly, alpha);
    Blit(w->pixels, std::max(1, w->content.right - w->content.left),
         std::max(1, w->content.bottom - w->content.top), Point{w->content.top, w->content.left},
         contentClip, alpha);
  }
  DisposeRgn(frameOnly);
  DisposeRgn(contentClip);
  PaintMenuBar();
  PaintOverlays();
}

void PresentScreen() {
  // A host that shows nothing until it asks is spared the compositing of every pass.
  if (host::Host* h = host::ActiveHost(); h && !h->WantsEveryFrame()) return;
  PresentScreenNow();
}

void PresentScreenNow() {
  CompositeScreen();
  if (host::Host* h = host::ActiveHost()) h->Present(ScreenBuffer());
}

host::Framebuffer ScreenBuffer() {
  EnsureBuffer();
  ScreenState& s = State();
  return host::Framebuffer{s.pixels.data(), s.width, s.height, std::ptrdiff_t(s.width) * 4};
}

UInt32 ScreenPixel(int x, int y) {
  EnsureBuffer();
  ScreenState& s = State();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return s.pixels[std::size_t(y) * s.width + x];
}

void ResetWindowManager() {
  DisposeAllWindows();
  ScreenState& s = State();
  s.width = kDefaultScreenWidth;
  s.height = kDefaultScreenHeight;
  s.menuBarHeight = kDefaultMenuBarHeight;
  s.menuBarPainter = nullptr;
  s.overlays.clear();
  EnsureBuffer();
}

}  // namespace toolbox::windows
