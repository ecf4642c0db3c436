// Part layout and hit testing of every kind of control.
#include "toolbox/controls/ControlGeometry.h"

#include <algorithm>
#include <cmath>

#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/textedit/TextEdit.h"

namespace toolbox::controls::cm {

namespace {

// Side of a check box or radio button mark at regular size; small controls and triangles use 12
// instead.
constexpr int kMarkSize = 14;

// Takes the sides in left, top, right, bottom order and stores them in Rect's own top, left,
// bottom, right order.
Rect MakeRect(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

// The font a control's text uses: its font style record over the system font.
void ResolveFont(ControlRef c, SInt16* font, SInt16* size, Style* face, SInt16* just) {
  *font = systemFont;
  *size = 13;
  *face = normal;
  *just = teFlushDefault;
  const ControlFontStyleRec& fs = c->fontStyle;
  // Flags choose which fields of the font style record apply. Without the font flag, small
  // controls other than round buttons drop to 11 points.
  if (fs.flags & kControlUseFontMask) {
    switch (fs.font) {
      case kControlFontBigSystemFont: *font = systemFont; *size = 13; break;
      case kControlFontSmallSystemFont: *font = systemFont; *size = 11; break;
      case kControlFontSmallBoldSystemFont: *font = systemFont; *size = 11; *face = bold; break;
      case kControlFontViewSystemFont: *font = applicationFont; *size = 12; break;
      // Any other value is taken as a font number itself.
      default: *font = fs.font; break;
    }
  } else if (c->size == kControlSizeSmall && c->kind != Kind::kRoundButton) {
    *size = 11;
  }
  // With the add-size flag the size is relative: the small system font (11) with size 2 gives 13.
  // Without it, the record's size replaces the resolved one.
  if (fs.flags & kControlUseSizeMask) {
    *size = (fs.flags & kControlAddFontSizeMask) ? SInt16(*size + fs.size) : fs.size;
  }
  if (fs.flags & kControlUseFaceMask) *face = Style(fs.style);
  if (fs.flags & kControlUseJustMask) *just = fs.just;
}

}  // namespace

// Saves the current port, then switches to the window's port. If there is no window, the current
// port is used; if that is missing too, a scratch offscreen port is used. It then applies the
// control's resolved font and records the line metrics for lineHeight and the rest.
StControlText::StControlText(ControlRef c) {
  GetPort(&savedPort_);
  port_ = savedPort_;
  if (IsValidWindowPtr(c->window)) port_ = GetWindowPort(c->window);
  if (!port_) {
    // Measuring needs a port; a small offscreen one serves when there is none.
    static GWorldPtr scratch = nullptr;
    if (!scratch) {
      Rect r = MakeRect(0, 0, 8, 8);
      NewGWorld(&scratch, 32, &r, nullptr, nullptr, 0);
    }
    port_ = scratch;
    madePort_ = true;
  }
  SetPort(port_);
  // The port's own text settings are saved before being changed, so the destructor can put them
  // back.
  font_ = port_->txFont;
  size_ = port_->txSize;
  face_ = port_->txFace;
  SInt16 f, s;
  Style st;
  ResolveFont(c, &f, &s, &st, &just_);
  TextFont(f);
  TextSize(s);
  TextFace(st);
  FontInfo fi;
  toolbox::quickdraw::GetFontLineInfo(&fi);
  ascent_ = fi.ascent;
  descent_ = fi.descent;
  leading_ = fi.leading;
}

// Restores font, size and face while port_ is still current, and only then returns to the previous
// port.
StControlText::~StControlText() {
  TextFont(font_);
  TextSize(size_);
  TextFace(face_);
  SetPort(savedPort_);
}

int StControlText::Width(const std::string& text) const {
  if (text.empty()) return 0;
  // TextWidth takes an SInt16 byte count, so a string longer than 32767 bytes is measured only up
  // to that length.
  return TextWidth(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 32767)));
}

