// Painting of the menu bar and of menu panels on the screen buffer: QuickDraw for text, and
// direct blending for the shadow, the gradients, icons and the small key glyphs (⌘ ⇧ ⌥ ⌃ ✓),
// which the Mac Roman system font has no characters for.
#include "toolbox/menus/MenuDrawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "toolbox/menus/MenuIcons.h"
#include "toolbox/menus/MenuRecord.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::menus {
namespace {

// ---- Measuring -------------------------------------------------------------------------------

// Text is measured on a port of our own, so that measuring never disturbs a caller's port.
class StMeasurePort {
 public:
  // One 1×1 buffer port is created on first use and shared by every measurement. The port in use
  // is saved here and restored by the destructor, so font settings made for measuring never reach
  // the caller's port.
  explicit StMeasurePort(Style face = normal) {
    static UInt32 pixel = 0;
    static CGrafPtr port = toolbox::quickdraw::NewBufferPort(&pixel, 4, 1, 1);
    GetPort(&saved_);
    SetPort(port);
    TextFont(systemFont);
    TextSize(kMenuFontSize);
    TextFace(face);
  }
  ~StMeasurePort() { SetPort(saved_); }
  StMeasurePort(const StMeasurePort&) = delete;
  StMeasurePort& operator=(const StMeasurePort&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

int TextPixels(const std::string& text, Style face = normal) {
  StMeasurePort port(face);
  // Text is measured only up to 255 bytes, the same limit DrawTextAt applies when drawing.
  return TextWidth(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 255)));
}

FontInfo MenuFontInfo() {
  StMeasurePort port;
  FontInfo info;
  // Reports the ascent and descent of the system font at menu size, which Baseline centres on.
  toolbox::quickdraw::GetFontLineInfo(&info);
  return info;
}

// ---- Glyphs ---------------------------------------------------------------------------------

struct Glyph {
  int width;
  int height;
  // Row-major, so the cell at (row, col) is `rows[row * width + col]`. The string must hold
  // exactly width × height characters, because DrawGlyph does no length check.
  const char* rows;  // height rows of width characters; 'X' is ink
};

constexpr Glyph kCommandGlyph{10, 10,
                              ".XX....XX."
                              "X..X..X..X"
                              "X..X..X..X"
                              ".XXXXXXXX."
                              "...X..X..."
                              "...X..X..."
                              ".XXXXXXXX."
                              "X..X..X..X"
                              "X..X..X..X"
                              ".XX....XX."};
constexpr Glyph kShiftGlyph{9, 10,
                            "....X...."
                            "...X.X..."
                            "..X...X.."
                            ".X.....X."
                            "XXX...XXX"
                            "..X...X.."
                            "..X...X.."
                            "..X...X.."
                            "..X...X.."
                            "..XXXXX.."};
constexpr Glyph kOptionGlyph{10, 8,
                             "XXX...XXXX"
                             "...X......"
                             "...X......"
                             "....X....."
                             "....X....."
                             ".....X...."
                             ".....X...."
                             "......XXXX"};
constexpr Glyph kControlGlyph{9, 5,
                              "....X...."
                              "...X.X..."
                              "..X...X.."
                              ".X.....X."
                              "X.......X"};
constexpr Glyph kCheckGlyph{10, 9,
                            ".........X"
                            "........XX"
                            ".......XX."
                            "......XX.."
                            "X....XX..."
                            "XX..XX...."
                            ".XXXX....."
                            "..XX......"
                            "...X......"};
constexpr Glyph kDiamondGlyph{7, 7,
                              "...X..."
                              "..XXX.."
                              ".XXXXX."
                              "XXXXXXX"
                              ".XXXXX."
                              "..XXX.."
                              "...X..."};
constexpr Glyph kSubmenuGlyph{5, 9,
                              "X...."
                              "XX..."
                              "XXX.."
                              "XXXX."
                              "XXXXX"
                              "XXXX."
                              "XXX.."
                              "XX..."
                              "X...."};
constexpr Glyph kUpGlyph{9, 5,
                         "....X...."
                         "...XXX..."
                         "..XXXXX.."
                         ".XXXXXXX."
                         "XXXXXXXXX"};
constexpr Glyph kDownGlyph{9, 5,
                           "XXXXXXXXX"
                           ".XXXXXXX."
                           "..XXXXX.."
                           "...XXX..."
                           "....X...."};

// Every modifier glyph takes a 12-pixel column, whatever its own width. KeyColumnWidth and
// PaintModifiersAndKey both use this value, so the measured and painted widths agree.
constexpr int kModifierGlyphAdvance = 12;

// ---- Pixels ---------------------------------------------------------------------------------

UInt32 Mix(UInt32 src, UInt32 dst, unsigned a) {  // a in 0..255
  // Each channel is interpolated linearly. With a = 255 the result is src; with a = 0 it is dst. A
  // channel of 0xFF over 0x00 at a = 128 gives 128. The result is always opaque.
  const unsigned na = 255 - a;
  const unsigned r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na) / 255;
  const unsigned g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na) / 255;
  const unsigned b = ((src & 0xFF) * a + (dst & 0xFF) * na) / 255;
  return 0xFF000000 | (r << 16) | (g << 8) | b;
}

