// The Data Browser's drawing, hit testing, click tracking and keys, for the list view and
// the column view.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "toolbox/base/MacRoman.h"
#include "toolbox/controls/DataBrowserState.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/textutils/Truncation.h"

namespace toolbox::controls::db {
namespace {

// Each depth level below the root shifts a list-view row's disclosure triangle, and so its text,
// 16 pixels to the right, so a row at depth 2 starts its triangle 32 pixels further in than a root
// child.
constexpr SInt16 kIndent = 16;      // list view: per level below the root
// The side of the square disclosure-triangle box, which DisclosureBox centres vertically in the
// row.
constexpr SInt16 kTriangle = 12;    // disclosure triangle box
constexpr SInt16 kIcon = 16;
// The space kept free at the right of each cell's text so that neighbouring columns' texts do not
// touch.
constexpr SInt16 kCellPad = 4;
// TickCount runs at 60 ticks a second, so keys more than one second apart start a new type-select
// prefix.
constexpr UInt32 kTypeSelectTicks = 60;

Rect BoundsOf(const Browser& b) {
  Rect r;
  GetControlBounds(b.control, &r);
  return r;
}

// Starts at 15, the width used unless GetThemeMetric writes the theme's own scroll bar width into
// it.
SInt16 ScrollBarWidth() {
  SInt32 w = 15;
  GetThemeMetric(kThemeMetricScrollBarWidth, &w);
  return SInt16(w);
}

// Inside the one-pixel frame.
Rect Inner(const Browser& b) {
  Rect r = BoundsOf(b);
  InsetRect(&r, 1, 1);
  return r;
}

// The total width of the list view's columns; ShowsHBar and the horizontal scroll range compare
// this against the visible width.
SInt32 ColumnsWidth(const Browser& b) {
  SInt32 w = 0;
  for (const Column& c : b.columns) w += c.width;
  return w;
}

// The list view needs a horizontal bar only when its columns are wider than the inner area less
// the vertical bar. The column view always shows one when scrolling is allowed, because its
// columns grow with the path.
bool ShowsHBar(Browser& b) {
  if (!b.hasHScroll) return false;
  if (b.style == kDataBrowserColumnView) return true;
  Rect in = Inner(b);
  SInt32 width = in.right - in.left - (b.hasVScroll ? ScrollBarWidth() : 0);
  return ColumnsWidth(b) > width;
}

// Runs down the inner right edge, inset by scrollInset. When a horizontal bar is shown, its bottom
// stops one pixel short of a full bar width, so the two bars share a one-pixel border at the
// corner.
Rect VBarRect(Browser& b) {
  Rect in = Inner(b);
  Rect r{SInt16(in.top + b.scrollInset.top), SInt16(in.right - ScrollBarWidth()),
         SInt16(in.bottom - b.scrollInset.bottom - (ShowsHBar(b) ? ScrollBarWidth() - 1 : 0)),
         in.right};
  if (b.style == kDataBrowserListView) r.top = SInt16(r.top + 0);
  return r;
}

// Spans the inner bottom edge, inset by scrollInset. In the list view with a vertical bar, it
// stops one pixel short of that bar so the two overlap at their edges, as VBarRect does.
Rect HBarRect(Browser& b) {
  Rect in = Inner(b);
  return Rect{SInt16(in.bottom - ScrollBarWidth()), SInt16(in.left + b.scrollInset.left),
              in.bottom,
              SInt16(in.right - b.scrollInset.right -
                     (b.hasVScroll && b.style == kDataBrowserListView ? ScrollBarWidth() - 1
                                                                      : 0))};
}

// The header strip is headerHeight tall at the inner top and stops short of the vertical bar,
// which starts at the same top.
Rect HeaderRect(Browser& b) {
  Rect in = Inner(b);
  Rect r = in;
  r.bottom = SInt16(in.top + b.headerHeight);
  if (b.hasVScroll) r.right = SInt16(r.right - ScrollBarWidth());
  return r;
}

// The browser looks active only when its control is both active and enabled; each theme drawing
// below picks its active or inactive state from this.
bool ActiveLook(const Browser& b) { return IsControlActive(b.control) && IsControlEnabled(b.control); }

// Sets the port's background to the theme brush at 32-bit depth on a colour device and erases with
// it. The port's back colour is therefore changed, and DrawBrowser restores it at the end.
void Fill(const Rect& r, ThemeBrush brush) {
  SetThemeBackground(brush, 32, true);
  EraseRect(&r);
}

void Fore(UInt16 r, UInt16 g, UInt16 bl) {
  RGBColor c{r, g, bl};
  RGBForeColor(&c);
}

// Makes the views font the port's, as UseThemeFont(kThemeViewsFont, 0) does, and gives its
// metrics. The font and its metrics are looked up once a drawing of the browser: the same
// font number, size and face make the same font instance in any port.
FontInfo UseCellFont(Browser& b) {
  Browser::CellFont& f = b.cellFont;
  // A drawing begins with known cleared, so the theme is asked once per drawing. When it has no
  // views font, ok stays false and every later call in that drawing takes the branch below.
  if (!f.known) {
    Str255 name;
    f.ok = GetThemeFont(kThemeViewsFont, 0, name, &f.size, &f.face) == noErr;
    if (f.ok) GetFNum(name, &f.number);
  }
  // Measures the port's current font again on each call, because without a theme font the cells
  // inherit whatever font the port holds at that moment.
  if (!f.ok) {
    // No such font in the look: the port keeps its own, whatever it is at each cell.
    f.known = true;
    FontInfo fi;
    toolbox::quickdraw::GetFontLineInfo(&fi);
    return fi;
  }
  TextFont(f.number);
  TextSize(f.size);
  TextFace(f.face);
  // The metrics are measured only on the first call of a drawing, after the font is set, and are
  // cached in info for every later cell.
  if (!f.known) {
    f.known = true;
    toolbox::quickdraw::GetFontLineInfo(&f.info);
  }
  return f.info;
}

// Draws UTF-8 text at the left of the box, vertically centred, cut with an ellipsis to fit.
// The text is drawn as it is, characters outside Mac Roman (a file's name in Japanese) too.
void DrawCellText(Browser& b, const std::string& utf8, const Rect& box, bool white, bool dim,
                  SInt16 just = -2) {
  // Called before measuring so that TextWidth below measures in the font the text will be drawn
  // in.
  const FontInfo fi = UseCellFont(b);
  const SInt16 room = SInt16(box.right - box.left);
  // A zero-width or inverted box, such as a column scrolled almost out of sight, draws nothing.
  if (room <= 0) return;
  // Text that is Mac Roman (most names) is cut and drawn as bytes, the fast way.
  std::string s;
  // When the whole text converts exactly to Mac Roman, it is measured and cut byte by byte.
  // Otherwise it stays UTF-8 and goes through the UTF-8 truncation and drawing path.
  const bool macRoman = toolbox::text::UTF8ToMacRomanExactly(utf8, s);
  SInt16 w = 0;
  if (macRoman) {
    // QuickDraw's text calls take a 16-bit length, so the byte string is capped at 255 before it
    // is measured.
    if (s.size() > 255) s.resize(255);
    w = TextWidth(s.data(), 0, SInt16(s.size()));
    // Drops one byte at a time and appends an ellipsis until the result fits. When even the
    // ellipsis alone is too wide, s ends up empty and nothing is drawn.
    if (w > room) {
      const char ell = char(0xC9);  // Mac Roman ellipsis
      while (!s.empty()) {
        s.pop_back();
        std::string t = s + ell;
        w = TextWidth(t.data(), 0, SInt16(t.size()));
        if (w <= room) {
          s = t;
          break;
        }
      }
    }
  } else {
    s = utf8;
    auto measure = [](const std::uint8_t* text, std::size_t length) {
      return int(toolbox::quickdraw::UTF8TextWidth(
          std::string_view(reinterpret_cast<const char*>(text), length)));
    };
    toolbox::textutils::TruncateUTF8ToWidth(s, room, toolbox::textutils::TruncWhere::kEnd,
                                            measure);
    w = toolbox::quickdraw::UTF8TextWidth(s);
  }
  // A just of 1 centres the text and -1 aligns it right; any other value, including the default
  // -2, draws it at the box's left.
  SInt16 h = box.left;
  if (just == 1) h = SInt16(box.left + (room - w) / 2);
  else if (just == -1) h = SInt16(box.right - w);
  // Puts the baseline so that the span from ascent to descent sits centred in the box. For
  // example, a box from 20 to 38 with ascent 9 and descent 3 gives (20+38+9-3)/2 = 32, so the
  // glyphs span 23 to 35.
  const SInt16 v = SInt16((box.top + box.bottom + fi.ascent - fi.descent) / 2);
  if (white) Fore(0xFFFF, 0xFFFF, 0xFFFF);
  else if (dim) Fore(0x8000, 0x8000, 0x8000);
  else Fore(0, 0, 0);
  MoveTo(h, v);
  if (macRoman) DrawText(s.data(), 0, SInt16(s.size()));
  else toolbox::quickdraw::DrawUTF8Text(s);
}

// A small folder or document picture in a kIcon box.
void DrawGenericIcon(const Rect& box, bool folder, bool dim) {
  Rect r = box;
  // The folder is a short tab above a wider body, both filled in blue with a darker blue frame; a
  // dim folder uses a paler fill.
  if (folder) {
    Rect tab{SInt16(r.top + 2), SInt16(r.left + 1), SInt16(r.top + 5), SInt16(r.left + 7)};
    Rect body{SInt16(r.top + 4), SInt16(r.left + 1), SInt16(r.bottom - 2), SInt16(r.right - 1)};
    if (dim) Fore(0xC8C8, 0xD4D4, 0xE4E4);
    else Fore(0x6E6E, 0x9E9E, 0xDCDC);
    PaintRect(&tab);
    PaintRect(&body);
    Fore(0x3C3C, 0x6464, 0xA0A0);
    FrameRect(&body);
  } else {
    // The page is 3 pixels narrower on each side than the box. It gets a diagonal folded corner
    // and three text lines at 6, 9 and 12 pixels below its top.
    Rect page{r.top, SInt16(r.left + 3), r.bottom, SInt16(r.right - 3)};
    Fore(0xFFFF, 0xFFFF, 0xFFFF);
    PaintRect(&page);
    if (dim) Fore(0xB0B0, 0xB0B0, 0xB0B0);
    else Fore(0x5050, 0x5050, 0x5050);
    FrameRect(&page);
    MoveTo(SInt16(page.right - 5), page.top);
    LineTo(SInt16(page.right - 1), SInt16(page.top + 4));
    for (int i = 0; i < 3; ++i) {
      MoveTo(SInt16(page.left + 2), SInt16(page.top + 6 + 3 * i));
      LineTo(SInt16(page.right - 3), SInt16(page.top + 6 + 3 * i));
    }
  }
}

// The local wall-clock time now, in seconds since 1904, as the stored dates count.
std::int64_t LocalSecondsNow() {
  // tm_gmtoff is the local zone's offset from UTC, so adding it turns UTC seconds into local
  // wall-clock seconds. 2082844800 is the number of seconds from 1904 to 1970.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::int64_t(now) + local.tm_gmtoff + 2082844800LL;
}

// The date as the list shows it (UTF-8); a relative column writes today's and yesterday's
// dates as the words "Aujourd'hui" and "Hier" before the time.
std::string FormatDate(UInt32 secondsSince1904, bool relative) {
  // 1904 → 1970: 2082844800 seconds; the stored value is local time.
  const std::time_t t = std::time_t(std::int64_t(secondsSince1904) - 2082844800LL);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  if (relative) {
    // Whole days since 1904 on both sides, both in local time, so "today" holds exactly when the
    // date and now fall in the same local calendar day.
    const std::int64_t day = std::int64_t(secondsSince1904) / 86400;
    const std::int64_t today = LocalSecondsNow() / 86400;
    const char* word = day == today ? "Aujourd'hui" : day == today - 1 ? "Hier" : nullptr;
    if (word) {
      std::snprintf(buf, sizeof buf, "%s, %02d:%02d", word, tm.tm_hour, tm.tm_min);
      return buf;
    }
  }
  // Dates that are not today or yesterday, and every date in a non-relative column, are written
  // day/month/year with hours and minutes.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
  return buf;
}

// A thin forwarder to the model's StateBits, used for the state argument of the client's custom
// drawing callback.
DataBrowserItemState StateOf(Browser& b, DataBrowserItemID item) { return StateBits(b, item); }

// One cell of the list view (or the item cell of a column-view column).
void DrawCell(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property,
              DataBrowserPropertyType type, const Rect& cell, bool selectedLook, bool container,
              bool relativeDate = false) {
  // Asked once per cell: an inactive item draws its checkbox, icon and text dimmed.
  const bool active = AskBool(b, item, kDataBrowserItemIsActiveProperty, true);
  // Custom cells are drawn entirely by the client's callback. Without a callback, they stay blank.
  if (type == kDataBrowserCustomType) {
    if (b.custom.u.drawItemCallback)
      b.custom.u.drawItemCallback(b.control, item, property, StateOf(b, item), &cell, 32, true);
    return;
  }
  OpaqueDataBrowserItemDataRef d;
  // When the client supplies no data for this property, the cell stays empty on the background
  // already drawn.
  if (AskData(b, item, property, &d) != noErr) return;
  // Text and icon go in a rectangle inset 2 pixels on the left and by kCellPad on the right. The
  // checkbox is centred in the full cell instead.
  Rect r = cell;
  r.left = SInt16(r.left + 2);
  r.right = SInt16(r.right - kCellPad);
  // A 14 by 14 small checkbox centred in the cell, showing the client's button value and inactive
  // when the item or the browser is inactive.
  if (type == kDataBrowserCheckboxType) {
    Rect box{SInt16((cell.top + cell.bottom) / 2 - 7), SInt16((cell.left + cell.right) / 2 - 7),
             0, 0};
    box.bottom = SInt16(box.top + 14);
    box.right = SInt16(box.left + 14);
    ThemeButtonDrawInfo info;
    info.state = active && ActiveLook(b) ? kThemeStateActive : kThemeStateInactive;
    info.value = d.button;
    DrawThemeButton(&box, kThemeSmallCheckBox, &info, nullptr, nullptr, nullptr, 0);
    return;
  }
  // The icon is 16 pixels square at the left, centred vertically. An icon-only cell stops here,
  // and an icon-and-text cell moves its text 20 pixels to the right of the icon.
  if (type == kDataBrowserIconType || type == kDataBrowserIconAndTextType) {
    Rect icon{SInt16((r.top + r.bottom) / 2 - kIcon / 2), r.left, 0, SInt16(r.left + kIcon)};
    icon.bottom = SInt16(icon.top + kIcon);
    // The client's icon when it hands one, else the browser's own folder or document.
    if (!d.hasIcon || !d.icon ||
        PlotIconRef(&icon, kAlignNone, active ? kTransformNone : kTransformDisabled,
                    kIconServicesNormalUsageFlag, d.icon) != noErr)
      DrawGenericIcon(icon, container, !active);
    r.left = SInt16(r.left + kIcon + 4);
    if (type == kDataBrowserIconType) return;
  }
  std::string text = d.text;
  // A date cell whose data has no date draws nothing; otherwise the number is turned into text, as
  // words for a relative column.
  if (type == kDataBrowserDateTimeType) {
    if (!d.hasDate) return;
    text = FormatDate(d.dateTime, relativeDate);
  }
  DrawCellText(b, text, r, selectedLook, !active);
}

// max is the furthest scroll position, that is the content extent less the visible extent. When it
// is zero or negative, the thumb is hidden and the bar is drawn inactive, so content that fits
// shows a dead bar.
void DrawScrollBar(const Rect& r, bool horizontal, SInt32 max, SInt32 value, SInt32 view,
                   bool active) {
  ThemeTrackDrawInfo t;
  t.kind = kThemeScrollBar;
  t.bounds = r;
  t.min = 0;
  t.max = std::max<SInt32>(0, max);
  t.value = std::clamp<SInt32>(value, 0, t.max);
  t.attributes = (horizontal ? kThemeTrackHorizontal : 0) | (max > 0 ? kThemeTrackShowThumb : 0);
  t.enableState = active && max > 0 ? kThemeTrackActive : kThemeTrackInactive;
  t.trackInfo.scrollbar.viewsize = view;
  DrawThemeTrack(&t, nullptr, nullptr, 0);
}

// The primary highlight marks the selection only while the browser is both active and focused;
// otherwise selected rows use the secondary, paler highlight.
ThemeBrush HighlightBrush(Browser& b) {
  return ActiveLook(b) && b.focused ? kThemeBrushPrimaryHighlightColor
                                    : kThemeBrushSecondaryHighlightColor;
}
// White text only on a dark highlight.
bool WhiteText(Browser& b) {
  RGBColor c{};
  if (GetThemeBrushAsColor(HighlightBrush(b), 32, true, &c) != noErr) return false;
  // Weights red, green and blue 30/59/11 percent and compares the result with half brightness. A
  // highlight of 0xB5B5, 0xD5D5, 0xFFFF gives 53461, so its text stays black, while pure blue
  // gives 7208 and its text is white.
  return (UInt32(c.red) * 30 + UInt32(c.green) * 59 + UInt32(c.blue) * 11) / 100 < 0x8000;
}

// ---- List view ------------------------------------------------------------------------------

Rect DisclosureBox(Browser& b, const Row& row, SInt16 cellLeft, const Rect& rowRect) {
  (void)b;
  // The triangle box moves in with the row's depth, so a child's triangle sits one kIndent right
  // of its parent's and the cell text that follows it is indented too.
  SInt16 left = SInt16(cellLeft + 2 + row.depth * kIndent);
  SInt16 top = SInt16((rowRect.top + rowRect.bottom) / 2 - kTriangle / 2);
  return Rect{top, left, SInt16(top + kTriangle), SInt16(left + kTriangle)};
}

// The list view is drawn from back to front: background and sort tint, visible rows clipped to the
// content, then the header buttons, then the scroll bars.
void DrawList(Browser& b) {
  const Rect content = ContentRect(b);
  const Rect header = HeaderRect(b);
  const std::vector<Row>& rows = Rows(b);
  const SInt32 rh = b.rowHeight;
  // The background, with the sort column's tint in its place: each pixel is erased once,
  // the parts beside the tint with the background brush.
  std::vector<Rect> tints;
  // Columns start at content.left shifted by the horizontal scroll. The sort column's tint is
  // clipped to the visible content and skipped when it is entirely scrolled away.
  SInt16 x = SInt16(content.left - b.scrollLeft);
  for (const Column& c : b.columns) {
    if (c.desc.propertyDesc.propertyID == b.sortProperty && b.sortProperty) {
      Rect s{content.top, std::max(x, content.left), content.bottom,
             std::min(SInt16(x + c.width), content.right)};
      if (s.left < s.right) tints.push_back(s);
    }
    x = SInt16(x + c.width);
  }
  // With exactly one tint, only the strips on either side of it are erased in the list background,
  // so no pixel is painted twice. Any other count erases the whole area first and paints the tints
  // over it.
  if (tints.size() == 1) {
    const Rect before{content.top, content.left, content.bottom, tints[0].left};
    const Rect after{content.top, tints[0].right, content.bottom, content.right};
    if (before.left < before.right) Fill(before, kThemeBrushListViewBackground);
    if (after.left < after.right) Fill(after, kThemeBrushListViewBackground);
  } else {
    Fill(content, kThemeBrushListViewBackground);
  }
  for (const Rect& s : tints) Fill(s, kThemeBrushListViewSortColumnBackground);
  RgnHandle saved = NewRgn();
  GetClip(saved);
  ClipRect(&content);
  // Only the rows that intersect the view are visited. For example, with scrollTop 40, rowHeight
  // 18 and a 100-pixel view, rows 2 through 7 are drawn, and row 2 starts 4 pixels above the
  // content, where the clip cuts it.
  const SInt32 first = b.scrollTop / rh;
  const SInt32 last = std::min<SInt32>(SInt32(rows.size()),
                                       (b.scrollTop + (content.bottom - content.top)) / rh + 1);
  for (SInt32 i = first; i < last; ++i) {
    const Row row = rows[std::size_t(i)];
    Rect rr{SInt16(content.top + i * rh - b.scrollTop), content.left, 0, content.right};
    rr.bottom = SInt16(rr.top + rh);
    const bool target = row.item == b.dropItem;
    // Checking selectedCount first skips the node lookup in the usual case of no selection. The
    // row a drag would drop on is drawn as selected, in the primary highlight.
    const bool sel = (b.selectedCount > 0 && b.nodes[row.item].selected) || target;
    if (target) Fill(rr, kThemeBrushPrimaryHighlightColor);
    else if (sel) Fill(rr, HighlightBrush(b));
    const bool container = IsContainer(b, row.item);
    SInt16 cx = SInt16(content.left - b.scrollLeft);
    for (const Column& c : b.columns) {
      Rect cell{rr.top, cx, rr.bottom, SInt16(cx + c.width)};
      cx = SInt16(cx + c.width);
      if (cell.right <= content.left || cell.left >= content.right) continue;
      const DataBrowserPropertyID p = c.desc.propertyDesc.propertyID;
      // Only the disclosure column draws a triangle, and only for expandable containers. Its text
      // always starts just after the triangle's box, so texts in that column line up by depth even
      // where no triangle is drawn.
      if (p == b.disclosureColumn && b.disclosureColumn) {
        Rect tri = DisclosureBox(b, row, cell.left, rr);
        if (container && b.expandableRows) {
          ThemeButtonDrawInfo info;
          info.state = ActiveLook(b) ? kThemeStateActive : kThemeStateInactive;
          info.value = b.nodes[row.item].open ? kThemeDisclosureDown : kThemeDisclosureRight;
          DrawThemeButton(&tri, kThemeDisclosureButton, &info, nullptr, nullptr, nullptr, 0);
        }
        cell.left = SInt16(tri.right + 2);
      }
      // Text turns white on the drop target and on selected rows whose highlight is dark. The
      // column's relative-date flag decides whether today's and yesterday's dates are shown as
      // words.
      DrawCell(b, row.item, p, c.desc.propertyDesc.propertyType, cell,
               target || (sel && WhiteText(b)), container,
               (c.desc.propertyDesc.propertyFlags & kDataBrowserDateTimeRelative) != 0);
    }
  }
  SetClip(saved);
  DisposeRgn(saved);
  // Header buttons.
  if (b.headerHeight > 0) {
    Fill(header, kThemeBrushListViewBackground);
    RgnHandle hs = NewRgn();
    GetClip(hs);
    ClipRect(&header);
    SInt16 hx = SInt16(header.left - b.scrollLeft);
    for (const Column& c : b.columns) {
      // Each header button is one pixel wider than its column, so neighbouring buttons overlap
      // their borders rather than doubling them.
      Rect br{header.top, hx, header.bottom, SInt16(hx + c.width + 1)};
      hx = SInt16(hx + c.width);
      const bool sorted = c.desc.propertyDesc.propertyID == b.sortProperty && b.sortProperty;
      ThemeButtonDrawInfo info;
      info.state = ActiveLook(b) ? kThemeStateActive : kThemeStateInactive;
      info.value = sorted ? kThemeButtonOn : kThemeButtonOff;
      // Only an increasing sort gets the sort-up adornment. A decreasing sort still draws the
      // button on, but with no adornment.
      info.adornment = sorted && b.sortOrder == kDataBrowserOrderIncreasing
                           ? kThemeAdornmentHeaderButtonSortUp
                           : kThemeAdornmentNone;
      DrawThemeButton(&br, kThemeListHeaderButton, &info, nullptr, nullptr, nullptr, 0);
      Rect tr = br;
      tr.left = SInt16(tr.left + 6 + c.desc.headerBtnDesc.titleOffset);
      // The title starts 6 pixels in plus the column's titleOffset. It leaves 18 pixels at the
      // right of the sort column for its adornment and 6 pixels elsewhere.
      tr.right = SInt16(tr.right - (sorted ? 18 : 6));
      // The column's font style gives a justification only when its flags ask for one. A
      // justification of 0 is drawn flush left, like no justification at all.
      const SInt16 just = (c.desc.headerBtnDesc.btnFontStyle.flags & kControlUseJustMask)
                              ? c.desc.headerBtnDesc.btnFontStyle.just
                              : SInt16(-2);
      DrawCellText(b, c.desc.headerBtnDesc.titleString, tr, false, !ActiveLook(b),
                   just == 0 ? SInt16(-2) : just);
    }
    // The header's empty end.
    if (hx < header.right) {
      // Fills the header past the last column with a blank header button up to the right edge, so
      // the header looks continuous.
      Rect rest{header.top, hx, header.bottom, SInt16(header.right + 1)};
      ThemeButtonDrawInfo info;
      info.state = ActiveLook(b) ? kThemeStateActive : kThemeStateInactive;
      DrawThemeButton(&rest, kThemeListHeaderButton, &info, nullptr, nullptr, nullptr, 0);
    }
    SetClip(hs);
    DisposeRgn(hs);
  }
  // The vertical range is the rows' total height less the view. For example, 20 rows of 18 pixels
  // in a 100-pixel view give a maximum of 260.
  if (b.hasVScroll) {
    const SInt32 view = content.bottom - content.top;
    DrawScrollBar(VBarRect(b), false, ContentHeight(b) - view, b.scrollTop, view, ActiveLook(b));
  }
  if (ShowsHBar(b)) {
    const SInt32 view = content.right - content.left;
    DrawScrollBar(HBarRect(b), true, ColumnsWidth(b) - view, b.scrollLeft, view, ActiveLook(b));
  }
}

// ---- Column view ----------------------------------------------------------------------------

std::vector<DataBrowserItemID>& ChildrenOf(Browser& b, DataBrowserItemID container) {
  // operator[] inserts an empty node for a container not yet known, so the returned reference is
  // always valid and holds no children in that case.
  return b.nodes[container].children;
}

// The single selected item when it holds nothing: the preview column shows it.
DataBrowserItemID PreviewItem(Browser& b) {
  // Returns an item only when exactly one item is selected, it is not a container, and it sits in
  // the target's column. Every other case leaves no preview column.
  std::vector<DataBrowserItemID> s = Selected(b);
  if (s.size() != 1 || IsContainer(b, s.front())) return kDataBrowserNoItem;
  if (b.nodes[s.front()].parent != b.target) return kDataBrowserNoItem;
  return s.front();
}

// One column per container on the path from the root to the target, plus one for the preview when
// there is one.
SInt32 ColumnCount(Browser& b) {
  return SInt32(TargetPath(b).size()) + (PreviewItem(b) != kDataBrowserNoItem ? 1 : 0);
}

// Column view scrolls so that its last column is in sight.
void FitColumns(Browser& b) {
  // Recomputes the horizontal scroll from scratch so the last column's right edge meets the
  // content's right edge. For example, four columns of 170 pixels in a 500-pixel view give a
  // scrollLeft of 180; columns that fit give 0.
  const Rect content = ContentRect(b);
  const SInt32 total = ColumnCount(b) * b.columnWidth;
  b.scrollLeft = std::max<SInt32>(0, total - (content.right - content.left));
}

Rect ColumnRect(Browser& b, SInt32 index) {
  const Rect content = ContentRect(b);
  // Column k starts k column widths right of the content's left edge, less the horizontal scroll.
  SInt16 left = SInt16(content.left + index * b.columnWidth - b.scrollLeft);
  return Rect{content.top, left, content.bottom, SInt16(left + b.columnWidth)};
}

void DrawColumns(Browser& b) {
  // Called before any column is placed, so every ColumnRect in this drawing uses the fitted
  // scroll.
  FitColumns(b);
  const Rect content = ContentRect(b);
  Fill(content, kThemeBrushListViewBackground);
  RgnHandle saved = NewRgn();
  GetClip(saved);
  ClipRect(&content);
  const std::vector<DataBrowserItemID> path = TargetPath(b);
  const SInt32 rh = b.rowHeight;
  for (std::size_t k = 0; k < path.size(); ++k) {
    const Rect col = ColumnRect(b, SInt32(k));
    if (col.right <= content.left || col.left >= content.right) continue;
    // Each column keeps its own vertical scroll, keyed by its container. A container seen for the
    // first time starts at 0.
    const SInt32 scroll = b.columnScroll[path[k]];
    const std::vector<DataBrowserItemID> kids = ChildrenOf(b, path[k]);
    const DataBrowserItemID onPath = k + 1 < path.size() ? path[k + 1] : kDataBrowserNoItem;
    // As in the list view, only the rows inside this column's visible height are visited, offset
    // by the column's own scroll.
    const SInt32 first = scroll / rh;
    const SInt32 last = std::min<SInt32>(SInt32(kids.size()), (scroll + (col.bottom - col.top)) / rh + 1);
    for (SInt32 i = first; i < last; ++i) {
      const DataBrowserItemID item = kids[std::size_t(i)];
      // Rows end one pixel short of the column's right edge, leaving that pixel for the separator
      // drawn after them.
      Rect rr{SInt16(col.top + i * rh - scroll), col.left, 0, SInt16(col.right - 1)};
      rr.bottom = SInt16(rr.top + rh);
      const bool target = item == b.dropItem;
      const bool sel = (b.selectedCount > 0 && b.nodes[item].selected) || target;
      // The item that continues the path into the next column gets the secondary highlight when it
      // is neither selected nor the drop target.
      const bool path_ = item == onPath;
      if (target) Fill(rr, kThemeBrushPrimaryHighlightColor);
      else if (sel) Fill(rr, HighlightBrush(b));
      else if (path_) Fill(rr, kThemeBrushSecondaryHighlightColor);
      const bool container = IsContainer(b, item);
      Rect cell = rr;
      // The cell stops 14 pixels short of the row's right edge, which keeps the container arrow
      // clear of the text.
      cell.right = SInt16(cell.right - 14);
      DrawCell(b, item, kDataBrowserItemSelfIdentityProperty, kDataBrowserIconAndTextType, cell,
               target || (sel && WhiteText(b)), container);
      if (container) {
        // The arrow that says the item opens into a column of its own.
        const bool white = target || (sel && WhiteText(b));
        if (white) Fore(0xFFFF, 0xFFFF, 0xFFFF);
        else Fore(0x3030, 0x3030, 0x3030);
        const SInt16 cx = SInt16(rr.right - 10);
        const SInt16 cy = SInt16((rr.top + rr.bottom) / 2);
        // Four vertical strokes, each one pixel right and two pixels shorter than the last (7, 5,
        // 3 and 1 pixels tall), draw a small right-pointing triangle.
        for (SInt16 d = 0; d < 4; ++d) {
          MoveTo(SInt16(cx + d), SInt16(cy - 3 + d));
          LineTo(SInt16(cx + d), SInt16(cy + 3 - d));
        }
      }
    }
    // The separator between columns.
    SetThemePen(kThemeBrushListViewSeparator, 32, true);
    MoveTo(SInt16(col.right - 1), col.top);
    LineTo(SInt16(col.right - 1), col.bottom);
    PenNormal();
  }
  const DataBrowserItemID preview = PreviewItem(b);
  if (preview != kDataBrowserNoItem) {
    // The preview takes the column after the path and stretches to at least the content's right
    // edge. A custom drawing callback receives it under the preview property instead of the
    // default picture.
    Rect col = ColumnRect(b, SInt32(path.size()));
    col.right = std::max(col.right, content.right);
    if (b.custom.u.drawItemCallback) {
      b.custom.u.drawItemCallback(b.control, preview, kDataBrowserColumnViewPreviewProperty,
                                  StateOf(b, preview), &col, 32, true);
    } else {
      // Without a callback, a 48-pixel document picture is centred 16 pixels below the top, with
      // the item's name centred in an 18-pixel band 6 pixels under it.
      Rect icon{SInt16(col.top + 16), SInt16((col.left + col.right) / 2 - 24), 0, 0};
      icon.bottom = SInt16(icon.top + 48);
      icon.right = SInt16(icon.left + 48);
      DrawGenericIcon(icon, false, false);
      Rect t{SInt16(icon.bottom + 6), SInt16(col.left + 8), SInt16(icon.bottom + 24),
             SInt16(col.right - 8)};
      DrawCellText(b, ItemText(b, preview, kDataBrowserItemSelfIdentityProperty), t, false, false,
                   1);
    }
  }
  SetClip(saved);
  DisposeRgn(saved);
  // The horizontal range is the total width of the columns, path plus preview, less the view.
  if (b.hasHScroll) {
    const SInt32 view = content.right - content.left;
    DrawScrollBar(HBarRect(b), true, ColumnCount(b) * b.columnWidth - view, b.scrollLeft, view,
                  ActiveLook(b));
  }
}

// ---- Tracking helpers -----------------------------------------------------------------------

Point MouseNow() {
  Point p;
  GetMouse(&p);
  return p;
}

// Clicks turn into drags only when the client has installed an add-drag-item callback.
bool CanDrag(Browser& b) { return b.callbacks.u.addDragItemCallback != nullptr; }

// Starts a drag of the selected items; true when the Drag Manager ran.
bool StartDrag(Browser& b, Point startLocal, EventModifiers mods) {
  // A drag is made even when nothing is selected. Each selected item is offered to the client's
  // callback with its item ID as the proposed drag item reference, and the callback decides
  // whether the item joins.
  DragRef drag = nullptr;
  if (NewDrag(&drag) != noErr) return false;
  bool any = false;
  RgnHandle rgn = NewRgn();
  for (DataBrowserItemID item : Selected(b)) {
    DragItemRef ref = DragItemRef(item);
    if (b.callbacks.u.addDragItemCallback(b.control, drag, item, &ref)) any = true;
  }
  // When no item joined the drag, it is never tracked, and the post-process callback is told
  // userCanceledErr.
  OSStatus result = userCanceledErr;
  if (any) {
    Point global = startLocal;
    LocalToGlobal(&global);
    // The drag outline is a 16-pixel square centred on the click in global coordinates. TrackDrag
    // is handed a made-up mouse-down event at that point with the click's modifiers.
    Rect r{SInt16(global.v - 8), SInt16(global.h - 8), SInt16(global.v + 8),
           SInt16(global.h + 8)};
    RectRgn(rgn, &r);
    EventRecord ev{};
    ev.what = mouseDown;
    ev.where = global;
    ev.modifiers = mods;
    ev.when = TickCount();
    result = TrackDrag(drag, &ev, rgn);
  }
  // The post-process callback runs whether or not the drag was tracked. The return value says
  // whether any item was added, not whether the drag succeeded.
  if (b.callbacks.u.postProcessDragCallback)
    b.callbacks.u.postProcessDragCallback(b.control, drag, result);
  DisposeRgn(rgn);
  DisposeDrag(drag);
  return any;
}

// Waits for the release; true when the mouse moved far enough to make a drag of it.
bool WaitOrDrag(Point start) {
  while (StillDown()) {
    Point p = MouseNow();
    // A move of more than 3 pixels on either axis before the button goes up counts as a drag;
    // releasing within that square counts as a click.
    if (std::abs(p.h - start.h) > 3 || std::abs(p.v - start.v) > 3) return true;
  }
  return false;
}

void ClickDouble(Browser& b, DataBrowserItemID item) {
  const UInt32 now = TickCount();
  // A second click on the same item within the double-click time is reported as a double click.
  // Clearing lastClickItem makes a third quick click start a new pair, and the unsigned
  // subtraction stays correct when TickCount wraps.
  if (item == b.lastClickItem && now - b.lastClickTicks <= GetDblTime()) {
    b.lastClickItem = kDataBrowserNoItem;
    Notify(b, item, kDataBrowserItemDoubleClicked);
    return;
  }
  b.lastClickItem = item;
  b.lastClickTicks = now;
}

// Tracks a click in a scroll bar and returns the part hit. A bar with nothing to scroll, or a
// click on no part of it, returns kControlNoPart.
ControlPartCode TrackScrollBar(Browser& b, Point start, bool horizontal) {
  const Rect content = ContentRect(b);
  ThemeTrackDrawInfo t;
  t.kind = kThemeScrollBar;
  t.bounds = horizontal ? HBarRect(b) : VBarRect(b);
  const SInt32 view = horizontal ? content.right - content.left : content.bottom - content.top;
  const SInt32 extent = horizontal ? (b.style == kDataBrowserColumnView
                                          ? ColumnCount(b) * b.columnWidth
                                          : ColumnsWidth(b))
                                   : ContentHeight(b);
  // The scroll extent is the column-view path width, the list's column widths, or the list's row
  // height total. The furthest position is that extent less the view, and never below 0.
  t.max = std::max<SInt32>(0, extent - view);
  SInt32& pos = horizontal ? b.scrollLeft : b.scrollTop;
  t.value = pos;
  t.attributes = (horizontal ? kThemeTrackHorizontal : 0) | kThemeTrackShowThumb;
  t.trackInfo.scrollbar.viewsize = view;
  ControlPartCode part = kControlNoPart;
  if (t.max == 0 || !HitTestThemeTrack(&t, start, &part)) return kControlNoPart;
  // Arrows scroll 16 pixels horizontally or one row vertically; the page parts scroll a whole
  // view.
  const SInt32 line = horizontal ? 16 : b.rowHeight;
  auto step = [&](ControlPartCode pc) {
    if (pc == kControlUpButtonPart) pos -= line;
    else if (pc == kControlDownButtonPart) pos += line;
    else if (pc == kControlPageUpPart) pos -= view;
    else if (pc == kControlPageDownPart) pos += view;
    pos = std::clamp<SInt32>(pos, 0, t.max);
    Redraw(b);
  };
  // Dragging the thumb maps mouse travel to scroll position in proportion. With max 300, view 100
  // and a 200-pixel track, moving 50 pixels scrolls 50*400/200 = 100 pixels from where the drag
  // began.
  if (part == kControlIndicatorPart) {
    const SInt32 startPos = pos;
    Rect track;
    GetThemeTrackBounds(&t, &track);
    const SInt32 travel = std::max<SInt32>(1, horizontal ? track.right - track.left
                                                         : track.bottom - track.top);
    while (StillDown()) {
      Point p = MouseNow();
      const SInt32 d = horizontal ? p.h - start.h : p.v - start.v;
      pos = std::clamp<SInt32>(startPos + d * (t.max + view) / travel, 0, t.max);
      Redraw(b);
    }
    return part;
  }
  // One step happens at once, so a quick click still scrolls. The loop then repeats the step on
  // every pass while the button stays down, redrawing each time.
  step(part);
  while (StillDown()) {
    // Holding an arrow or the track keeps scrolling.
    step(part);
  }
  return part;
}

// Columns not marked sortable ignore header clicks.
void SortByColumn(Browser& b, const Column& c) {
  if (!(c.desc.propertyDesc.propertyFlags & kDataBrowserListViewSortableColumn)) return;
  const DataBrowserPropertyID p = c.desc.propertyDesc.propertyID;
  // Clicking the current sort column reverses the order. A new column takes its own initial order
  // when that is increasing or decreasing, and otherwise keeps the current order.
  if (b.sortProperty == p) {
    b.sortOrder = b.sortOrder == kDataBrowserOrderIncreasing ? kDataBrowserOrderDecreasing
                                                             : kDataBrowserOrderIncreasing;
  } else {
    b.sortProperty = p;
    if (c.desc.headerBtnDesc.initialOrder == kDataBrowserOrderDecreasing ||
        c.desc.headerBtnDesc.initialOrder == kDataBrowserOrderIncreasing)
      b.sortOrder = c.desc.headerBtnDesc.initialOrder;
  }
  // Re-sorts every container with notification before redrawing, so the rows show the new order.
  SortAll(b, true);
  Redraw(b);
}

// Column view: choosing an item makes it the selection and moves the target to it (a
// container) or to the container that holds it.
void ChooseInColumns(Browser& b, DataBrowserItemID item) {
  // Items not in the model, unselectable items and inactive items are ignored, so the selection
  // and target stay as they were.
  if (item == kDataBrowserNoItem || !b.nodes.count(item)) return;
  if (!AskBool(b, item, kDataBrowserItemIsSelectableProperty, true) ||
      !AskBool(b, item, kDataBrowserItemIsActiveProperty, true))
    return;
  // A container opens its own column by becoming the target. A leaf makes its parent the target,
  // so it shows in the last column and may get a preview.
  const DataBrowserItemID target = IsContainer(b, item) ? item : b.nodes[item].parent;
  Select(b, {item}, kDataBrowserItemsAssign);
  MoveTarget(b, target, true);
  RevealRow(b, item);
}

// Tests regions in a fixed order: vertical bar, horizontal bar, header, then rows. A click in a
// bar never reaches the header or the rows.
ControlPartCode TrackList(Browser& b, Point start, EventModifiers mods) {
  if (b.hasVScroll) {
    Rect vb = VBarRect(b);
    if (PtInRect(start, &vb)) return TrackScrollBar(b, start, false);
  }
  if (ShowsHBar(b)) {
    Rect hb = HBarRect(b);
    if (PtInRect(start, &hb)) return TrackScrollBar(b, start, true);
  }
  const Rect header = HeaderRect(b);
  if (b.headerHeight > 0 && PtInRect(start, &header)) {
    SInt16 x = SInt16(header.left - b.scrollLeft);
    for (const Column& c : b.columns) {
      // The button is held until release, and the sort changes only when the release lands in the
      // same column inside the header; dragging off cancels it.
      if (start.h >= x && start.h < x + c.width) {
        while (StillDown()) MouseNow();
        const Point up = MouseNow();
        if (PtInRect(up, &header) && up.h >= x && up.h < x + c.width) SortByColumn(b, c);
        return kControlDataBrowserPart;
      }
      x = SInt16(x + c.width);
    }
    return kControlDataBrowserPart;
  }
  const Rect content = ContentRect(b);
  if (!PtInRect(start, &content)) return kControlNoPart;
  const std::vector<Row>& rows = Rows(b);
  const SInt32 index = (start.v - content.top + b.scrollTop) / b.rowHeight;
  const bool extend = (mods & shiftKey) != 0, toggle = (mods & cmdKey) != 0;
  const bool onlyOne = (b.selectionFlags & kDataBrowserSelectOnlyOne) != 0;
  // A click below the last row clears the selection unless a modifier is held or the browser must
  // never be empty. It then waits for the release.
  if (index < 0 || index >= SInt32(rows.size())) {
    if (!extend && !toggle && !(b.selectionFlags & kDataBrowserNeverEmptySelectionSet))
      Select(b, {}, kDataBrowserItemsAssign);
    while (StillDown()) MouseNow();
    Redraw(b);
    return kControlDataBrowserPart;
  }
  // The row is copied because the disclosure toggle below rebuilds the rows vector.
  const Row row = rows[std::size_t(index)];
  // The disclosure triangle.
  SInt16 x = SInt16(content.left - b.scrollLeft);
  for (const Column& c : b.columns) {
    if (c.desc.propertyDesc.propertyID == b.disclosureColumn && b.disclosureColumn) {
      Rect rr{SInt16(content.top + index * b.rowHeight - b.scrollTop), content.left, 0,
              content.right};
      rr.bottom = SInt16(rr.top + b.rowHeight);
      Rect tri = DisclosureBox(b, row, x, rr);
      // The hit area is the triangle box grown by 2 pixels on every side, 16 by 16 for the
      // 12-pixel box.
      InsetRect(&tri, -2, -2);
      if (PtInRect(start, &tri) && b.expandableRows && IsContainer(b, row.item)) {
        while (StillDown()) MouseNow();
        Notify(b, row.item, kDataBrowserUserToggledContainer);
        // The node is looked up again after the notification, so a handler that removed the item
        // leaves nothing to open or close.
        if (b.nodes.count(row.item)) {
          if (b.nodes[row.item].open) CloseContainer(b, row.item);
          else OpenContainer(b, row.item);
        }
        Redraw(b);
        return kControlDataBrowserPart;
      }
    }
    x = SInt16(x + c.width);
  }
  const DataBrowserItemID item = row.item;
  // Recorded before the selection changes; the release handling below uses it to tell a click on
  // an existing selection apart.
  const bool wasSelected = b.nodes[item].selected;
  // A plain click on an already selected item leaves a multiple selection alone so it can still be
  // dragged; the code after the drag test narrows it if no drag follows.
  if (onlyOne || (!extend && !toggle && !(b.selectionFlags & kDataBrowserAlwaysExtendSelection))) {
    if (!wasSelected) Select(b, {item}, kDataBrowserItemsAssign);
  } else if (extend && !toggle) {
    // From the anchor to the clicked row.
    SInt32 a = index;
    // Finds the anchor's row. When the anchor is not among the rows, a stays at the clicked row,
    // so the range is just that one item.
    for (SInt32 i = 0; i < SInt32(rows.size()); ++i)
      if (rows[std::size_t(i)].item == b.anchor) a = i;
    std::vector<DataBrowserItemID> range;
    for (SInt32 i = std::min(a, index); i <= std::max(a, index); ++i)
      range.push_back(rows[std::size_t(i)].item);
    // The anchor is saved and restored around Select, so successive shift-clicks keep extending
    // from the same row rather than from the last one clicked.
    const DataBrowserItemID anchor = b.anchor;
    Select(b, range, (b.selectionFlags & kDataBrowserNoDisjointSelection) ? kDataBrowserItemsAssign
                                                                          : kDataBrowserItemsAdd);
    if (anchor != kDataBrowserNoItem) b.anchor = anchor;
  } else if (b.selectionFlags & kDataBrowserNoDisjointSelection) {
    Select(b, {item}, kDataBrowserItemsAssign);
  } else {
    Select(b, {item}, kDataBrowserItemsToggle);
  }
  Redraw(b);
  // A drag starts only if the clicked item is still selected after the change above; a
  // command-click that deselected it only waits for the release.
  if (WaitOrDrag(start) && CanDrag(b) && b.nodes.count(item) && b.nodes[item].selected) {
    StartDrag(b, start, mods);
    Redraw(b);
    return kControlDataBrowserDraggedPart;
  }
  while (StillDown()) MouseNow();
  // A plain click on an item of a larger selection keeps only that item (after no drag).
  if (wasSelected && !extend && !toggle && !onlyOne &&
      !(b.selectionFlags & kDataBrowserAlwaysExtendSelection))
    Select(b, {item}, kDataBrowserItemsAssign);
  // Double clicks are counted only on clicks that did not become drags.
  ClickDouble(b, item);
  Redraw(b);
  return kControlDataBrowserPart;
}

// Only the horizontal bar is tested here, because the column view has no vertical bar; each column
// scrolls through ScrollRowsAt instead.
ControlPartCode TrackColumns(Browser& b, Point start, EventModifiers mods) {
  if (b.hasHScroll) {
    Rect hb = HBarRect(b);
    if (PtInRect(start, &hb)) return TrackScrollBar(b, start, true);
  }
  const Rect content = ContentRect(b);
  if (!PtInRect(start, &content)) return kControlNoPart;
  FitColumns(b);
  const std::vector<DataBrowserItemID> path = TargetPath(b);
  // Fits the columns first so that x maps onto the same columns the last drawing showed. A click
  // in the preview column or past the last column does nothing but wait for the release.
  const SInt32 k = (start.h - content.left + b.scrollLeft) / b.columnWidth;
  if (k < 0 || k >= SInt32(path.size())) {
    while (StillDown()) MouseNow();
    return kControlDataBrowserPart;
  }
  const DataBrowserItemID container = path[std::size_t(k)];
  const std::vector<DataBrowserItemID> kids = ChildrenOf(b, container);
  // The row index uses the clicked column's own scroll, not the list's scrollTop.
  const SInt32 index = (start.v - content.top + b.columnScroll[container]) / b.rowHeight;
  if (index < 0 || index >= SInt32(kids.size())) {
    // A click below the items of a column makes that column's container the target.
    while (StillDown()) MouseNow();
    // A click under a column's items empties the selection and makes that column's container the
    // target, unless the selection must never be empty.
    if (!(b.selectionFlags & kDataBrowserNeverEmptySelectionSet)) {
      Select(b, {}, kDataBrowserItemsAssign);
      MoveTarget(b, container, true);
    }
    Redraw(b);
    return kControlDataBrowserPart;
  }
  // The choice happens on mouse-down, before any drag test, so the item is already selected when a
  // drag starts.
  const DataBrowserItemID item = kids[std::size_t(index)];
  ChooseInColumns(b, item);
  Redraw(b);
  if (WaitOrDrag(start) && CanDrag(b) && b.nodes.count(item) && b.nodes[item].selected) {
    StartDrag(b, start, mods);
    Redraw(b);
    return kControlDataBrowserDraggedPart;
  }
  while (StillDown()) MouseNow();
  // The item may have been removed by a handler during the drag or target notifications, so the
  // double-click bookkeeping is kept only for items still present.
  if (b.nodes.count(item)) ClickDouble(b, item);
  Redraw(b);
  return kControlDataBrowserPart;
}

// Compares byte by byte with std::tolower, so letters match without regard to case only where
// tolower maps them in the current locale; multi-byte UTF-8 characters must match exactly.
bool StartsWith(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The items the keys move among: list view rows, or the column of the selection.
std::vector<DataBrowserItemID> KeyItems(Browser& b, DataBrowserItemID* current) {
  // The current item is the anchor when it is still selected, otherwise the first selected item,
  // and none when nothing is selected.
  std::vector<DataBrowserItemID> s = Selected(b);
  *current = s.empty() ? kDataBrowserNoItem
                       : (b.anchor != kDataBrowserNoItem && b.nodes.count(b.anchor) &&
                                  b.nodes[b.anchor].selected
                              ? b.anchor
                              : s.front());
  std::vector<DataBrowserItemID> out;
  if (b.style == kDataBrowserListView) {
    for (const Row& r : Rows(b)) out.push_back(r.item);
  } else {
    // In the column view the keys move among the current item's siblings; with no selection, among
    // the target's children.
    const DataBrowserItemID container =
        *current != kDataBrowserNoItem ? b.nodes[*current].parent : b.target;
    out = ChildrenOf(b, container);
  }
  return out;
}

void MoveSelection(Browser& b, DataBrowserItemID item, bool extend) {
  if (item == kDataBrowserNoItem) return;
  if (b.style == kDataBrowserColumnView) {
    ChooseInColumns(b, item);
    return;
  }
  // Shift adds the new item to the selection unless only one item may be selected. Either way it
  // becomes the anchor and is scrolled into view.
  if (extend && !(b.selectionFlags & kDataBrowserSelectOnlyOne)) {
    const DataBrowserItemID anchor = b.anchor;
    Select(b, {item}, kDataBrowserItemsAdd);
    b.anchor = item;
    (void)anchor;
  } else {
    Select(b, {item}, kDataBrowserItemsAssign);
  }
  b.anchor = item;
  RevealRow(b, item);
}

}  // namespace

// ---- Shared with the model ------------------------------------------------------------------

Rect ContentRect(Browser& b) {
  // In the list view the rows start below the header and stop left of the vertical bar. In both
  // views they stop above a shown horizontal bar.
  Rect r = Inner(b);
  if (b.style == kDataBrowserListView) {
    r.top = SInt16(r.top + b.headerHeight);
    if (b.hasVScroll) r.right = SInt16(r.right - ScrollBarWidth());
  }
  if (ShowsHBar(b)) r.bottom = SInt16(r.bottom - ScrollBarWidth());
  // A control too small for its header and bars yields an empty rectangle rather than an inverted
  // one.
  if (r.bottom < r.top) r.bottom = r.top;
  if (r.right < r.left) r.right = r.left;
  return r;
}

SInt32 ContentHeight(Browser& b) {
  // The list's height counts every row of every open container. The column view's counts only the
  // target's children.
  if (b.style == kDataBrowserListView) return SInt32(Rows(b).size()) * b.rowHeight;
  return SInt32(ChildrenOf(b, b.target).size()) * b.rowHeight;
}

// Scrolls the least distance that brings the item's row fully into view. With rowHeight 18 and a
// 90-pixel view, row 10 (top 180) from scrollTop 0 gives 180+18-90 = 108.
void RevealRow(Browser& b, DataBrowserItemID item) {
  const Rect content = ContentRect(b);
  const SInt32 view = content.bottom - content.top;
  if (b.style == kDataBrowserListView) {
    const std::vector<Row>& rows = Rows(b);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].item != item) continue;
      const SInt32 top = SInt32(i) * b.rowHeight;
      if (top < b.scrollTop) b.scrollTop = top;
      else if (top + b.rowHeight > b.scrollTop + view) b.scrollTop = top + b.rowHeight - view;
      b.scrollTop = std::max<SInt32>(0, b.scrollTop);
      return;
    }
    return;
  }
  // In the column view, only the scroll of the item's parent column changes, by the same rule. An
  // item not in the model or not among its parent's children changes nothing.
  if (!b.nodes.count(item)) return;
  const DataBrowserItemID container = b.nodes[item].parent;
  const std::vector<DataBrowserItemID>& kids = ChildrenOf(b, container);
  auto it = std::find(kids.begin(), kids.end(), item);
  if (it == kids.end()) return;
  const SInt32 top = SInt32(it - kids.begin()) * b.rowHeight;
  SInt32& s = b.columnScroll[container];
  if (top < s) s = top;
  else if (top + b.rowHeight > s + view) s = top + b.rowHeight - view;
}