// One description serves both drawing and hit testing, so what is drawn and what is hit agree.
ThemeTrackDrawInfo TrackInfo(ControlRef c) {
  ThemeTrackDrawInfo info;
  const Rect& b = c->bounds;
  // Orientation comes from the shape: wider than tall is horizontal, and a square counts as
  // vertical.
  const bool horizontal = (b.right - b.left) > (b.bottom - b.top);
  switch (c->kind) {
    case Kind::kSlider:
      info.kind = c->size == kControlSizeSmall ? kThemeSmallSlider : kThemeSlider;
      info.trackInfo.slider.thumbDir =
          c->orientation == kControlSliderPointsUpOrLeft ? kThemeThumbUpward
          : c->orientation == kControlSliderDoesNotPoint ? kThemeThumbPlain
                                                          : kThemeThumbDownward;
      if (c->hilite == kControlIndicatorPart) info.trackInfo.slider.pressState = kThemeThumbPressed;
      break;
    case Kind::kProgressBar:
      info.kind = c->indeterminate ? kThemeIndeterminateBar : kThemeProgressBar;
      info.trackInfo.progress.phase = UInt8(c->frame);
      break;
    // Scroll bars, and any other kind that reaches here, use scroll bar info. A bar narrower than
    // 15 pixels in either dimension is the small kind.
    default: {
      info.kind = std::min(b.right - b.left, b.bottom - b.top) < 15 ? kThemeSmallScrollBar
                                                                     : kThemeScrollBar;
      info.trackInfo.scrollbar.viewsize = c->viewSize;
      ThemeTrackPressState press = 0;
      // The highlighted part becomes the matching pressed state, so a pressed arrow, track side or
      // thumb is drawn pressed.
      switch (c->hilite) {
        case kControlUpButtonPart: press = kThemeLeftOutsideArrowPressed; break;
        case kControlDownButtonPart: press = kThemeRightOutsideArrowPressed; break;
        case kControlPageUpPart: press = kThemeLeftTrackPressed; break;
        case kControlPageDownPart: press = kThemeRightTrackPressed; break;
        case kControlIndicatorPart: press = kThemeThumbPressed; break;
        default: break;
      }
      info.trackInfo.scrollbar.pressState = press;
      break;
    }
  }
  info.bounds = b;
  info.min = c->minimum;
  info.max = c->maximum;
  info.value = c->value;
  info.attributes = kThemeTrackShowThumb;
  if (horizontal) info.attributes |= kThemeTrackHorizontal;
  // Inactive is tested before disabled. A scroll bar whose maximum does not exceed its minimum,
  // such as min 0 and max 0, shows nothing to scroll.
  info.enableState = !EffectivelyActive(c) ? kThemeTrackInactive
                     : !EffectivelyEnabled(c) ? kThemeTrackDisabled
                     : (c->maximum <= c->minimum && c->kind == Kind::kScrollBar)
                         ? kThemeTrackNothingToScroll
                         : kThemeTrackActive;
  return info;
}

// Each tab is its title width plus 20 pixels. On the east or west side, tabs are stacked and all
// as wide as the widest; on the north or south, they lie in a row. Either group is centred along
// its edge, or starts at the edge when it overflows. The pane begins halfway into the tabs.
TabLayout LayoutTabs(ControlRef c) {
  TabLayout t;
  const Rect& b = c->bounds;
  const int tabHeight = c->size == kControlTabSizeSmall ? 18 : 22;
  const UInt16 dir = c->orientation;
  StControlText text(c);
  std::vector<int> widths;
  int total = 0;
  for (const TabRecord& tab : c->tabs) {
    const int w = text.Width(tab.name) + 20;
    widths.push_back(w);
    total += w;
  }
  if (dir == kControlTabDirectionEast || dir == kControlTabDirectionWest) {
    const bool east = dir == kControlTabDirectionEast;
    int maxW = 0;
    for (int w : widths) maxW = std::max(maxW, w);
    // The pane edge sits at the middle of the tab column: a widest tab of 80 on the east side of a
    // control whose right is 300 puts the edge at 260.
    const int edge = east ? b.right - maxW / 2 : b.left + maxW / 2;
    t.pane = east ? MakeRect(b.left, b.top, edge, b.bottom) : MakeRect(edge, b.top, b.right, b.bottom);
    // Three 22-pixel tabs in a control 100 pixels tall start 17 pixels below its top, since (100 -
    // 66) / 2 is 17.
    int y = b.top + std::max(0, ((b.bottom - b.top) - int(c->tabs.size()) * tabHeight) / 2);
    for (std::size_t i = 0; i < c->tabs.size(); ++i) {
      const int l = east ? b.right - maxW : b.left;
      t.tabs.push_back(MakeRect(l, y, l + maxW, y + tabHeight));
      y += tabHeight;
    }
  } else {
    const bool south = dir == kControlTabDirectionSouth;
    const int edge = south ? b.bottom - tabHeight / 2 : b.top + tabHeight / 2;
    t.pane = south ? MakeRect(b.left, b.top, b.right, edge) : MakeRect(b.left, edge, b.right, b.bottom);
    // Tabs 150 pixels wide in all, in a control 200 wide, start 25 in. A wider row starts at the
    // left edge and runs past the bounds.
    int x = b.left + std::max(0, ((b.right - b.left) - total) / 2);
    for (std::size_t i = 0; i < c->tabs.size(); ++i) {
      const int top = south ? b.bottom - tabHeight : b.top;
      t.tabs.push_back(MakeRect(x, top, x + widths[i], top + tabHeight));
      x += widths[i];
    }
  }
  t.content = t.pane;
  const bool vertical = dir == kControlTabDirectionEast || dir == kControlTabDirectionWest;
  // The content is the pane inset by 4 on every side. For a row of tabs, the edge nearest the tabs
  // is instead set 4 pixels past the full tab height, not past the pane edge.
  if (vertical) InsetRect(&t.content, 4, 4);
  else {
    t.content.left = SInt16(t.content.left + 4);
    t.content.right = SInt16(t.content.right - 4);
    t.content.bottom = SInt16(t.content.bottom - 4);
    t.content.top = SInt16(t.content.top + 4);
    if (dir == kControlTabDirectionNorth) t.content.top = SInt16(b.top + tabHeight + 4);
    else t.content.bottom = SInt16(b.bottom - tabHeight - 4);
  }
  return t;
}

