// How menus look and where their parts lie: the menu bar's titles, and the panels of
// pulled-down, sub-, pop-up and contextual menus painted over the windows.
#pragma once

#include <vector>

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::menus {

inline constexpr int kFirstTitleLeft = 10;  // the bar's first title starts here
inline constexpr int kTitlePadding = 10;    // either side of a title's text
inline constexpr int kMenuFontSize = 13;
inline constexpr int kItemHeight = 19;
inline constexpr int kSeparatorHeight = 10;
inline constexpr int kPanelPadding = 4;   // above the first item and below the last
inline constexpr int kArrowRowHeight = 16;  // the scroll arrows of a menu taller than the screen
inline constexpr int kShadowWidth = 4;
inline constexpr int kIconSize = 16;

// The highlight colours: a blue gradient from top to bottom, white text on it.
inline constexpr UInt32 kHiliteTop = 0xFF5F8FE8;
inline constexpr UInt32 kHiliteBottom = 0xFF2D64D9;
inline constexpr UInt32 kPanelColor = 0xFFFFFFFF;
inline constexpr UInt32 kPanelBorder = 0xFFA8A8A8;
inline constexpr UInt32 kDisabledText = 0xFF989898;
inline constexpr UInt32 kSeparatorColor = 0xFFD4D4D4;

int TitleWidth(MenuRef menu);
// The bar band: titles left to right, the highlighted one in the highlight colour.
void PaintMenuBarBand(CGrafPtr screenPort, const Rect& bar);

// A menu's panel as placed on the screen.
struct PanelLayout {
  MenuRef menu = nullptr;
  Rect frame{};    // the panel (global), without its shadow
  Rect visible{};  // where items show: inside the padding and the scroll arrows
  std::vector<Rect> items;  // item n at [n - 1], global; may lie outside `visible`
  bool scrolls = false;     // taller than the screen: arrow rows at top and bottom
  int scroll = 0;           // pixels the items are moved up
  int maxScroll = 0;
  int hilite = 0;  // the highlighted item, 0 for none

  bool Contains(Point p) const;
  // The item under the point (visible part only), 0 for none.
  int ItemAt(Point p) const;
  // -1 over the up arrow, 1 over the down arrow (when it can scroll that way), else 0.
  int ScrollZoneAt(Point p) const;
  Rect ItemRect(int item) const;
};

// The panel with its top-left corner at `where`, at least `minWidth` wide, moved as needed to
// lie on the screen below the menu bar (a panel taller than that scrolls), scrolled by
// `scroll` pixels (clamped).
PanelLayout LayoutPanel(MenuRef menu, Point where, int minWidth = 0, int scroll = 0);
// The distance from the top of the first item to the top of `item`.
int ItemOffset(MenuRef menu, int item);
// Paints the panel into the screen port, which must be the current port.
void PaintPanel(const PanelLayout& panel);

}  // namespace toolbox::menus
