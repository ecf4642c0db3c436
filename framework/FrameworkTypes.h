// Types, messages and commands shared by the framework's classes.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/events/Events.h"

class LView;

using PaneIDT = SInt32;
using MessageT = SInt32;
using CommandT = SInt32;
using ClassIDT = FourCharCode;
using ResIDT = SInt16;

#include "toolbox/quickdraw/QDTypes.h"

inline constexpr PaneIDT PaneIDT_Undefined = 0;
inline constexpr PaneIDT PaneIDT_Unspecified = -1;

// Visible, active and enabled states: latent means "on, but a superview is off".
enum ETriState : UInt8 { triState_Off = 0, triState_Latent = 1, triState_On = 2 };

struct SBooleanRect {
  Boolean left = false;
  Boolean top = false;
  Boolean right = false;
  Boolean bottom = false;
};

struct SDimension16 {
  SInt16 width = 0;
  SInt16 height = 0;
};

struct SDimension32 {
  SInt32 width = 0;
  SInt32 height = 0;
};

struct SPoint32 {
  SInt32 h = 0;
  SInt32 v = 0;
  friend bool operator==(const SPoint32&, const SPoint32&) = default;
};

// A pane's description: what the pane record of a layout holds.
struct SPaneInfo {
  PaneIDT paneID = 0;
  SInt16 width = 0;
  SInt16 height = 0;
  Boolean visible = true;
  Boolean enabled = true;
  SBooleanRect bindings;
  SInt32 left = 0;  // in the superview's image coordinates
  SInt32 top = 0;
  SInt32 userCon = 0;
  LView* superView = nullptr;
};

// Coordinates read from a layout are kept within +/- 2^20 pixels, far beyond any screen, so
// that the sums a pane hierarchy forms from them (frame, image and port origins, nested a few
// hundred levels deep) stay inside 32 bits whatever a corrupt layout holds.
inline constexpr SInt32 kMaxLayoutCoordinate = SInt32{1} << 20;
constexpr SInt32 ClampLayoutCoordinate(SInt32 v) {
  return v < -kMaxLayoutCoordinate ? -kMaxLayoutCoordinate
         : v > kMaxLayoutCoordinate ? kMaxLayoutCoordinate
                                    : v;
}

// A view's image: what the view record of a layout holds after the pane record.
struct SViewInfo {
  SDimension32 imageSize;
  SPoint32 scrollPos;
  SPoint32 scrollUnit{1, 1};
  Boolean reconcileOverhang = false;
};

// A mouse-down as the panes see it.
struct SMouseDownEvent {
  Point wherePort;   // in port coordinates
  Point whereLocal;  // in the local coordinates of the pane that gets the click
  EventRecord macEvent;
  Boolean delaySelect = false;
};

// Messages. Attachments get the msg_ values 810 to 816; listeners get any message.
inline constexpr MessageT msg_Nothing = 0;
inline constexpr MessageT msg_BroadcasterDied = -1;
inline constexpr MessageT msg_AnyMessage = -2;
inline constexpr MessageT msg_Event = 810;          // param: EventRecord*
inline constexpr MessageT msg_DrawOrPrint = 811;    // param: Rect* (frame)
inline constexpr MessageT msg_Click = 812;          // param: SMouseDownEvent*
inline constexpr MessageT msg_AdjustCursor = 813;   // param: EventRecord*
inline constexpr MessageT msg_KeyPress = 814;       // param: EventRecord*
inline constexpr MessageT msg_CommandStatus = 815;  // param: SCommandStatus*
inline constexpr MessageT msg_PostAction = 816;     // param: LAction*

// Commands of the standard menus.
inline constexpr CommandT cmd_Nothing = 0;
inline constexpr CommandT cmd_About = 1;
inline constexpr CommandT cmd_New = 2;
inline constexpr CommandT cmd_Open = 3;
inline constexpr CommandT cmd_Close = 4;
inline constexpr CommandT cmd_Save = 5;
inline constexpr CommandT cmd_SaveAs = 6;
inline constexpr CommandT cmd_Revert = 7;
inline constexpr CommandT cmd_PageSetup = 8;
inline constexpr CommandT cmd_Print = 9;
inline constexpr CommandT cmd_Quit = 10;
inline constexpr CommandT cmd_Undo = 11;
inline constexpr CommandT cmd_Cut = 12;
inline constexpr CommandT cmd_Copy = 13;
inline constexpr CommandT cmd_Paste = 14;
inline constexpr CommandT cmd_Clear = 15;
inline constexpr CommandT cmd_SelectAll = 16;
inline constexpr CommandT cmd_PrintOne = 17;

// What msg_CommandStatus passes to attachments: where to put the answer, then the command.
struct SCommandStatus {
  Boolean* enabled = nullptr;
  Boolean* usesMark = nullptr;
  UInt16* mark = nullptr;
  StringPtr name = nullptr;
  CommandT command = 0;
};