// The box is centred vertically in the bounds. A triangle pointing left is placed at the right
// edge; every other box is placed at the left edge.
Rect MarkBox(ControlRef c) {
  const Rect& b = c->bounds;
  const int size = c->kind == Kind::kTriangle ? 12 : (c->size == kControlSizeSmall ? 12 : kMarkSize);
  const int top = b.top + std::max(0, ((b.bottom - b.top) - size) / 2);
  const bool right = c->kind == Kind::kTriangle && c->orientation == kControlDisclosureTrianglePointLeft;
  const int left = right ? b.right - size : b.left;
  return MakeRect(left, top, left + size, top + size);
}

// All three kinds of title band are clipped to the right bound. A check box group's band starts 8
// in and is at least 18 high, wide enough for a 20-pixel box plus the title. A popup group's band
// is 20 high. A plain group's band starts 10 in and is one text line high.
Rect GroupTitleRect(ControlRef c) {
  const Rect& b = c->bounds;
  StControlText text(c);
  if (c->kind == Kind::kCheckGroupBox) {
    const int h = std::max(18, text.lineHeight());
    return MakeRect(b.left + 8, b.top, std::min<int>(b.right, b.left + 8 + 20 + text.Width(c->title)),
                    b.top + h);
  }
  if (c->kind == Kind::kPopupGroupBox) {
    // A fixed titleWidth reserves 40 more pixels for the popup; otherwise the measured title gets
    // 60.
    int w = c->titleWidth > 0 ? c->titleWidth + 40 : text.Width(c->title) + 60;
    // The popup widens to its menu's widest item, its arrow beside it, within the bounds.
    if (c->menu && gMenuItemCounter && gMenuItemTextGetter) {
      int widest = 0;
      const SInt16 count = gMenuItemCounter(c->menu);
      for (SInt16 i = 1; i <= count; ++i) {
        Str255 item = {0};
        gMenuItemTextGetter(c->menu, i, item);
        widest = std::max(widest, text.Width(FromPascal(item)));
      }
      const int popup = c->titleWidth > 0 ? 38 : 54;  // what the title leaves the popup
      // The band widens only when the widest item plus 34 exceeds what the title left. With no
      // titleWidth and a widest item of 100, it widens by 100 + 34 - 54 = 80 pixels.
      w += std::max(0, widest + 34 - popup);
    }
    return MakeRect(b.left + 8, b.top, std::min<int>(b.right, b.left + 8 + w), b.top + 20);
  }
  // An untitled plain group box gets an empty band at its top-left corner, so no point hits it.
  if (c->title.empty()) return MakeRect(b.left, b.top, b.left, b.top);
  return MakeRect(b.left + 10, b.top, std::min<int>(b.right, b.left + 14 + text.Width(c->title)),
                  b.top + text.lineHeight());
}

Rect LittleArrowHalf(ControlRef c, bool up) {
  const Rect& b = c->bounds;
  // The split rounds down: a top of 10 and a bottom of 31 split at 20, so the lower half gets the
  // extra pixel.
  const int mid = b.top + (b.bottom - b.top) / 2;
  return up ? MakeRect(b.left, b.top, b.right, mid) : MakeRect(b.left, mid, b.right, b.bottom);
}

Rect BevelMenuZone(ControlRef c) {
  const Rect& b = c->bounds;
  // With the menu on the right, the zone is the rightmost 14 pixels; otherwise it is the bottom
  // 12. The zone never reaches past the bounds.
  if (c->menuPlacement == kControlBevelButtonMenuOnRight)
    return MakeRect(std::max<int>(b.left, b.right - 14), b.top, b.right, b.bottom);
  return MakeRect(b.left, std::max<int>(b.top, b.bottom - 12), b.right, b.bottom);
}