// Writes into the screen buffer, clipped to `clip` and to the screen.
class ScreenPainter {
 public:
  explicit ScreenPainter(const Rect& clip) {
    // The framebuffer's address and size are taken once, when the painter is built. Pixels are
    // 32-bit, with a row stride of `width_`.
    const host::Framebuffer fb = windows::ScreenBuffer();
    pixels_ = const_cast<UInt32*>(fb.pixels);
    width_ = fb.width;
    height_ = fb.height;
    clip_ = clip;
  }
  void Blend(int x, int y, UInt32 color, unsigned alpha) {
    // A pixel is drawn only when it lies inside both the painter's clip and the screen.
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    UInt32& p = pixels_[std::size_t(y) * width_ + x];
    p = alpha >= 255 ? (color | 0xFF000000) : Mix(color, p, alpha);
  }
  void Fill(const Rect& r, UInt32 color, unsigned alpha = 255) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) Blend(x, y, color, alpha);
  }
  void Gradient(const Rect& r, UInt32 top, UInt32 bottom) {
    // Dividing by height−1 makes the last row get the full bottom colour. For a 20-row rect, h =
    // 19 and row 19 mixes at 255. The minimum of 1 prevents a division by zero on 1- and 2-row
    // rects.
    const int h = std::max(1, r.bottom - r.top - 1);
    for (int y = r.top; y < r.bottom; ++y) {
      const UInt32 c = Mix(bottom, top, unsigned(255 * (y - r.top) / h));
      for (int x = r.left; x < r.right; ++x) Blend(x, y, c, 255);
    }
  }
  void DrawGlyph(const Glyph& g, int x, int y, UInt32 color) {
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.rows[row * g.width + col] == 'X') Blend(x + col, y + row, color, 255);
  }
  void DrawIcon(const IconImage& icon, int x, int y, unsigned alpha) {
    for (int row = 0; row < icon.height; ++row)
      for (int col = 0; col < icon.width; ++col) {
        const UInt32 p = icon.pixels[std::size_t(row) * icon.width + col];
        // The pixel's own alpha is scaled by `alpha`. A pixel with alpha 200 drawn at 110 blends
        // at 200 × 110 / 255 = 86.
        Blend(x + col, y + row, p, (p >> 24) * alpha / 255);
      }
  }

 private:
  UInt32* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Rect clip_;
};

RGBColor ToRGB(UInt32 c) {
  // Multiplying by 0x101 widens 8-bit channels to 16 bits, so 0xFF becomes 0xFFFF and 0x80 becomes
  // 0x8080.
  return RGBColor{UInt16(((c >> 16) & 0xFF) * 0x101), UInt16(((c >> 8) & 0xFF) * 0x101),
                  UInt16((c & 0xFF) * 0x101)};
}

// Text goes through QuickDraw on the current port, which the caller must have set. The font is set
// on every call. srcOr lays only the glyph ink over the background already painted.
void DrawTextAt(const std::string& text, int x, int baseline, UInt32 color, Style face) {
  const RGBColor rgb = ToRGB(color);
  RGBForeColor(&rgb);
  TextFont(systemFont);
  TextSize(kMenuFontSize);
  TextFace(face);
  TextMode(srcOr);
  MoveTo(SInt16(x), SInt16(baseline));
  DrawText(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 255)));
}

int Baseline(int top, int height) {
  const FontInfo fi = MenuFontInfo();
  // Centres the ascent-to-descent span. For a height of 20 with ascent 12 and descent 3, the
  // baseline is top + (20 + 12 − 3) / 2 = top + 14.
  return top + (height + fi.ascent - fi.descent) / 2;
}