DataBrowserItemID ItemAtPoint(Browser& b, Point where, DataBrowserPropertyID* property,
                              DataBrowserPropertyType* type, Rect* cell) {
  // Every output is reset first, so a point over no item leaves no property, the custom type and
  // an empty rectangle.
  if (property) *property = kDataBrowserItemNoProperty;
  if (type) *type = kDataBrowserCustomType;
  if (cell) *cell = Rect{0, 0, 0, 0};
  const Rect content = ContentRect(b);
  if (!PtInRect(where, &content)) return kDataBrowserNoItem;
  const SInt32 rh = b.rowHeight;
  if (b.style == kDataBrowserListView) {
    const std::vector<Row>& rows = Rows(b);
    const SInt32 index = (where.v - content.top + b.scrollTop) / rh;
    if (index < 0 || index >= SInt32(rows.size())) return kDataBrowserNoItem;
    const SInt16 top = SInt16(content.top + index * rh - b.scrollTop);
    SInt16 x = SInt16(content.left - b.scrollLeft);
    for (const Column& c : b.columns) {
      // A point in a row but past the last column still returns the row's item, with the property
      // and rectangle left at their empty values.
      if (where.h >= x && where.h < x + c.width) {
        if (property) *property = c.desc.propertyDesc.propertyID;
        if (type) *type = c.desc.propertyDesc.propertyType;
        if (cell) *cell = Rect{top, x, SInt16(top + rh), SInt16(x + c.width)};
        break;
      }
      x = SInt16(x + c.width);
    }
    return rows[std::size_t(index)].item;
  }
  // Fits the columns the way DrawColumns does, so the point maps to the column as drawn. The
  // preview column holds no items and returns none.
  FitColumns(b);
  const std::vector<DataBrowserItemID> path = TargetPath(b);
  const SInt32 k = (where.h - content.left + b.scrollLeft) / b.columnWidth;
  if (k < 0 || k >= SInt32(path.size())) return kDataBrowserNoItem;
  const DataBrowserItemID container = path[std::size_t(k)];
  const std::vector<DataBrowserItemID>& kids = ChildrenOf(b, container);
  const SInt32 scroll = b.columnScroll[container];
  const SInt32 index = (where.v - content.top + scroll) / rh;
  if (index < 0 || index >= SInt32(kids.size())) return kDataBrowserNoItem;
  const Rect col = ColumnRect(b, k);
  const SInt16 top = SInt16(col.top + index * rh - scroll);
  if (property) *property = kDataBrowserItemSelfIdentityProperty;
  if (type) *type = kDataBrowserIconAndTextType;
  if (cell) *cell = Rect{top, col.left, SInt16(top + rh), SInt16(col.right - 1)};
  return kids[std::size_t(index)];
}

