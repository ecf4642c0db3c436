// The record behind a ControlRef and the per-window bookkeeping, shared by the Control
// Manager's own files.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "toolbox/controls/Controls.h"

namespace toolbox::controls::cm {

// The family a definition procedure ID belongs to; the low four bits are its variant.
enum class Kind {
  kRoot,
  kPushButton,
  kCheckBox,
  kRadioButton,
  kScrollBar,
  kPopupButton,
  kBevelButton,
  kSlider,
  kTriangle,
  kProgressBar,
  kLittleArrows,
  kChasingArrows,
  kTabs,
  kSeparator,
  kGroupBox,       // text title
  kCheckGroupBox,  // check box title
  kPopupGroupBox,  // popup button title
  kImageWell,
  kPopupArrow,
  kPlacard,
  kClock,
  kUserPane,
  kEditText,
  kStaticText,
  kPicture,
  kIcon,
  kWindowHeader,
  kListBox,
  kRoundButton,
  kDisclosureButton,
};

struct TabRecord {
  std::string name;
  SInt16 iconSuiteID = 0;
  bool enabled = true;
};

struct UserPaneProcs {
  ControlUserPaneDrawProcPtr draw = nullptr;
  ControlUserPaneHitTestProcPtr hitTest = nullptr;
  ControlUserPaneTrackingProcPtr tracking = nullptr;
  ControlUserPaneIdleProcPtr idle = nullptr;
  ControlUserPaneKeyDownProcPtr keyDown = nullptr;
  ControlUserPaneActivateProcPtr activate = nullptr;
  ControlUserPaneFocusProcPtr focus = nullptr;
  ControlUserPaneBackgroundProcPtr background = nullptr;
};

}  // namespace toolbox::controls::cm

struct OpaqueControlRef {
  UInt32 magic = 0;
  WindowRef window = nullptr;
  SInt16 procID = 0;
  toolbox::controls::cm::Kind kind = toolbox::controls::cm::Kind::kPushButton;
  SInt16 variant = 0;
  Rect bounds;
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
  SInt32 viewSize = 0;
  std::string title;  // Mac Roman bytes, at most 255
  bool visible = true;
  bool active = true;
  bool enabled = true;
  ControlPartCode hilite = 0;
  RefCon refCon = 0;
  ControlActionUPP action = nullptr;
  ControlRef super = nullptr;
  std::vector<ControlRef> subs;
  bool grayscale = false;

  // Options common to several kinds.
  bool autoToggle = false;
  bool live = false;               // scroll bar and slider: the value follows the thumb
  bool isDefault = false;          // push button
  bool isCancel = false;           // push button
  bool primary = true;             // group boxes
  bool drawTitle = true;           // disclosure triangle
  ControlSize size = kControlSizeNormal;
  UInt16 orientation = 0;          // slider, triangle, popup arrow, tabs direction
  UInt16 tickMarks = 0;            // slider
  SInt32 increment = 1;            // little arrows
  ControlFontStyleRec fontStyle;
  ControlButtonContentInfo content;
  IconTransformType transform = 0;
  ControlColorUPP colorProc = nullptr;

  // Bevel buttons and popups.
  ControlBevelButtonBehavior behavior = 0;
  ControlBevelButtonMenuBehavior menuBehavior = 0;
  ControlBevelButtonMenuPlacement menuPlacement = 0;
  ControlButtonTextAlignment textAlign = 0;
  SInt16 textOffset = 0;
  SInt16 graphicAlign = 0;
  Point graphicOffset;
  SInt16 textPlace = 0;
  Boolean centerPopupGlyph = false;
  SInt16 menuValue = 0;
  MenuRef menu = nullptr;
  bool ownsMenu = false;  // the menu was handed over and goes with the control
  SInt16 menuID = 0;
  SInt16 titleWidth = 0;
  SInt16 titleJust = 0;
  Style titleStyle = 0;
  SInt16 extraHeight = 0;

  // Tabs.
  std::vector<toolbox::controls::cm::TabRecord> tabs;

  // Progress bar, chasing arrows, clock.
  bool indeterminate = false;
  bool animating = true;
  UInt32 frame = 0;          // animation step
  UInt32 lastAnimTick = 0;
  UInt32 clockFlags = 0;
  SInt64 clockSeconds = 0;   // seconds since 1904, local time

  // Disclosure triangle.
  SInt32 lastValue = 0;

  // Edit and static text.
  std::string text;
  SInt16 selStart = 0;
  SInt16 selEnd = 0;
  bool password = false;
  bool locked = false;
  bool caretOn = false;
  UInt32 lastCaretTick = 0;
  void* teHandle = nullptr;  // not kept: edit text holds its own buffer

  // User panes.
  UInt32 features = 0;
  toolbox::controls::cm::UserPaneProcs pane;
  PicHandle picture = nullptr;

  // Properties keyed by (creator, tag).
  std::map<std::pair<OSType, OSType>, std::vector<UInt8>> properties;

  // What a contextual-menu click does, and who hears of the disposal (the Data Browser).
  toolbox::controls::ControlContextualMenuClickProc contextualMenuClick = nullptr;
  toolbox::controls::ControlDisposeNotifier disposeNotifier = nullptr;
};

namespace toolbox::controls::cm {

inline constexpr UInt32 kControlMagic = 0x434E544C;  // 'CNTL'

// What the Control Manager keeps for each window.
struct WindowControls {
  ControlRef root = nullptr;
  std::vector<ControlRef> top;  // without a root: the window's controls in creation order
  ControlRef focus = nullptr;
};

bool IsLive(ControlRef control);
// The entry of a window, made when asked for.
WindowControls& ControlsOf(WindowRef window);
// The entry when there is one, else null.
WindowControls* FindControlsOf(WindowRef window);
// Every control of the window, depth first in drawing order (embedders before their subs).
std::vector<ControlRef> AllControls(WindowRef window);
// Visible and active as the control's embedders make them.
bool EffectivelyVisible(ControlRef control);
bool EffectivelyActive(ControlRef control);
bool EffectivelyEnabled(ControlRef control);
bool CanEmbed(ControlRef control);
bool CanFocus(ControlRef control);
// Clamps and stores a new value; answers whether it changed.
bool StoreValue(ControlRef control, SInt32 value);
// Draws the control again when it shows.
void Redraw(ControlRef control);
// A redraw a StHoldControlDrawing keeps back for later (true), or one to do now, after the
// held ones (false).
bool HoldRedraw(ControlRef control);
// Draws what a hold kept back in the window (null: in whichever window it is). Called before
// anything that changes how or where a control draws without drawing it, or draws another.
void DrawHeldControls(WindowRef window);
// Disposes of the popup menu the control was handed to own, if any.
void ReleaseOwnedMenu(ControlRef control);
Kind KindOfProcID(SInt16 procID);
// Makes a record (embedded in the root when the window has one).
ControlRef MakeControl(WindowRef window, const Rect& bounds, ConstStr255Param title,
                       bool visible, SInt32 value, SInt32 minimum, SInt32 maximum,
                       SInt16 procID);
std::string FromPascal(ConstStr255Param s);
void ToPascal(const std::string& s, Str255 out);

extern PopupMenuTracker gPopupMenuTracker;
extern MenuItemCounter gMenuItemCounter;
extern MenuItemTextGetter gMenuItemTextGetter;
extern MenuFinder gMenuFinder;
// A popup made with a menu ID takes the menu of that ID (found or loaded), its maximum the
// menu's item count; without such a menu it stays empty.
void AttachMenuOfID(ControlRef control);

}  // namespace toolbox::controls::cm
