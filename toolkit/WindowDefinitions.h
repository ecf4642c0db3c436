// The system's own window definition procedures: the frames, regions and hit zones of plain
// box windows, textured (metal) document windows, sheets and drawers. The Window Manager
// calls them with its numbered messages; LWindow chooses one through the procID of the
// window's 'WIND' template once they are registered with UDesktop.
//
//   procID 2, 1306  PlainBoxWindowDef       (plain box, plain floating box)
//   procID 1206     PlainMetalBoxWindowDef  (textured document window)
//   procID 68       PlainSheetBoxWindowDef  (sheet)
//   procID 1106     PlainDrawerBoxWindowDef (drawer)
#pragma once

#include "framework/LWindow.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/windows/MacWindows.h"

// Feature words the procedures answer to the get-features message.
inline constexpr UInt32 kPlainBoxWindowFeatures =
    kWindowDefSupportsColorGrafPort | kWindowCanGetWindowRegion;  // 0x40000012
inline constexpr UInt32 kPlainMetalBoxWindowFeatures =
    kWindowDefSupportsColorGrafPort | kWindowCanGrow | kWindowCanGetWindowRegion |
    kWindowHasTitleBar;  // 0x40000053

// Pictures the textured frame draws besides the texture tile (PICT_MetalTexture, 16).
inline constexpr ResIDT PICT_MetalButtonsFront = 17;  // title-bar buttons of the front window
inline constexpr ResIDT PICT_MetalButtonsBack = 18;   // of any other window

// The height of the textured title band above the content, and the band the frame draws.
inline constexpr SInt16 kMetalTitleHeight = 25;
inline constexpr SInt16 kMetalBandHeight = 28;

// A textured window with the toolbar-button attribute shows its toolbar button at the right
// end of the title band: this rectangle in port coordinates, for a port of width `width`.
// Clicks anywhere in the band above its columns are the button's.
inline Rect MetalToolbarButtonRect(SInt16 width) {
  return Rect{-19, SInt16(width - 28), -7, SInt16(width - 8)};
}

// Each takes the variation code (ignored), the window, the message and its parameter:
//   draw (0): draws the frame, answers 0 (the metal one answers the offscreen world's error
//             when it cannot make one);
//   hit test (1): the parameter packs the global point (PackWindowDefPoint); answers a
//             window hit code (wInContent, wInDrag, wInGrow, wInGoAway, wInZoomOut,
//             wInCollapseBox, and for the metal one wInToolbarButton);
//   get features (7): stores the feature word through the parameter, answers 1;
//   get region (8): fills the GetWindowRegionRec the parameter points to for the structure
//             (32) and content (33) codes (the metal one also 38), answers 0;
//   anything else: answers 0 and does nothing.
RefCon PlainBoxWindowDef(SInt16 varCode, WindowRef window, SInt16 message, RefCon param);
RefCon PlainMetalBoxWindowDef(SInt16 varCode, WindowRef window, SInt16 message, RefCon param);
RefCon PlainSheetBoxWindowDef(SInt16 varCode, WindowRef window, SInt16 message, RefCon param);
RefCon PlainDrawerBoxWindowDef(SInt16 varCode, WindowRef window, SInt16 message, RefCon param);

namespace toolkit {

// Registers the four procedures with UDesktop::SetWindowDefinition under procIDs 68, 1106,
// 1206, 2 and 1306. The program calls it once at start, before it makes any window; a window
// made before then gets the Window Manager's standard frame.
void RegisterWindowDefinitions();
// Removes them again (windows made afterwards get the standard frames).
void UnregisterWindowDefinitions();

}  // namespace toolkit