// Picks which scroll to move: the list's scrollTop, or the per-container scroll of the column
// under the point. A point outside every path column moves nothing.
bool ScrollRowsAt(Browser& b, Point where, SInt32 rows) {
  const Rect content = ContentRect(b);
  const SInt32 view = content.bottom - content.top;
  SInt32* pos = &b.scrollTop;
  SInt32 extent = 0;
  if (b.style == kDataBrowserListView) {
    extent = SInt32(Rows(b).size()) * b.rowHeight;
  } else {
    FitColumns(b);
    const std::vector<DataBrowserItemID> path = TargetPath(b);
    const SInt32 k = (where.h - content.left + b.scrollLeft) / b.columnWidth;
    if (k < 0 || k >= SInt32(path.size())) return false;
    const DataBrowserItemID container = path[std::size_t(k)];
    pos = &b.columnScroll[container];
    extent = SInt32(ChildrenOf(b, container).size()) * b.rowHeight;
  }
  // The new position is kept between 0 and the extent less the view, so scrolling past either end
  // stops there. The answer compares positions, so false means it was already at that end.
  const SInt32 before = *pos;
  *pos = std::clamp<SInt32>(*pos + rows * b.rowHeight, 0, std::max<SInt32>(0, extent - view));
  return *pos != before;
}

