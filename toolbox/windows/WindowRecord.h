// The window record behind a WindowRef, shared by the Window Manager's own files.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbox/base/PixelMemory.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/windows/MacWindows.h"

// A window's pixels, in huge pages shared with other windows' (PixelMemory).
using WindowPixels = std::vector<UInt32, toolbox::base::PixelAllocator<UInt32>>;

struct OpaqueWindowPtr {
  UInt32 magic = 0;
  WindowClass windowClass = kDocumentWindowClass;
  WindowAttributes attributes = 0;
  WindowDefProcPtr defProc = nullptr;
  bool standardFrame = true;
  SInt16 kind = 8;  // userKind
  RefCon refCon = 0;
  Str255 title = {0};
  Rect content;  // the port's bounds on the screen (global)
  RgnHandle structureRgn = nullptr;
  RgnHandle contentRgn = nullptr;
  RgnHandle updateRgn = nullptr;  // global
  bool visible = false;
  bool hilited = false;
  bool updatePosted = false;
  bool inUpdate = false;
  bool drawingContent = false;  // inside SendWindowDrawContent
  bool toolbarVisible = false;
  UInt32 features = 0;
  float alpha = 1.0f;
  bool growBoxTransparent = false;  // the standard frame's grow box view shows the content
  WindowPartCode pressedPart = 0;  // a box drawn pressed while it is tracked
  bool hasStandardState = false;
  Rect standardState;
  bool hasUserState = false;
  Rect userState;
  // The content's pixels and the port over them; the port persists across resizes.
  WindowPixels pixels;
  CGrafPtr port = nullptr;
  // The frame's pixels (structure bounds) and a port over them whose local coordinates are
  // global ones, for the definition procedure's draw message.
  WindowPixels framePixels;
  CGrafPtr framePort = nullptr;
  Rect frameBounds;
  bool frameDirty = true;
  UInt32 frameGeneration = 0;  // counts the frame's redraws
  // The content's pixels as the compositor last put them on the screen: what differs from
  // them is what was drawn since.
  WindowPixels shownPixels;
  std::uint64_t serial = 0;  // tells this window from one made later at the same address
  OpaqueEventTargetRef* target = nullptr;
  // The group the window was put in; null: the group of its class.
  WindowGroupRef group = nullptr;
  // While a transition runs: only this part of the screen shows the window (global).
  bool hasReveal = false;
  Rect reveal;
};

struct OpaqueWindowGroupRef {
  UInt32 magic = 0;
  UInt32 attributes = 0;
  WindowGroupRef parent = nullptr;
  std::vector<WindowRef> windows;  // in the order they were put in: the first is in front
  int refCount = 1;
  bool classGroup = false;
};

namespace toolbox::windows {

inline constexpr UInt32 kWindowMagic = 0x57494E44;  // 'WIND'
// The largest width or height of a window's content and of its frame, in pixels: the
// sides of the ports that hold their pixels are 16-bit.
inline constexpr int kMaxWindowExtent = 32767;
// The most pixels a window's content or frame may have, 256 MB of them: each is one
// allocation, and a layout read from a damaged file may ask for a window of 30000 x 30000.
inline constexpr long long kMaxWindowPixels = 8192LL * 8192LL;

// The layer a class lives in; higher is in front.
int LayerOfClass(WindowClass windowClass);
// Front to back, hidden windows included.
std::vector<WindowRef>& WindowOrder();
bool IsLiveWindow(WindowRef window);

// Asks the definition procedure for a region (global coordinates); false when it has none.
bool DefRegion(WindowRef window, WindowRegionCode code, RgnHandle into);
WindowDefPartCode DefHit(WindowRef window, Point global);
WindowPartCode PartFromDefHit(WindowRef window, WindowDefPartCode hit);
void RecalcRegions(WindowRef window);
// Moves and sizes the content to `content` (global), keeping the port and what fits of its
// pixels; the frame is redrawn. No events.
void PlaceWindow(WindowRef window, const Rect& content);
// Changes the bounds through the bounds-changing and bounds-changed events: a changing
// handler may alter 'crct'; answers the bounds applied.
Rect ChangeWindowBounds(WindowRef window, const Rect& wanted, UInt32 attributes,
                        const Rect& original);
// Sends a 'wind' event with the window as direct object; answers the handlers' status.
OSStatus SendWindowEvent(WindowRef window, UInt32 kind);
// The window whose activation changed is posted an activate event and sent its Carbon one.
void RefreshActivation();
Rect DefaultStandardState(WindowRef window);
void DisposeAllWindows();
// Draws the frame of a window into its frame buffer when it changed.
void DrawFrameIfNeeded(WindowRef window);

// Window groups: the window that drives a move-together group (the first one put in that
// is neither a sheet nor a drawer, else the first one).
WindowRef GroupOwner(WindowGroupRef group);
// After `window` came to the front: the rest of a layer-together group follows it.
void LayerGroupWithWindow(WindowRef window);
// After `window` moved by (dh, dv): the rest of a move-together group it owns follows.
void MoveGroupWithOwner(WindowRef window, SInt16 dh, SInt16 dv);
// Takes a window out of its group (it is being disposed of).
void LeaveGroup(WindowRef window);
void DisposeAllGroups();

// Our standard frames as a definition procedure.
RefCon StandardWindowDef(SInt16 varCode, WindowRef window, SInt16 message, RefCon param);
// Title bar height of our standard frame for a class (0 when it has none).
int StandardTitleBarHeight(WindowClass windowClass);
// The grow box of a standard resizable frame, drawn over the content (global), or empty.
Rect StandardGrowBox(WindowRef window);

}  // namespace toolbox::windows
