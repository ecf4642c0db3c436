// The screen buffer and the compositor.
#include "toolbox/windows/WindowScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "toolbox/base/PixelMemory.h"
#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/windows/WindowRecord.h"

namespace toolbox::windows {
namespace {

struct RgnDeleter {
  void operator()(MacRegion** r) const { DisposeRgn(r); }
};
using OwnedRgn = std::unique_ptr<MacRegion*, RgnDeleter>;
OwnedRgn MakeRgn() { return OwnedRgn(NewRgn()); }

// A window as the last composite put it on the screen.
struct ShownWindow {
  WindowRef window = nullptr;
  std::uint64_t serial = 0;
  OwnedRgn structure;
  Rect content{};
  Rect grow{};
  unsigned alpha = 0;
  bool hasReveal = false;
  Rect reveal{};
  UInt32 frameGeneration = 0;
};

struct ScreenState {
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  int menuBarHeight = kDefaultMenuBarHeight;
  // The screen's pixels. A new buffer is left unwritten while the next composite paints all
  // of it; it is painted with the desktop first only when read or drawn on before that.
  base::PixelBlock<UInt32> pixels;
  bool painted = false;
  CGrafPtr port = nullptr;
  MenuBarPainter menuBarPainter;
  MenuBarState menuBarState;
  std::string menuBarShown;  // the band's state when it was last painted
  bool menuBarStale = true;
  struct Overlay {
    int key;
    int order;
    ScreenOverlayPainter painter;
    ScreenOverlayBounds bounds;
    Rect painted{};  // where it painted last (the whole screen without bounds)
  };
  std::vector<Overlay> overlays;  // sorted by order, then by key
  int nextOverlayKey = 1;
  // The windows as last composited, back to front.
  std::vector<ShownWindow> shown;
  // What the next composite draws afresh, besides what it finds changed.
  OwnedRgn damage = MakeRgn();
  // What changed on the screen since the host was last shown it, and that host.
  OwnedRgn hostDamage = MakeRgn();
  std::uint64_t presentedTo = 0;
  long long lastComposited = 0;
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

Rect WholeScreen() {
  const ScreenState& s = State();
  return Rect{0, 0, SInt16(s.height), SInt16(s.width)};
}

void Damage(const Rect& r) {
  if (EmptyRect(&r)) return;
  RgnHandle g = NewRgn();
  RectRgn(g, &r);
  UnionRgn(State().damage.get(), g, State().damage.get());
  DisposeRgn(g);
}

void DamageAll() {
  const Rect all = WholeScreen();
  RectRgn(State().damage.get(), &all);
}

// Makes the buffer for the screen's size and paints a new one with the desktop; with
// `unpainted` the caller does not read it, and the next composite or read paints it.
void EnsureBuffer(bool unpainted = false) {
  ScreenState& s = State();
  const std::size_t n = std::size_t(s.width) * s.height;
  if (s.pixels.size() != n || !s.port) {
    s.pixels = base::PixelBlock<UInt32>(n);
    s.painted = false;
    DamageAll();
    if (!s.port) {
      s.port = toolbox::quickdraw::NewBufferPort(s.pixels.get(), s.width * 4, SInt16(s.width),
                                                 SInt16(s.height));
    } else {
      toolbox::quickdraw::SetBufferPortPixels(s.port, s.pixels.get(), s.width * 4,
                                              SInt16(s.width), SInt16(s.height));
    }
  }
  if (!s.painted && !unpainted) {
    std::fill_n(s.pixels.get(), n, kDesktopColor);
    s.painted = true;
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
void Blit(const WindowPixels& src, int srcWidth, int srcHeight, Point origin,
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
      UInt32* to = &s.pixels.get()[std::size_t(y) * s.width + x0];
      for (int x = x0; x < x1; ++x, ++from, ++to) *to = Blend(*from, *to, alpha);
    }
  }
}

void FillDesktop(RgnHandle area) {
  ScreenState& s = State();
  int n = 0;
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(toolbox::quickdraw::RegionData(area), &n);
  for (int i = 0; i < n; ++i) {
    const int x0 = std::max(boxes[i].x1, 0), x1 = std::min(boxes[i].x2, s.width);
    const int y0 = std::max(boxes[i].y1, 0), y1 = std::min(boxes[i].y2, s.height);
    for (int y = y0; y < y1 && x0 < x1; ++y)
      std::fill_n(&s.pixels.get()[std::size_t(y) * s.width + x0], x1 - x0, kDesktopColor);
  }
}

// Compares the part of a window's content drawn in since the last look (as its port noted
// it) with what the screen shows of it, adds the parts that changed to `into` (global) and
// keeps the new pixels as shown.
void FindDrawnContent(WindowRef w, RgnHandle into) {
  const int width = std::max(1, w->content.right - w->content.left);
  const int height = std::max(1, w->content.bottom - w->content.top);
  const std::size_t n = std::size_t(width) * height;
  if (w->pixels.size() != n) return;
  const Rect drawn = w->port ? toolbox::quickdraw::TakeDrawnArea(w->port)
                             : Rect{0, 0, SInt16(height), SInt16(width)};
  if (w->shownPixels.size() != n) {
    w->shownPixels = w->pixels;
    Rect all = w->content;
    RgnHandle g = NewRgn();
    RectRgn(g, &all);
    UnionRgn(into, g, into);
    DisposeRgn(g);
    return;
  }
  const int top = std::clamp<int>(drawn.top, 0, height);
  const int bottom = std::clamp<int>(drawn.bottom, top, height);
  const int first = std::clamp<int>(drawn.left, 0, width);
  const int end = std::clamp<int>(drawn.right, first, width);
  if (first == end || top == bottom) return;
  // Rows that differ, as bands of consecutive rows spanning their differing columns.
  std::vector<Rect> bands;
  int bandTop = -1, bandLeft = 0, bandRight = 0;
  auto flush = [&](int bandBottom) {
    if (bandTop < 0) return;
    bands.push_back(Rect{SInt16(w->content.top + bandTop), SInt16(w->content.left + bandLeft),
                         SInt16(w->content.top + bandBottom),
                         SInt16(w->content.left + bandRight)});
    bandTop = -1;
  };
  for (int y = top; y < bottom; ++y) {
    const UInt32* now = &w->pixels[std::size_t(y) * width];
    UInt32* was = &w->shownPixels[std::size_t(y) * width];
    if (std::memcmp(now + first, was + first, std::size_t(end - first) * 4) == 0) {
      flush(y);
      continue;
    }
    int left = first, right = end;
    while (now[left] == was[left]) ++left;
    while (now[right - 1] == was[right - 1]) --right;
    std::memcpy(was + left, now + left, std::size_t(right - left) * 4);
    if (bandTop < 0) {
      bandTop = y;
      bandLeft = left;
      bandRight = right;
    } else {
      bandLeft = std::min(bandLeft, left);
      bandRight = std::max(bandRight, right);
    }
  }
  flush(bottom);
  if (bands.empty()) return;
  RgnHandle g = NewRgn();
  for (const Rect& r : bands) {
    RectRgn(g, &r);
    UnionRgn(into, g, into);
  }
  DisposeRgn(g);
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
  ++w->frameGeneration;
}

void SetScreenSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::clamp(width, 64, 8192);
  s.height = std::clamp(height, 64, 8192);
  // A screen with a port has its buffer remade at once, for whoever draws through the port;
  // the first buffer waits for its first use.
  if (s.port) EnsureBuffer();
  else DamageAll();
}

int ScreenWidth() { return State().width; }
int ScreenHeight() { return State().height; }
void SetMenuBarHeight(int height) {
  State().menuBarHeight = std::clamp(height, 0, 64);
  DamageAll();
}
int MenuBarHeight() { return State().menuBarHeight; }
void SetMenuBarPainter(MenuBarPainter painter, MenuBarState state) {
  ScreenState& s = State();
  s.menuBarPainter = std::move(painter);
  s.menuBarState = std::move(state);
  s.menuBarStale = true;
}

int AddScreenOverlay(int order, ScreenOverlayPainter painter, ScreenOverlayBounds bounds) {
  ScreenState& s = State();
  const int key = s.nextOverlayKey++;
  auto at = std::find_if(s.overlays.begin(), s.overlays.end(),
                         [order](const ScreenState::Overlay& o) { return o.order > order; });
  s.overlays.insert(at, ScreenState::Overlay{key, order, std::move(painter), std::move(bounds)});
  return key;
}

void RemoveScreenOverlay(int key) {
  auto& v = State().overlays;
  for (const auto& o : v)
    if (o.key == key) Damage(o.painted);  // what it painted shows what lies under it again
  v.erase(std::remove_if(v.begin(), v.end(),
                         [key](const ScreenState::Overlay& o) { return o.key == key; }),
          v.end());
}

void InvalidateScreenRect(const Rect& r) {
  Rect clipped;
  const Rect all = WholeScreen();
  if (SectRect(&r, &all, &clipped)) Damage(clipped);
}

long long LastCompositedPixels() { return State().lastComposited; }

CGrafPtr ScreenPort() {
  EnsureBuffer();
  return State().port;
}

CGrafPtr ScreenPortToLeaveCurrent() {
  EnsureBuffer(true);
  return State().port;
}

void CompositeScreen() {
  EnsureBuffer(true);
  DamageAll();
  CompositeScreenChanges();
}

bool CompositeScreenChanges() {
  EnsureBuffer(true);
  ScreenState& s = State();
  RgnHandle damage = s.damage.get();
  const Rect all = WholeScreen();
  // A buffer not painted yet is composited whole.
  if (!s.painted) RectRgn(damage, &all);
  // The windows that show, back to front, with their frames drawn.
  std::vector<WindowRef> visible;
  const auto& order = WindowOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    WindowRef w = *it;
    if (!w->visible || w->alpha <= 0.0f) continue;
    DrawFrameIfNeeded(w);
    visible.push_back(w);
  }
  // A window shown, hidden or put in another place in the order: everything is drawn again.
  bool sameWindows = visible.size() == s.shown.size();
  for (std::size_t i = 0; sameWindows && i < visible.size(); ++i)
    sameWindows = s.shown[i].window == visible[i] && s.shown[i].serial == visible[i]->serial;
  if (!sameWindows) RectRgn(damage, &all);
  std::vector<ShownWindow> shown(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    WindowRef w = visible[i];
    ShownWindow& now = shown[i];
    now.window = w;
    now.serial = w->serial;
    now.structure = MakeRgn();
    CopyRgn(w->structureRgn, now.structure.get());
    now.content = w->content;
    now.grow = StandardGrowBox(w);
    now.alpha = unsigned(std::lround(w->alpha * 256.0f));
    now.hasReveal = w->hasReveal;
    now.reveal = w->hasReveal ? w->reveal : Rect{};
    now.frameGeneration = w->frameGeneration;
    if (sameWindows) {
      // Moved, sized, made more or less see-through, revealed further: where it was and is.
      const ShownWindow& was = s.shown[i];
      if (!EqualRgn(was.structure.get(), now.structure.get()) ||
          !EqualRect(&was.content, &now.content) || !EqualRect(&was.grow, &now.grow) ||
          was.alpha != now.alpha || was.hasReveal != now.hasReveal ||
          !EqualRect(&was.reveal, &now.reveal)) {
        UnionRgn(damage, was.structure.get(), damage);
        UnionRgn(damage, now.structure.get(), damage);
      } else if (was.frameGeneration != now.frameGeneration) {
        UnionRgn(damage, now.structure.get(), damage);
      }
    }
    FindDrawnContent(w, damage);
  }
  s.shown = std::move(shown);
  // The overlays where they painted and where they paint now, when that changed.
  for (auto& o : s.overlays) {
    const Rect now = o.bounds ? o.bounds() : all;
    if (!o.bounds || !EqualRect(&now, &o.painted)) {
      Damage(o.painted);
      Damage(now);
    }
    o.painted = now;
  }
  // The menu bar's band when what it shows changed.
  const Rect band{0, 0, SInt16(std::min(s.menuBarHeight, s.height)), SInt16(s.width)};
  if (s.menuBarHeight > 0) {
    std::string state = s.menuBarState ? s.menuBarState() : std::string();
    // The plain bar drawn without a painter never changes.
    const bool unknown = s.menuBarPainter && !s.menuBarState;
    if (s.menuBarStale || unknown || state != s.menuBarShown) Damage(band);
    s.menuBarShown = std::move(state);
    s.menuBarStale = false;
  }
  // The band and the overlays are painted whole: one touched is drawn again all of it, and
  // every overlay is painted over pixels composited afresh (one painted twice over the same
  // pixels would invert them back).
  if (!EmptyRgn(damage))
    for (const auto& o : s.overlays) Damage(o.painted);
  for (bool grew = true; grew;) {
    grew = false;
    auto take = [&](const Rect& r) {
      if (EmptyRect(&r) || !RectInRgn(&r, damage)) return;
      RgnHandle g = NewRgn();
      RectRgn(g, &r);
      DiffRgn(g, damage, g);
      if (!EmptyRgn(g)) {
        UnionRgn(damage, g, damage);
        grew = true;
      }
      DisposeRgn(g);
    };
    if (s.menuBarHeight > 0) take(band);
    for (const auto& o : s.overlays) take(o.painted);
  }
  {
    RgnHandle screen = NewRgn();
    RectRgn(screen, &all);
    SectRgn(damage, screen, damage);
    DisposeRgn(screen);
  }
  s.lastComposited = 0;
  if (EmptyRgn(damage)) return false;
  s.painted = true;
  {
    int n = 0;
    const pixman_box32_t* boxes =
        pixman_region32_rectangles(toolbox::quickdraw::RegionData(damage), &n);
    for (int i = 0; i < n; ++i)
      s.lastComposited += (long long)(boxes[i].x2 - boxes[i].x1) * (boxes[i].y2 - boxes[i].y1);
  }
  FillDesktop(damage);
  RgnHandle frameOnly = NewRgn();
  RgnHandle contentClip = NewRgn();
  for (WindowRef w : visible) {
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
    SectRgn(contentClip, damage, contentClip);
    SectRgn(frameOnly, damage, frameOnly);
    const Rect& fb = w->frameBounds;
    Blit(w->framePixels, fb.right - fb.left, fb.bottom - fb.top, Point{fb.top, fb.left},
         frameOnly, alpha);
    Blit(w->pixels, std::max(1, w->content.right - w->content.left),
         std::max(1, w->content.bottom - w->content.top), Point{w->content.top, w->content.left},
         contentClip, alpha);
  }
  DisposeRgn(frameOnly);
  DisposeRgn(contentClip);
  if (s.menuBarHeight > 0 && RectInRgn(&band, damage)) PaintMenuBar();
  PaintOverlays();
  UnionRgn(s.hostDamage.get(), damage, s.hostDamage.get());
  SetEmptyRgn(damage);
  return true;
}

void PresentScreen() {
  // A host that shows nothing until it asks is spared the compositing of every pass.
  if (host::Host* h = host::ActiveHost(); h && !h->WantsEveryFrame()) return;
  PresentScreenNow();
}

void PresentScreenNow() {
  CompositeScreenChanges();
  PresentScreenAsItStands();
}

void PresentScreenAsItStands() {
  ScreenState& s = State();
  // What others drew over the screen is shown now, and drawn over by the next composite.
  UnionRgn(s.hostDamage.get(), s.damage.get(), s.hostDamage.get());
  host::Host* h = host::ActiveHost();
  if (!h) {
    // The next host is shown the whole screen.
    s.presentedTo = 0;
    SetEmptyRgn(s.hostDamage.get());
    return;
  }
  std::vector<host::ScreenRect> changed;
  if (h->Serial() != s.presentedTo) {
    changed.push_back(host::ScreenRect{0, 0, s.width, s.height});
  } else {
    int n = 0;
    const pixman_box32_t* boxes =
        pixman_region32_rectangles(toolbox::quickdraw::RegionData(s.hostDamage.get()), &n);
    for (int i = 0; i < n; ++i)
      changed.push_back(host::ScreenRect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  }
  SetEmptyRgn(s.hostDamage.get());
  s.presentedTo = h->Serial();
  h->PresentChanged(ScreenBuffer(), changed);
}

host::Framebuffer ScreenBuffer() {
  EnsureBuffer();
  ScreenState& s = State();
  return host::Framebuffer{s.pixels.get(), s.width, s.height, std::ptrdiff_t(s.width) * 4};
}

UInt32 ScreenPixel(int x, int y) {
  EnsureBuffer();
  ScreenState& s = State();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return s.pixels.get()[std::size_t(y) * s.width + x];
}

void ResetWindowManager() {
  DisposeAllWindows();
  ScreenState& s = State();
  s.width = kDefaultScreenWidth;
  s.height = kDefaultScreenHeight;
  s.menuBarHeight = kDefaultMenuBarHeight;
  s.menuBarPainter = nullptr;
  s.menuBarState = nullptr;
  s.menuBarStale = true;
  s.overlays.clear();
  s.shown.clear();
  s.presentedTo = 0;
  SetEmptyRgn(s.hostDamage.get());
  EnsureBuffer();
  DamageAll();
}

}  // namespace toolbox::windows
