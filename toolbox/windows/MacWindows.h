// The Window Manager: windows on the one virtual screen, their frames (our standard ones or
// a caller's window definition procedure), layers and order, regions, updates, activation,
// the Carbon events windows receive, and the tracking of drags, resizes and boxes.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QDTypes.h"

struct OpaqueWindowPtr;
using WindowRef = OpaqueWindowPtr*;
using WindowPtr = WindowRef;
struct OpaqueWindowGroupRef;
using WindowGroupRef = OpaqueWindowGroupRef*;

using WindowClass = UInt32;
using WindowAttributes = UInt32;
using WindowRegionCode = UInt16;
using WindowPartCode = SInt16;
using WindowDefPartCode = SInt16;
using WindowPositionMethod = UInt32;

// Window classes, each in one layer: modal classes over floating ones over the rest.
inline constexpr WindowClass kAlertWindowClass = 1;
inline constexpr WindowClass kMovableAlertWindowClass = 2;
inline constexpr WindowClass kModalWindowClass = 3;
inline constexpr WindowClass kMovableModalWindowClass = 4;
inline constexpr WindowClass kFloatingWindowClass = 5;
inline constexpr WindowClass kDocumentWindowClass = 6;
inline constexpr WindowClass kUtilityWindowClass = 8;
inline constexpr WindowClass kHelpWindowClass = 10;
inline constexpr WindowClass kSheetWindowClass = 11;
inline constexpr WindowClass kToolbarWindowClass = 12;
inline constexpr WindowClass kPlainWindowClass = 13;
inline constexpr WindowClass kOverlayWindowClass = 14;
inline constexpr WindowClass kSheetAlertWindowClass = 15;
inline constexpr WindowClass kAltPlainWindowClass = 16;
inline constexpr WindowClass kDrawerWindowClass = 20;
inline constexpr WindowClass kAllWindowClasses = 0xFFFFFFFF;

// Window attributes.
inline constexpr WindowAttributes kWindowNoAttributes = 0;
inline constexpr WindowAttributes kWindowCloseBoxAttribute = 1u << 0;
inline constexpr WindowAttributes kWindowHorizontalZoomAttribute = 1u << 1;
inline constexpr WindowAttributes kWindowVerticalZoomAttribute = 1u << 2;
inline constexpr WindowAttributes kWindowFullZoomAttribute = 6;
inline constexpr WindowAttributes kWindowCollapseBoxAttribute = 1u << 3;
inline constexpr WindowAttributes kWindowResizableAttribute = 1u << 4;
inline constexpr WindowAttributes kWindowSideTitlebarAttribute = 1u << 5;
inline constexpr WindowAttributes kWindowToolbarButtonAttribute = 1u << 6;
inline constexpr WindowAttributes kWindowMetalAttribute = 1u << 8;
inline constexpr WindowAttributes kWindowNoUpdatesAttribute = 1u << 16;
inline constexpr WindowAttributes kWindowNoActivatesAttribute = 1u << 17;
inline constexpr WindowAttributes kWindowLiveResizeAttribute = 1u << 28;
inline constexpr WindowAttributes kWindowStandardDocumentAttributes = 0x1F;
inline constexpr WindowAttributes kWindowStandardFloatingAttributes = 0x09;

// Region codes.
inline constexpr WindowRegionCode kWindowTitleBarRgn = 0;
inline constexpr WindowRegionCode kWindowTitleTextRgn = 1;
inline constexpr WindowRegionCode kWindowCloseBoxRgn = 2;
inline constexpr WindowRegionCode kWindowZoomBoxRgn = 3;
inline constexpr WindowRegionCode kWindowDragRgn = 5;
inline constexpr WindowRegionCode kWindowGrowRgn = 6;
inline constexpr WindowRegionCode kWindowCollapseBoxRgn = 7;
inline constexpr WindowRegionCode kWindowStructureRgn = 32;
inline constexpr WindowRegionCode kWindowContentRgn = 33;
inline constexpr WindowRegionCode kWindowUpdateRgn = 34;
inline constexpr WindowRegionCode kWindowOpaqueRgn = 35;
inline constexpr WindowRegionCode kWindowDragContentRgn = 38;  // answered as the content
inline constexpr WindowRegionCode kWindowGlobalPortRgn = 40;
inline constexpr WindowRegionCode kWindowToolbarButtonRgn = 41;