void Redraw(Browser& b) {
  // Nothing is drawn while the control or its window is hidden. Otherwise it draws at once in the
  // window's port and restores the caller's port afterwards.
  if (!b.control || !IsControlVisible(b.control)) return;
  WindowRef w = GetControlOwner(b.control);
  if (!w || !IsWindowVisible(w)) return;
  GrafPtr old = nullptr;
  GetPort(&old);
  SetPortWindowPort(w);
  Draw1Control(b.control);
  SetPort(old);
}

// Saves the pen, foreground and background and puts them back at the end, because the drawing
// changes all of them (Fill changes the back colour on every call).
void DrawBrowser(Browser& b) {
  PenState pen;
  GetPenState(&pen);
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  const Rect bounds = BoundsOf(b);
  const Rect inner = Inner(b);
  b.cellFont.known = false;  // the look may have changed since the last drawing
  if (b.style == kDataBrowserColumnView) DrawColumns(b);
  else DrawList(b);
  // The pen is reset to normal and black before the list box frame is drawn around the inner area,
  // over the contents. The focus ring follows only when the browser is focused and looks active.
  PenNormal();
  Fore(0, 0, 0);
  (void)bounds;
  DrawThemeListBoxFrame(&inner, ActiveLook(b) ? kThemeStateActive : kThemeStateInactive);
  if (b.focused && ActiveLook(b)) DrawThemeFocusRect(&inner, true);
  SetPenState(&pen);
  RGBForeColor(&fore);
  RGBBackColor(&back);
}

