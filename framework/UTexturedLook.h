// The textured (metal) palette the framework's controls and the system's own controls use
// on a window whose attributes carry windAttr_Metal: five sets of two close greys and a
// striped 8 × 8 background pattern that imitate the window's texture, the test for such a
// window, and the copy of the texture itself out of the window's background buffer.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class LPane;
class LWindow;

namespace framework::textured {

// Foreground, background and background pattern of one set.
struct ColourSet {
  UInt16 fore;
  UInt16 back;
  Pattern pattern;
};

inline constexpr Pattern kStripes4{{0xFF, 0x00, 0x00, 0xFE, 0xFF, 0x00, 0xFF, 0x00}};
inline constexpr Pattern kStripes3{{0xFF, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFF, 0x00}};

// A: background of every Appearance control (colour procedure), search field frame.
inline constexpr ColourSet kSetA{0xC000, 0xBBB9, kStripes4};
// B: edit-text frame ring, text group box, check-box group box after its copy, combo box
// focus ring.
inline constexpr ColourSet kSetB{0xBBB9, 0xC000, kStripes3};
// C: edit-text focus ring, combo box outer ring, disclosure button background.
inline constexpr ColourSet kSetC{0xBBB9, 0xC000, kStripes4};
// D: popup group box, data browser.
inline constexpr ColourSet kSetD{0xC111, 0xBEEE, kStripes3};
// E: round button background, search field focus ring.
inline constexpr ColourSet kSetE{0xC000, 0xBBB9, kStripes3};

// Makes the set the current port's colours and background pattern.
void SetColourSet(const ColourSet& set);

// The pane's window when it is an LWindow with windAttr_Metal, else nullptr. Asked afresh
// on every draw: a window's attributes may change.
LWindow* TexturedWindowOf(const LPane* pane);
inline bool IsOnTexturedWindow(const LPane* pane) { return TexturedWindowOf(pane) != nullptr; }

// The colour of the text of an inactive or disabled pane drawn straight onto the texture:
// halfway to white. The texture is a light grey itself, so a second step (three quarters of
// the way) would leave the letters the texture's own colour.
void DimTextOnTexture(RGBColor& ioColour);

// Black on white with a solid background pattern, so that a copy is not tinted.
void PrepareCopy();

// Copies `source` of the textured window's background buffer (buffer coordinates, (0, 0)
// the port's top-left corner) onto `destination` of the current port (local coordinates),
// plain source copy, no mask. false, and nothing drawn, when the pane is on no textured
// window or the window has drawn no buffer yet.
bool CopyFromBackground(const LPane* pane, const Rect& source, const Rect& destination);

}  // namespace framework::textured
