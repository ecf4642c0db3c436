// The one virtual screen every window lives on: its size, the menu bar band at its top,
// the desktop, and the compositing of the visible windows into one buffer for the host.
#pragma once

#include <functional>
#include <string>

#include "toolbox/base/MacTypes.h"
#include "toolbox/host/Framebuffer.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::windows {

inline constexpr int kDefaultScreenWidth = 1280;
inline constexpr int kDefaultScreenHeight = 800;
inline constexpr int kDefaultMenuBarHeight = 22;
inline constexpr UInt32 kDesktopColor = 0xFF5A7FA8;
inline constexpr UInt32 kMenuBarColor = 0xFFF4F4F4;

// Sets the screen's size and the menu bar's height. Existing windows keep their places.
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();
void SetMenuBarHeight(int height);
int MenuBarHeight();

// Paints the menu bar band: given a port over the screen buffer whose local coordinates
// are global, clipped to the band. Without one the band is a plain bar with a line below.
using MenuBarPainter = std::function<void(CGrafPtr screenPort, const Rect& bar)>;
// What the band shows, as bytes that differ whenever its picture does: the band is painted
// again only when they change (or something over it did). Without it, on every composite.
using MenuBarState = std::function<std::string()>;
void SetMenuBarPainter(MenuBarPainter painter, MenuBarState state = nullptr);

// Layers painted over the windows after each composite, lowest order first: pulled-down
// menus, drag images and the cursor. The painter gets the screen port (global coordinates)
// with its clip set to the whole screen. Returns a key for RemoveScreenOverlay.
inline constexpr int kOverlayOrderMenus = 100;
inline constexpr int kOverlayOrderDrag = 200;
inline constexpr int kOverlayOrderCursor = 300;
using ScreenOverlayPainter = std::function<void(CGrafPtr screenPort)>;
// The part of the screen (global) the painter would paint now, empty when it would paint
// nothing; the painter paints nothing outside it. An overlay without it may paint anywhere,
// and the whole screen is composited while it shows.
using ScreenOverlayBounds = std::function<Rect()>;
int AddScreenOverlay(int order, ScreenOverlayPainter painter,
                     ScreenOverlayBounds bounds = nullptr);
void RemoveScreenOverlay(int key);

// Draws the desktop, the menu bar and every visible window back to front into the screen
// buffer: each window as one unit (its frame clipped to the structure region, its content
// to the content region), blended with its alpha.
void CompositeScreen();
// The same for the parts of the screen that may have changed since the last composite: the
// windows' pixels drawn since, windows moved, shown, hidden, redrawn or made see-through,
// the menu bar's band when what it shows changed, the overlays where they were and are, and
// whatever was marked with InvalidateScreenRect. Answers whether anything was composited.
bool CompositeScreenChanges();
// Marks a part of the screen (global) as changed by a hand other than the compositor's: the
// next composite draws it afresh and the host is shown it.
void InvalidateScreenRect(const Rect& r);
// The screen pixels the last composite drew (tests and benchmarks).
long long LastCompositedPixels();
// Composites what changed and shows the screen through the active host, when there is one;
// the host is told which parts changed.
void PresentScreen();
// The same even for a host that takes frames only when it asks (a headless screenshot).
void PresentScreenNow();
// Shows the screen buffer as it stands, without compositing: for pixels drawn over the
// composited screen, marked with InvalidateScreenRect (the next composite draws them over).
void PresentScreenAsItStands();
// The screen buffer as last composited.
host::Framebuffer ScreenBuffer();
UInt32 ScreenPixel(int x, int y);
// A port over the screen buffer; its local coordinates are global ones.
CGrafPtr ScreenPort();
// The same port, for the Window Manager to leave current when the current port's window
// goes: a screen not composited yet is painted only when it is next composited or read.
CGrafPtr ScreenPortToLeaveCurrent();

// Disposes of every window and restores the default screen (tests start from here).
void ResetWindowManager();

}  // namespace toolbox::windows