// Parts of the screen FindWindow answers.
inline constexpr WindowPartCode inDesk = 0;
inline constexpr WindowPartCode inNoWindow = 0;
inline constexpr WindowPartCode inMenuBar = 1;
inline constexpr WindowPartCode inSysWindow = 2;
inline constexpr WindowPartCode inContent = 3;
inline constexpr WindowPartCode inDrag = 4;
inline constexpr WindowPartCode inGrow = 5;
inline constexpr WindowPartCode inGoAway = 6;
inline constexpr WindowPartCode inZoomIn = 7;   // back to the user state
inline constexpr WindowPartCode inZoomOut = 8;  // out to the standard state
inline constexpr WindowPartCode inCollapseBox = 11;
inline constexpr WindowPartCode inProxyIcon = 12;
inline constexpr WindowPartCode inToolbarButton = 13;
inline constexpr WindowPartCode inStructure = 15;

// Hit codes a window definition procedure answers.
inline constexpr WindowDefPartCode wNoHit = 0;
inline constexpr WindowDefPartCode wInContent = 1;
inline constexpr WindowDefPartCode wInDrag = 2;
inline constexpr WindowDefPartCode wInGrow = 3;
inline constexpr WindowDefPartCode wInGoAway = 4;
inline constexpr WindowDefPartCode wInZoomIn = 5;
inline constexpr WindowDefPartCode wInZoomOut = 6;
inline constexpr WindowDefPartCode wInCollapseBox = 9;
inline constexpr WindowDefPartCode wInProxyIcon = 10;
inline constexpr WindowDefPartCode wInToolbarButton = 11;
inline constexpr WindowDefPartCode wInStructure = 13;

// Messages to a window definition procedure. The parameter is pointer-sized so that it can
// carry the addresses the get-features and get-region messages pass.
inline constexpr SInt16 kWindowMsgDraw = 0;
inline constexpr SInt16 kWindowMsgHitTest = 1;
inline constexpr SInt16 kWindowMsgCalculateShape = 2;
inline constexpr SInt16 kWindowMsgInitialize = 3;
inline constexpr SInt16 kWindowMsgCleanUp = 4;
inline constexpr SInt16 kWindowMsgGetFeatures = 7;
inline constexpr SInt16 kWindowMsgGetRegion = 8;

inline constexpr UInt32 kWindowCanGrow = 1u << 0;
inline constexpr UInt32 kWindowCanZoom = 1u << 1;
inline constexpr UInt32 kWindowCanCollapse = 1u << 2;
inline constexpr UInt32 kWindowIsModal = 1u << 3;
inline constexpr UInt32 kWindowCanGetWindowRegion = 1u << 4;
inline constexpr UInt32 kWindowHasTitleBar = 1u << 6;
inline constexpr UInt32 kWindowDefSupportsColorGrafPort = 0x40000002;

struct GetWindowRegionRec {
  RgnHandle winRgn;
  WindowRegionCode regionCode;
};
using GetWindowRegionPtr = GetWindowRegionRec*;

// The hit-test parameter: the global point, vertical in the high 16 bits.
inline RefCon PackWindowDefPoint(Point pt) {
  return RefCon(SInt32((UInt32(UInt16(pt.v)) << 16) | UInt16(pt.h)));
}
inline Point UnpackWindowDefPoint(RefCon param) {
  Point pt;
  pt.v = SInt16(UInt16(UInt32(param) >> 16));
  pt.h = SInt16(UInt16(UInt32(param) & 0xFFFF));
  return pt;
}

using WindowDefProcPtr = RefCon (*)(SInt16 varCode, WindowRef window, SInt16 message,
                                    RefCon param);
