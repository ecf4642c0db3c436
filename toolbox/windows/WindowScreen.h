// The one virtual screen every window lives on: its size, the menu bar band at its top,
// the desktop, and the compositing of the visible windows into one buffer for the host.
#pragma once

#include <functional>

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
void SetMenuBarPainter(MenuBarPainter painter);

// Layers painted over the windows after each composite, lowest order first: pulled-down
// menus, drag images and the cursor. The painter gets the screen port (global coordinates)
// with its clip set to the whole screen. Returns a key for RemoveScreenOverlay.
inline constexpr int kOverlayOrderMenus = 100;
inline constexpr int kOverlayOrderDrag = 200;
inline constexpr int kOverlayOrderCursor = 300;
using ScreenOverlayPainter = std::function<void(CGrafPtr screenPort)>;
int AddScreenOverlay(int order, ScreenOverlayPainter painter);
void RemoveScreenOverlay(int key);

// Draws the desktop, the menu bar and every visible window back to front into the screen
// buffer: each window as one unit (its frame clipped to the structure region, its content
// to the content region), blended with its alpha.
void CompositeScreen();
// Composites and shows the screen through the active host, when there is one.
void PresentScreen();
// The same even for a host that takes frames only when it asks (a headless screenshot).
void PresentScreenNow();
// The screen buffer as last composited.
host::Framebuffer ScreenBuffer();
UInt32 ScreenPixel(int x, int y);
// A port over the screen buffer; its local coordinates are global ones.
CGrafPtr ScreenPort();

// Disposes of every window and restores the default screen (tests start from here).
void ResetWindowManager();

}  // namespace toolbox::windows