// The text of a command key as shown: letters in upper case; a space and the few keys
// without a printable character get a word.
std::string KeyText(CharParameter key) {
  const unsigned char c = static_cast<unsigned char>(key);
  if (c == ' ') return "Space";
  // Other control characters give empty text, so only their modifier glyphs are shown.
  if (c < 0x20) return {};
  if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
  return std::string(1, char(c));
}

int KeyColumnWidth(const MenuItemRecord& item) {
  // Items that open a sub-menu show a triangle instead of a key, so they need no key column. For
  // Shift-Command-S the column is 24 plus the width of "S".
  if (item.key == 0 || item.hierID != 0) return 0;
  int w = 0;
  if (item.modifiers & kMenuControlModifier) w += kModifierGlyphAdvance;
  if (item.modifiers & kMenuOptionModifier) w += kModifierGlyphAdvance;
  if (item.modifiers & kMenuShiftModifier) w += kModifierGlyphAdvance;
  if (!(item.modifiers & kMenuNoCommandModifier)) w += kModifierGlyphAdvance;
  return w + TextPixels(KeyText(item.key));
}

bool HasIcons(MenuRef menu) {
  for (const MenuItemRecord& item : menu->items)
    if (item.icon && item.iconType != kMenuNoIcon) return true;
  return false;
}

int ItemHeightOf(const MenuItemRecord& item) {
  return item.separator ? kSeparatorHeight : kItemHeight;
}

constexpr int kMarkColumn = 20;   // marks live left of the text
constexpr int kRightMargin = 12;  // keys and sub-menu triangles end here
constexpr int kKeyGap = 24;       // between an item's text and its key

// When any item has an icon, every text shifts right by the icon size plus 5, so all texts in the
// panel line up.
int TextLeft(MenuRef menu) { return kMarkColumn + (HasIcons(menu) ? kIconSize + 5 : 0); }

// The width is that of the widest non-separator item: text start, text, key gap and key column,
// gap and triangle, then the right margin plus 6. It is never less than 60.
int NaturalWidth(MenuRef menu) {
  int widest = 0;
  const int left = TextLeft(menu);
  for (const MenuItemRecord& item : menu->items) {
    if (item.separator) continue;
    int w = left + TextPixels(item.text, item.style);
    const int key = KeyColumnWidth(item);
    if (key) w += kKeyGap + key;
    if (item.hierID != 0) w += kKeyGap + kSubmenuGlyph.width;
    widest = std::max(widest, w + kRightMargin + 6);
  }
  return std::max(widest, 60);
}

int ContentHeight(MenuRef menu) {
  int h = 0;
  for (const MenuItemRecord& item : menu->items) h += ItemHeightOf(item);
  return h;
}

void PaintModifiersAndKey(ScreenPainter& painter, const MenuItemRecord& item, int right,
                          int top, UInt32 color) {
  const std::string text = KeyText(item.key);
  const int textWidth = TextPixels(text);
  // The key text ends at `right`. The glyph columns are then laid out leftwards from its left
  // edge.
  int x = right - textWidth;
  DrawTextAt(text, x, Baseline(top, kItemHeight), color, normal);
  // Glyphs stand left of the key in the order Control, Option, Shift, Command.
  std::vector<const Glyph*> glyphs;
  if (item.modifiers & kMenuControlModifier) glyphs.push_back(&kControlGlyph);
  if (item.modifiers & kMenuOptionModifier) glyphs.push_back(&kOptionGlyph);
  if (item.modifiers & kMenuShiftModifier) glyphs.push_back(&kShiftGlyph);
  if (!(item.modifiers & kMenuNoCommandModifier)) glyphs.push_back(&kCommandGlyph);
  // The list is walked backwards so each glyph moves 12 pixels further left. Command ends up
  // nearest the key and Control leftmost.
  for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
    x -= kModifierGlyphAdvance;
    const Glyph& g = **it;
    const int gy = top + (kItemHeight - g.height) / 2;
    // Each glyph is centred in its 12-pixel column, then shifted one pixel left.
    painter.DrawGlyph(g, x + (kModifierGlyphAdvance - g.width) / 2 - 1, gy, color);
  }
}