using WindowDefUPP = WindowDefProcPtr;
inline WindowDefUPP NewWindowDefUPP(WindowDefProcPtr proc) { return proc; }
inline void DisposeWindowDefUPP(WindowDefUPP) {}

inline constexpr UInt32 kWindowDefProcPtr = 1;
struct WindowDefSpec {
  UInt32 defType = kWindowDefProcPtr;
  WindowDefUPP defProc = nullptr;
};

// Carbon window events and their bounds-change attributes.
inline constexpr UInt32 kEventWindowUpdate = 1;
inline constexpr UInt32 kEventWindowActivated = 5;
inline constexpr UInt32 kEventWindowDeactivated = 6;
inline constexpr UInt32 kEventWindowShown = 24;
inline constexpr UInt32 kEventWindowHidden = 25;
inline constexpr UInt32 kEventWindowResizeStarted = 28;
inline constexpr UInt32 kEventWindowResizeCompleted = 29;
inline constexpr UInt32 kWindowBoundsChangeUserDrag = 1u << 0;
inline constexpr UInt32 kWindowBoundsChangeUserResize = 1u << 1;
inline constexpr UInt32 kWindowBoundsChangeSizeChanged = 1u << 2;
inline constexpr UInt32 kWindowBoundsChangeOriginChanged = 1u << 3;
inline constexpr UInt32 kWindowBoundsChangeZoom = 1u << 4;
// The bounds before the change, as the window's handlers read it.
inline constexpr EventParamName kEventParamPreviousContentBounds = FourCC("prct");

inline constexpr WindowPositionMethod kWindowCenterOnMainScreen = 1;
inline constexpr WindowPositionMethod kWindowCenterOnParentWindow = 2;
inline constexpr WindowPositionMethod kWindowCenterOnParentWindowScreen = 3;
inline constexpr WindowPositionMethod kWindowCascadeOnMainScreen = 4;
inline constexpr WindowPositionMethod kWindowCascadeOnParentWindow = 5;
inline constexpr WindowPositionMethod kWindowCascadeOnParentWindowScreen = 6;
inline constexpr WindowPositionMethod kWindowAlertPositionOnMainScreen = 7;
inline constexpr WindowPositionMethod kWindowAlertPositionOnParentWindow = 8;
inline constexpr WindowPositionMethod kWindowAlertPositionOnParentWindowScreen = 9;

inline constexpr OSStatus errInvalidWindowRef = -5600;
inline constexpr OSStatus errUnsupportedWindowAttributesForClass = -5601;
inline constexpr OSStatus errWindowDoesNotHaveProxy = -5602;
inline constexpr OSStatus errInvalidWindowPtr = -5600;
inline constexpr OSStatus errWindowRegionCodeInvalid = -5604;

// ---- Creation ------------------------------------------------------------------------------
// Windows start hidden, in front of their layer. Bounds are the global content rectangle.
// Content or a frame wider or taller than 32767 pixels gets no window: paramErr, and
// *outWindow is null.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes,
                         const Rect* contentBounds, WindowRef* outWindow);
OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass,
                            WindowAttributes attributes, const Rect* contentBounds,
                            WindowRef* outWindow);
void DisposeWindow(WindowRef window);
Boolean IsValidWindowPtr(WindowRef window);

// ---- Record --------------------------------------------------------------------------------
void SetWRefCon(WindowRef window, RefCon data);
RefCon GetWRefCon(WindowRef window);
void SetWindowKind(WindowRef window, SInt16 kind);
SInt16 GetWindowKind(WindowRef window);
void SetWTitle(WindowRef window, ConstStr255Param title);
void GetWTitle(WindowRef window, Str255 title);
OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese,
                                WindowAttributes clearThese);
// What the definition procedure said it supports, asked once when the window was made.
OSStatus GetWindowFeatures(WindowRef window, UInt32* outFeatures);
CGrafPtr GetWindowPort(WindowRef window);
void SetPortWindowPort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);
Rect* GetWindowPortBounds(WindowRef window, Rect* bounds);
EventTargetRef GetWindowEventTarget(WindowRef window);