ControlPartCode TrackBrowser(Browser& b, Point start, EventModifiers modifiers) {
  // An inactive or disabled browser ignores clicks entirely.
  if (!IsControlActive(b.control) || !IsControlEnabled(b.control)) return kControlNoPart;
  if (b.style == kDataBrowserColumnView) return TrackColumns(b, start, modifiers);
  return TrackList(b, start, modifiers);
}

// Works on character codes only. Arrows, Page Up (11), Page Down (12), Home (1) and End (4) move
// the selection; printable characters type-select.
ControlPartCode KeyBrowser(Browser& b, SInt16, SInt16 charCode, EventModifiers mods) {
  const bool extend = (mods & shiftKey) != 0;
  DataBrowserItemID current = kDataBrowserNoItem;
  std::vector<DataBrowserItemID> items = KeyItems(b, &current);
  auto indexOf = [&](DataBrowserItemID i) -> SInt32 {
    auto it = std::find(items.begin(), items.end(), i);
    return it == items.end() ? -1 : SInt32(it - items.begin());
  };
  const SInt32 at = indexOf(current);
  // A page is the number of whole rows in the view, at least one. From index 5 with a page of 4
  // among 7 items, Page Down clamps 9 to the last index, 6.
  const SInt32 page = std::max<SInt32>(1, (ContentRect(b).bottom - ContentRect(b).top) /
                                              b.rowHeight);
  auto moveBy = [&](SInt32 delta) {
    if (items.empty()) return;
    // With no current item, moving down starts at the first item and moving up at the last.
    SInt32 to = at < 0 ? (delta > 0 ? 0 : SInt32(items.size()) - 1)
                       : std::clamp<SInt32>(at + delta, 0, SInt32(items.size()) - 1);
    MoveSelection(b, items[std::size_t(to)], extend);
  };
  switch (charCode) {
    case 30: moveBy(-1); break;  // up
    case 31: moveBy(1); break;   // down
    case 11: moveBy(-page); break;
    case 12: moveBy(page); break;
    case 1:
      if (!items.empty()) MoveSelection(b, items.front(), extend);
      break;
    case 4:
      if (!items.empty()) MoveSelection(b, items.back(), extend);
      break;
    case 28:  // left
      if (current == kDataBrowserNoItem) break;
      // In the list view, left arrow on an open container closes it; otherwise the selection moves
      // to the item's parent.
      if (b.style == kDataBrowserListView && b.nodes[current].open) {
        CloseContainer(b, current);
      } else if (b.nodes[current].parent != kDataBrowserNoItem) {
        MoveSelection(b, b.nodes[current].parent, false);
      }
      break;
    case 29:  // right
      // In the column view with nothing selected, right arrow selects the first item of the
      // target's column.
      if (current == kDataBrowserNoItem) {
        if (b.style == kDataBrowserColumnView) moveBy(1);
        break;
      }
      if (!IsContainer(b, current)) break;
      if (b.style == kDataBrowserListView) {
        OpenContainer(b, current);
      } else {
        // In the column view, right arrow on a container opens it and selects its first child,
        // which moves the target into the new column.
        OpenContainer(b, current);
        const std::vector<DataBrowserItemID>& kids = ChildrenOf(b, current);
        if (!kids.empty()) MoveSelection(b, kids.front(), false);
      }
      break;
    default: {
      const unsigned char ch = static_cast<unsigned char>(charCode);
      // Control characters and delete are not handled here and return no part, so the caller may
      // handle them.
      if (ch < 32 || ch == 127) return kControlNoPart;
      const UInt32 now = TickCount();
      if (now - b.lastKeyTicks > kTypeSelectTicks) b.typed.clear();
      b.lastKeyTicks = now;
      // The typed byte is taken as Mac Roman and converted to UTF-8, so the prefix compares
      // against item texts in the same encoding.
      b.typed += toolbox::text::MacRomanToUTF8(std::string(1, char(ch)));
      const DataBrowserPropertyID name = NameProperty(b);
      // Selects the first item, in key order, whose name starts with the prefix. When none
      // matches, the selection stays as it is.
      for (DataBrowserItemID i : items) {
        if (StartsWith(ItemText(b, i, name), b.typed)) {
          if (i != current) MoveSelection(b, i, false);
          break;
        }
      }
      break;
    }
  }
  Redraw(b);
  return kControlDataBrowserPart;
}

}  // namespace toolbox::controls::db