ControlPartCode PartAt(ControlRef c, Point p) {
  // Tabs skip the bounds test because an overflowing row or column of tabs extends past the
  // bounds.
  if (!PtInRect(p, &c->bounds) && c->kind != Kind::kTabs) return kControlNoPart;
  switch (c->kind) {
    case Kind::kPushButton:
    case Kind::kDisclosureButton:
      return kControlButtonPart;
    case Kind::kRoundButton: {
      // A round button is hit only inside its oval, so the corners of its bounds answer no part.
      RgnHandle oval = NewRgn();
      toolbox::quickdraw::OvalRgn(oval, c->bounds);
      const bool in = PtInRgn(p, oval);
      DisposeRgn(oval);
      return in ? kControlButtonPart : kControlNoPart;
    }
    case Kind::kBevelButton: {
      // A bevel button with a menu or menu ID answers the menu part inside its arrow zone and the
      // button part everywhere else.
      if (c->menu || c->menuID) {
        Rect zone = BevelMenuZone(c);
        if (PtInRect(p, &zone)) return kControlMenuPart;
      }
      return kControlButtonPart;
    }
    case Kind::kCheckBox:
      return kControlCheckBoxPart;
    case Kind::kRadioButton:
      return kControlRadioButtonPart;
    case Kind::kTriangle:
      return kControlTrianglePart;
    case Kind::kPopupButton:
      return kControlMenuPart;
    case Kind::kScrollBar:
    case Kind::kSlider: {
      const ThemeTrackDrawInfo info = TrackInfo(c);
      ControlPartCode part = kControlNoPart;
      // The theme picks the part from the same track info that is used to draw the track.
      if (!HitTestThemeTrack(&info, p, &part)) return kControlNoPart;
      return part;
    }
    case Kind::kLittleArrows: {
      Rect up = LittleArrowHalf(c, true);
      // A point on the midpoint row belongs to the down half, because PtInRect excludes a rect's
      // bottom edge.
      return PtInRect(p, &up) ? kControlUpButtonPart : kControlDownButtonPart;
    }
    case Kind::kTabs: {
      const TabLayout t = LayoutTabs(c);
      for (std::size_t i = 0; i < t.tabs.size(); ++i)
        if (PtInRect(p, &t.tabs[i])) return ControlPartCode(i + 1);
      return kControlNoPart;
    }
    case Kind::kCheckGroupBox: {
      Rect r = GroupTitleRect(c);
      return PtInRect(p, &r) ? kControlCheckBoxPart : kControlNoPart;
    }
    case Kind::kPopupGroupBox: {
      Rect r = GroupTitleRect(c);
      return PtInRect(p, &r) ? kControlMenuPart : kControlNoPart;
    }
    case Kind::kImageWell:
      return kControlImageWellPart;
    case Kind::kPicture:
      return kControlPicturePart;
    case Kind::kIcon:
      return kControlIconPart;
    case Kind::kEditText:
      return kControlEditTextPart;
    case Kind::kListBox:
      return kControlListBoxPart;
    case Kind::kClock: {
      // The fields side by side: hours, minutes, seconds; or month, day, year.
      static constexpr ControlPartCode kTime[] = {9, 10, 11};
      static constexpr ControlPartCode kDate[] = {10, 9, 11};
      static constexpr ControlPartCode kMonthYear[] = {10, 11};
      const ControlPartCode* parts = kTime;
      int n = 2;
      // Any other procID is treated as a two-field time.
      switch (c->procID) {
        case kControlClockTimeSecondsProc: n = 3; break;
        case kControlClockDateProc: parts = kDate; n = 3; break;
        case kControlClockMonthYearProc: parts = kMonthYear; n = 2; break;
        default: break;
      }
      // Each field takes an equal share of the width. A point 70 pixels in, in a clock 90 wide
      // with three fields, gives index 70 / 30 = 2. Clamping sends any point beyond the last share
      // to the last field.
      const int w = std::max(1, (c->bounds.right - c->bounds.left) / n);
      const int i = std::clamp((p.h - c->bounds.left) / w, 0, n - 1);
      return parts[i];
    }
    case Kind::kUserPane:
      // A user pane without a hit-test proc never reports a part.
      return c->pane.hitTest ? c->pane.hitTest(c, p) : kControlNoPart;
    default:
      return kControlNoPart;
  }
}

}  // namespace toolbox::controls::cm