// ---- Order ---------------------------------------------------------------------------------
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);
// Null behind: to the back of the window's layer.
void SendBehind(WindowRef window, WindowRef behindWindow);
WindowRef FrontWindow();
WindowRef FrontNonFloatingWindow();
WindowRef GetFrontWindowOfClass(WindowClass windowClass, Boolean mustBeVisible);
WindowRef GetNextWindowOfClass(WindowRef inWindow, WindowClass windowClass,
                               Boolean mustBeVisible);
WindowRef GetWindowList();  // the front window, visible or not
WindowRef GetNextWindow(WindowRef window);
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
void ShowHide(WindowRef window, Boolean showFlag);
Boolean IsWindowVisible(WindowRef window);
void HiliteWindow(WindowRef window, Boolean fHilite);
Boolean IsWindowHilited(WindowRef window);
Boolean IsWindowActive(WindowRef window);

// ---- Geometry ------------------------------------------------------------------------------
void MoveWindow(WindowRef window, SInt16 hGlobal, SInt16 vGlobal, Boolean front);
void SizeWindow(WindowRef window, SInt16 w, SInt16 h, Boolean fUpdate);
OSStatus MoveWindowStructure(WindowRef window, SInt16 hGlobal, SInt16 vGlobal);
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds);
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode regionCode, const Rect* globalBounds);
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode regionCode, RgnHandle ioWinRgn);
WindowPartCode FindWindow(Point thePoint, WindowRef* window);
OSStatus RepositionWindow(WindowRef window, WindowRef parentWindow, WindowPositionMethod method);
RgnHandle GetGrayRgn();  // the desktop: the screen below the menu bar
SInt16 GetMBarHeight();

// ---- Updates -------------------------------------------------------------------------------
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);  // port coordinates
OSStatus InvalWindowRgn(WindowRef window, RgnHandle region);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRgn(WindowRef window, RgnHandle region);
void BeginUpdate(WindowRef window);
void EndUpdate(WindowRef window);

namespace toolbox::windows {
// Called first thing when a window is disposed of, while it is still valid: the managers
// that keep records per window (the Control Manager's controls) release them here.
using WindowDisposeHook = void (*)(WindowRef window);
void AddWindowDisposeHook(WindowDisposeHook hook);
// Handles an update of the window through its Carbon handlers: BeginUpdate, the draw-content
// event ('wind' 2), EndUpdate. Answers the handlers' status (eventNotHandledErr when none
// drew). A handler that has just drawn the whole window and marks it for redrawing would
// otherwise be asked to draw again at once, endlessly: invalidations of the window made
// while its content is being drawn this way are dropped.
OSStatus SendWindowDrawContent(WindowRef window);
}  // namespace toolbox::windows

// ---- Tracking ------------------------------------------------------------------------------
void DragWindow(WindowRef window, Point startPt, const Rect* boundsRect);
// Answers the new size (height high, width low), 0 when it did not change. sizeConstraints:
// left/top the minimum width/height, right/bottom the maximum.
long GrowWindow(WindowRef window, Point startPt, const Rect* sizeConstraints);
Boolean TrackBox(WindowRef window, Point thePt, WindowPartCode partCode);
Boolean TrackGoAway(WindowRef window, Point thePt);
void ZoomWindow(WindowRef window, WindowPartCode partCode, Boolean front);
Boolean IsWindowInStandardState(WindowRef window, Point* idealSize, Rect* idealStandardState);
OSStatus SetWindowStandardState(WindowRef window, const Rect* rect);
OSStatus GetWindowStandardState(WindowRef window, Rect* rect);
OSStatus SetWindowUserState(WindowRef window, const Rect* rect);
OSStatus GetWindowUserState(WindowRef window, Rect* rect);