void PaintMark(ScreenPainter& painter, CharParameter mark, int left, int top, UInt32 color,
               Style face) {
  // The check, diamond and command marks are drawn as bitmaps. Any other mark at 0x20 or above is
  // drawn as text in the item's style, and lower values draw nothing.
  if (mark == noMark) return;
  if (mark == checkMark) {
    painter.DrawGlyph(kCheckGlyph, left + 6, top + (kItemHeight - kCheckGlyph.height) / 2,
                      color);
  } else if (mark == diamondMark) {
    painter.DrawGlyph(kDiamondGlyph, left + 7, top + (kItemHeight - kDiamondGlyph.height) / 2,
                      color);
  } else if (mark == commandMark) {
    painter.DrawGlyph(kCommandGlyph, left + 6,
                      top + (kItemHeight - kCommandGlyph.height) / 2, color);
  } else if (mark >= 0x20) {
    DrawTextAt(std::string(1, char(mark)), left + 7, Baseline(top, kItemHeight), color, face);
  }
}

}  // namespace

int TitleWidth(MenuRef menu) {
  if (!IsLiveMenu(menu)) return 0;
  // A title shown as an icon has a fixed width. A text title is its text width plus padding on
  // both sides.
  if (menu->titleIcon) return kIconSize + 2 * kTitlePadding - 4;
  return TextPixels(menu->title) + 2 * kTitlePadding;
}

void PaintMenuBarBand(CGrafPtr, const Rect& bar) {
  ScreenPainter painter(bar);
  Rect band = bar;
  // The gradient covers all but the last row, which gets a grey line below the titles.
  band.bottom = SInt16(bar.bottom - 1);
  painter.Gradient(band, 0xFFFCFCFC, 0xFFE6E6E6);
  painter.Fill(Rect{SInt16(bar.bottom - 1), bar.left, bar.bottom, bar.right}, 0xFF9A9A9A);
  const MenuID hilited = HilitedMenu();
  for (const TitleSlot& slot : TitleLayout()) {
    MenuRef m = slot.menu;
    const bool on = hilited != 0 && m->id == hilited;
    if (on) painter.Gradient(slot.rect, kHiliteTop, kHiliteBottom);
    // A highlighted title is drawn in white over the highlight gradient. A disabled menu's title
    // is grey.
    const UInt32 color = on ? 0xFFFFFFFF : (m->enabled ? 0xFF000000 : kDisabledText);
    if (m->titleIcon) {
      IconImage icon;
      if (IconFromSuite(m->titleIcon, kIconSize, icon)) {
        const int x = slot.rect.left + (slot.rect.right - slot.rect.left - kIconSize) / 2;
        const int y = slot.rect.top + (slot.rect.bottom - slot.rect.top - kIconSize) / 2;
        // A disabled menu's icon is drawn at 110 of 255 opacity.
        painter.DrawIcon(icon, x, y, m->enabled ? 255 : 110);
      }
    } else {
      DrawTextAt(m->title, slot.rect.left + kTitlePadding,
                 Baseline(slot.rect.top, slot.rect.bottom - slot.rect.top), color, normal);
    }
  }
}

// Everything PaintMenuBarBand draws from: the titles, their menus' states and the hilite.
std::string MenuBarBandState() {
  // Every input the band is drawn from goes into this string, so any visible change in the bar
  // changes it.
  std::string state;
  auto put = [&state](const void* bytes, std::size_t n) {
    state.append(static_cast<const char*>(bytes), n);
  };
  const MenuID hilited = HilitedMenu();
  put(&hilited, sizeof hilited);
  for (const TitleSlot& slot : TitleLayout()) {
    const MenuRef m = slot.menu;
    put(&slot.rect, sizeof slot.rect);
    put(&m->id, sizeof m->id);
    put(&m->enabled, sizeof m->enabled);
    put(&m->titleIcon, sizeof m->titleIcon);
    const std::size_t size = m->title.size();
    // The title length is written before the title, so different title splits cannot give the same
    // bytes. Titles "ab" + "c" and "a" + "bc" would otherwise both end in "abc".
    put(&size, sizeof size);
    state += m->title;
  }
  return state;
}

void InstallMenuBarPainter() {
  // Hands the windows layer both the paint routine and the state routine, which together describe
  // the band.
  windows::SetMenuBarPainter(&PaintMenuBarBand, &MenuBarBandState);
}

int ItemOffset(MenuRef menu, int item) {
  int y = 0;
  if (!IsLiveMenu(menu)) return 0;
  // Sums the heights of the items before `item`. Item 1 has offset 0. For the items [item,
  // separator, item], item 3 has offset kItemHeight + kSeparatorHeight. An index past the end sums
  // every item.
  for (int i = 1; i < item && i <= int(menu->items.size()); ++i)
    y += ItemHeightOf(menu->items[std::size_t(i - 1)]);
  return y;
}