// ---- Grow box view -------------------------------------------------------------------------
// A window with our standard resizable frame has a grow box view over the bottom-right corner
// of its content. Made transparent it draws nothing there and the content shows through (the
// corner still answers as the grow part). Windows without one answer
// errWindowHasNoGrowBoxView, the Control Manager's answer for a view it cannot find.
inline constexpr OSStatus errWindowHasNoGrowBoxView = -30584;
OSStatus SetWindowGrowBoxTransparency(WindowRef window, Boolean transparent);
OSStatus GetWindowGrowBoxTransparency(WindowRef window, Boolean* outTransparent);

// ---- Toolbar -------------------------------------------------------------------------------
// The Window Manager keeps no toolbar of its own: a window's toolbar is what the program
// draws in it. It only remembers whether the program said its toolbar is shown.
OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean animate);
Boolean IsWindowToolbarVisible(WindowRef window);

// ---- Alpha ---------------------------------------------------------------------------------
OSStatus SetWindowAlpha(WindowRef window, float alpha);
OSStatus GetWindowAlpha(WindowRef window, float* alpha);

// ---- Window groups -------------------------------------------------------------------------
// Every window is in the group of its class until put into another; a released group's
// windows go back to the groups of their classes.
inline constexpr UInt32 kWindowGroupAttrSelectAsLayer = 1u << 0;
inline constexpr UInt32 kWindowGroupAttrMoveTogether = 1u << 1;
inline constexpr UInt32 kWindowGroupAttrLayerTogether = 1u << 2;
inline constexpr UInt32 kWindowGroupAttrSharedActivation = 1u << 3;
inline constexpr UInt32 kWindowGroupAttrHideOnCollapse = 1u << 4;
using WindowGroupAttributes = UInt32;

OSStatus CreateWindowGroup(WindowGroupAttributes attributes, WindowGroupRef* outGroup);
OSStatus ReleaseWindowGroup(WindowGroupRef group);
OSStatus RetainWindowGroup(WindowGroupRef group);
WindowGroupRef GetWindowGroupOfClass(WindowClass windowClass);
OSStatus SetWindowGroupParent(WindowGroupRef group, WindowGroupRef parent);
WindowGroupRef GetWindowGroupParent(WindowGroupRef group);
OSStatus SetWindowGroup(WindowRef window, WindowGroupRef group);
WindowGroupRef GetWindowGroup(WindowRef window);
OSStatus ChangeWindowGroupAttributes(WindowGroupRef group, WindowGroupAttributes setThese,
                                     WindowGroupAttributes clearThese);
OSStatus GetWindowGroupAttributes(WindowGroupRef group, WindowGroupAttributes* outAttributes);
ItemCount CountWindowGroupContents(WindowGroupRef group);

// ---- Transitions ---------------------------------------------------------------------------
using WindowTransitionEffect = UInt32;
using WindowTransitionAction = UInt32;
inline constexpr WindowTransitionEffect kWindowZoomTransitionEffect = 1;
inline constexpr WindowTransitionEffect kWindowSheetTransitionEffect = 2;
inline constexpr WindowTransitionEffect kWindowSlideTransitionEffect = 3;
inline constexpr WindowTransitionEffect kWindowFadeTransitionEffect = 4;
inline constexpr WindowTransitionAction kWindowShowTransitionAction = 1;
inline constexpr WindowTransitionAction kWindowHideTransitionAction = 2;
inline constexpr WindowTransitionAction kWindowMoveTransitionAction = 3;
inline constexpr WindowTransitionAction kWindowResizeTransitionAction = 4;

// Show and hide animate from the window's own place (the bounds are a hint), except that a
// sheet shown with its parent first hangs from the parent (top on the parent's content top,
// centred across it); move and resize take the new structure bounds. Each step changes the bounds through the
// bounds-changing and bounds-changed events and presents a frame.
OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const Rect* bounds);
OSStatus TransitionWindowAndParent(WindowRef window, WindowRef parentWindow,
                                   WindowTransitionEffect effect, WindowTransitionAction action,
                                   const Rect* bounds);

namespace toolbox::windows {
// Steps of a transition and its length; no delay when headless (or without a host).
void SetTransitionSteps(int steps);
int TransitionSteps();
void SetTransitionSeconds(double seconds);
double TransitionSeconds();
}  // namespace toolbox::windows