bool PanelLayout::Contains(Point p) const { return PtInRect(p, &frame); }

Rect PanelLayout::ItemRect(int item) const {
  if (item < 1 || item > int(items.size())) return Rect{};
  return items[std::size_t(item - 1)];
}

int PanelLayout::ItemAt(Point p) const {
  // Only the visible area is hit-tested. Items scrolled under the arrow rows or outside the frame
  // never match.
  if (!PtInRect(p, &visible)) return 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (PtInRect(p, &items[i])) return int(i + 1);
  return 0;
}

int PanelLayout::ScrollZoneAt(Point p) const {
  if (!scrolls || !Contains(p)) return 0;
  // Returns −1 in the upper arrow row and 1 in the lower one, but only while scrolling that way is
  // still possible. Otherwise it returns 0.
  if (p.v < visible.top && scroll > 0) return -1;
  if (p.v >= visible.bottom && scroll < maxScroll) return 1;
  return 0;
}

PanelLayout LayoutPanel(MenuRef menu, Point where, int minWidth, int scroll) {
  PanelLayout layout;
  layout.menu = menu;
  if (!IsLiveMenu(menu)) return layout;
  const int screenW = windows::ScreenWidth(), screenH = windows::ScreenHeight();
  const int top = windows::MenuBarHeight();
  // The bottom limit keeps room for the shadow below the panel.
  const int bottom = screenH - kShadowWidth;
  const int width = std::min(std::max(NaturalWidth(menu), minWidth), screenW);
  const int content = ContentHeight(menu);
  const int natural = content + 2 * kPanelPadding;
  // The left edge is clamped so the panel and its right shadow stay on screen. On a 640-pixel
  // screen, a 200-wide panel may start no further right than 440 − kShadowWidth.
  int left = std::clamp<int>(where.h, 0, std::max(0, screenW - kShadowWidth - width));
  int y = where.v;
  int height = natural;
  // A panel too tall for the space below the menu bar is pinned under the bar and fills that
  // space, and it scrolls. A shorter panel is only moved to stay between the bar and the bottom
  // limit.
  if (natural > bottom - top) {
    y = top;
    height = bottom - top;
    layout.scrolls = true;
  } else {
    y = std::clamp(y, top, bottom - natural);
  }
  layout.frame = Rect{SInt16(y), SInt16(left), SInt16(y + height), SInt16(left + width)};
  layout.visible = layout.frame;
  // The visible area is inset 1 pixel at the sides for the border, and by kPanelPadding at top and
  // bottom.
  InsetRect(&layout.visible, 1, kPanelPadding);
  if (layout.scrolls) {
    layout.visible.top = SInt16(layout.visible.top + kArrowRowHeight);
    layout.visible.bottom = SInt16(layout.visible.bottom - kArrowRowHeight);
    // The content can scroll until its end meets the visible bottom. With 600 pixels of items and
    // 400 visible, maxScroll is 200.
    layout.maxScroll = std::max(0, content - (layout.visible.bottom - layout.visible.top));
    layout.scroll = std::clamp(scroll, 0, layout.maxScroll);
  }
  // Item rects are offset by the scroll and can lie outside `visible`. Painting and hit-testing
  // clip to `visible`.
  int itemTop = layout.visible.top - layout.scroll;
  for (const MenuItemRecord& item : menu->items) {
    const int h = ItemHeightOf(item);
    layout.items.push_back(Rect{SInt16(itemTop), SInt16(layout.frame.left + 1),
                                SInt16(itemTop + h), SInt16(layout.frame.right - 1)});
    itemTop += h;
  }
  return layout;
}

void PaintPanel(const PanelLayout& panel) {
  MenuRef menu = panel.menu;
  if (!IsLiveMenu(menu)) return;
  const Rect& f = panel.frame;
  {
    // A soft shadow right and below, fading out.
    ScreenPainter shadow(Rect{f.top, f.left, SInt16(f.bottom + kShadowWidth),
                              SInt16(f.right + kShadowWidth)});
    for (int d = 1; d <= kShadowWidth; ++d) {
      // The shadow fades by 15 per pixel of distance: alpha 55 at d = 1 and 40 at d = 2. Each
      // distance adds a strip to the right edge and one to the bottom edge.
      const unsigned a = unsigned(70 - 15 * d);
      shadow.Fill(Rect{SInt16(f.top + d + 1), SInt16(f.right + d - 1), SInt16(f.bottom + d),
                       SInt16(f.right + d)},
                  0xFF000000, a);
      shadow.Fill(Rect{SInt16(f.bottom + d - 1), SInt16(f.left + d + 1), SInt16(f.bottom + d),
                       SInt16(f.right + d - 1)},
                  0xFF000000, a);
    }
  }
  ScreenPainter painter(f);
  // The panel colour is filled first, then a 1-pixel border is drawn on all four sides.
  painter.Fill(f, kPanelColor);
  painter.Fill(Rect{f.top, f.left, SInt16(f.top + 1), f.right}, kPanelBorder);
  painter.Fill(Rect{SInt16(f.bottom - 1), f.left, f.bottom, f.right}, kPanelBorder);
  painter.Fill(Rect{f.top, f.left, f.bottom, SInt16(f.left + 1)}, kPanelBorder);
  painter.Fill(Rect{f.top, SInt16(f.right - 1), f.bottom, f.right}, kPanelBorder);

  if (panel.scrolls) {
    const int cx = (f.left + f.right) / 2 - kUpGlyph.width / 2;
    // An arrow is shown only when that direction can still scroll, which matches ScrollZoneAt.
    if (panel.scroll > 0)
      painter.DrawGlyph(kUpGlyph, cx, f.top + kPanelPadding + (kArrowRowHeight - 5) / 2,
                        0xFF000000);
    if (panel.scroll < panel.maxScroll)
      painter.DrawGlyph(kDownGlyph, cx,
                        f.bottom - kPanelPadding - kArrowRowHeight + (kArrowRowHeight - 5) / 2,
                        0xFF000000);
  }

  GrafPtr saved;
  GetPort(&saved);
  // Item text goes through QuickDraw on the screen port. It is clipped to the visible area, as the
  // `items` painter is, so partly scrolled items are cut at the arrow rows.
  SetPort(windows::ScreenPort());
  ClipRect(&panel.visible);
  ScreenPainter items(panel.visible);
  const int textLeft = TextLeft(menu);
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItemRecord& item = menu->items[i];
    const Rect& r = panel.items[i];
    // Items wholly outside the visible area are skipped.
    if (r.bottom <= panel.visible.top || r.top >= panel.visible.bottom) continue;
    if (item.separator) {
      const int y = (r.top + r.bottom) / 2;
      items.Fill(Rect{SInt16(y), r.left, SInt16(y + 1), r.right}, kSeparatorColor);
      continue;
    }
    // A disabled menu greys out all its items. Only an enabled item can be highlighted.
    const bool enabled = menu->enabled && item.enabled;
    const bool on = enabled && panel.hilite == int(i + 1);
    if (on) items.Gradient(r, kHiliteTop, kHiliteBottom);
    const UInt32 color = on ? 0xFFFFFFFF : (enabled ? 0xFF000000 : kDisabledText);
    PaintMark(items, item.mark, r.left, r.top, color, item.style);
    if (item.icon && item.iconType != kMenuNoIcon) {
      IconImage icon;
      if (IconFromSuite(item.icon, kIconSize, icon))
        items.DrawIcon(icon, r.left + kMarkColumn - 1, r.top + (kItemHeight - kIconSize) / 2,
                       enabled ? 255 : 110);
    }
    DrawTextAt(item.text, r.left - 1 + textLeft, Baseline(r.top, kItemHeight), color,
               item.style);
    // Item rects lie 1 pixel inside the frame, so `right` is kRightMargin in from the frame's
    // right edge.
    const int right = r.right + 1 - kRightMargin;
    if (item.hierID != 0) {
      items.DrawGlyph(kSubmenuGlyph, right - kSubmenuGlyph.width,
                      r.top + (kItemHeight - kSubmenuGlyph.height) / 2, color);
    } else if (item.key != 0) {
      PaintModifiersAndKey(items, item, right, r.top, color);
    }
  }
  // The screen port's clip is set to the whole screen, not to its earlier clip, before the
  // caller's port is restored.
  const Rect all{0, 0, SInt16(windows::ScreenHeight()), SInt16(windows::ScreenWidth())};
  ClipRect(&all);
  SetPort(saved);
}

}  // namespace toolbox::menus
