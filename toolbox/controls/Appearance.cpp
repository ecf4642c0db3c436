/*
 * Implements the Appearance Manager calls on the shared Theme. Each call checks its pointers,
 * returning paramErr when one is missing, and hands drawing or measuring to the theme's painter.
 * The painter's track metrics also lay out tracks and scroll bars for hit tests and bounds. Text
 * calls switch the port to a theme font, break the text into lines, and restore the port's text
 * settings on every return. Each window's background brush is kept in a map whose entries a
 * dispose hook erases. The collection calls copy the variant name, tint and highlight between a
 * Collection and the Theme, and client registration only sets a flag on the Theme.
 */
#include "toolbox/controls/Appearance.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "toolbox/base/MacErrors.h"
#include "toolbox/controls/AppearanceCollection.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/controls/Theme.h"
#include "toolbox/controls/ThemeGeometry.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/windows/MacWindows.h"

using toolbox::controls::Theme;
using toolbox::controls::ThemePainter;

namespace {

// Fetched on each call rather than held, so every call reaches the painter that Theme::Get() has
// at that moment.
ThemePainter& P() { return Theme::Get().painter(); }
// The depth passed to the client's erase, label and title procs, which are also always told the
// device is colour.
constexpr SInt16 kDepth = 32;

// A null proc skips erasing entirely; otherwise the client erases the given bounds before anything
// is drawn.
void Erase(ThemeEraseUPP proc, const Rect& bounds, RefCon data) {
  if (proc) proc(&bounds, data, kDepth, true);
}

// Declared ahead because WindowBrushes registers it as a dispose hook, and it in turn calls
// WindowBrushes.
void ForgetWindowBrush(WindowRef window);

// The brush each window's background was given. A window disposed of takes its brush with
// it, so that a later window made at the same address starts without one.
std::map<OpaqueWindowPtr*, ThemeBrush>& WindowBrushes() {
  static std::map<OpaqueWindowPtr*, ThemeBrush> brushes;
  // The hook is added once, the first time the map is reached, through the initialisation of a
  // function-local static; the comma operator runs AddWindowDisposeHook and then yields true.
  static const bool hooked = (toolbox::windows::AddWindowDisposeHook(&ForgetWindowBrush), true);
  (void)hooked;
  return brushes;
}

// Erasing a window that has no entry does nothing.
void ForgetWindowBrush(WindowRef window) { WindowBrushes().erase(window); }

// The port's text settings, put back when the scope ends.
class StPortText {
 public:
  // Saves font, size and face straight from the current port's fields, and the foreground colour
  // through GetForeColor. The destructor sets each back through the setters, so a theme font or
  // dim colour chosen inside the scope does not outlast it.
  StPortText() {
    GrafPtr port = toolbox::quickdraw::CurrentPort();
    font_ = port->txFont, size_ = port->txSize, face_ = port->txFace;
    GetForeColor(&fore_);
  }
  ~StPortText() {
    TextFont(font_), TextSize(size_), TextFace(face_);
    RGBForeColor(&fore_);
  }

 private:
  SInt16 font_, size_;
  Style face_;
  RGBColor fore_;
};

// Lines of the text: broken at returns, and at spaces to fit the width when wrapping.
std::vector<std::pair<SInt32, SInt32>> BreakLines(const UInt8* t, SInt32 n, bool wrap, int width) {
  // Each pair is a start offset and a byte count into t; the break characters, and the spaces at a
  // wrap, belong to no line.
  std::vector<std::pair<SInt32, SInt32>> lines;
  SInt32 start = 0;
  // Using `start <= n` lets empty text, or text ending in a return, give a final empty line. For
  // example, "ab\r" (n 3) gives the lines (0,2) and (3,0), and n 0 gives one line (0,0).
  while (start <= n) {
    SInt32 end = start;
    while (end < n && t[end] != '\r' && t[end] != '\n') ++end;
    // Wraps only when there is a positive width to wrap to; with a zero or negative width, each
    // paragraph stays one line.
    if (wrap && width > 0) {
      // Fit as many words as the width takes; a word too long for a line stands alone.
      SInt32 lineStart = start;
      while (lineStart < end) {
        // fit is where the line ends so far, the end of the last word taken; i is where the next
        // word starts.
        SInt32 fit = lineStart, i = lineStart;
        while (i < end) {
          SInt32 j = i;
          while (j < end && t[j] != ' ') ++j;
          // The width is measured from the line's start through this word, spaces between
          // included. The first word of a line is taken even when too wide, since fit still equals
          // lineStart then.
          if (TextWidth(t, SInt16(lineStart), SInt16(j - lineStart)) > width && fit > lineStart) break;
          fit = j;
          i = j;
          while (i < end && t[i] == ' ') ++i;
          if (fit == j && i > j) fit = j;
        }
        // Only a range of nothing but spaces leaves fit at lineStart, because its empty word fits
        // at once. That range becomes one line of those spaces (three spaces give a line of length
        // 3), so the loop still advances.
        if (fit == lineStart) fit = end;
        lines.push_back({lineStart, fit - lineStart});
        lineStart = fit;
        while (lineStart < end && t[lineStart] == ' ') ++lineStart;
      }
      // An empty paragraph gets no line from the loop above, so one is pushed here to keep its
      // height in the count.
      if (start == end) lines.push_back({start, 0});
    } else {
      lines.push_back({start, end - start});
    }
    // end < n past this test, so start = end + 1 never passes n.
    if (end >= n) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Buttons.

OSStatus DrawThemeButton(const Rect* inBounds, ThemeButtonKind inKind,
                         const ThemeButtonDrawInfo* inNewInfo, const ThemeButtonDrawInfo*,
                         ThemeEraseUPP inEraseProc, ThemeButtonDrawUPP inLabelProc,
                         RefCon inUserData) {
  // The order matters. The erase covers the background bounds before the button is drawn, the
  // focus ring goes over the button along its own outline, and the label proc comes last, so the
  // label lies on top inside the content bounds.
  if (!inBounds || !inNewInfo) return paramErr;
  ThemePainter& p = P();
  Erase(inEraseProc, p.ButtonBackgroundBounds(*inBounds, inKind, *inNewInfo), inUserData);
  p.DrawButton(*inBounds, inKind, *inNewInfo);
  if (inNewInfo->adornment & kThemeAdornmentFocus) {
    // A temporary region holds the button's outline for the ring and is disposed of as soon as the
    // ring is drawn.
    RgnHandle shape = NewRgn();
    p.ButtonRegion(*inBounds, inKind, *inNewInfo, shape);
    p.DrawFocusRing(shape, true);
    DisposeRgn(shape);
  }
  if (inLabelProc) {
    const Rect content = p.ButtonContentBounds(*inBounds, inKind, *inNewInfo);
    inLabelProc(&content, inKind, inNewInfo, inUserData, kDepth, true);
  }
  return noErr;
}

// These are the same bounds DrawThemeButton hands to the erase proc.
OSStatus GetThemeButtonBackgroundBounds(const Rect* inBounds, ThemeButtonKind inKind,
                                        const ThemeButtonDrawInfo* inDrawInfo, Rect* outBounds) {
  if (!inBounds || !inDrawInfo || !outBounds) return paramErr;
  *outBounds = P().ButtonBackgroundBounds(*inBounds, inKind, *inDrawInfo);
  return noErr;
}

// This is the same rect DrawThemeButton passes to the label proc.
OSStatus GetThemeButtonContentBounds(const Rect* inBounds, ThemeButtonKind inKind,
                                     const ThemeButtonDrawInfo* inDrawInfo, Rect* outBounds) {
  if (!inBounds || !inDrawInfo || !outBounds) return paramErr;
  *outBounds = P().ButtonContentBounds(*inBounds, inKind, *inDrawInfo);
  return noErr;
}

OSStatus GetThemeButtonRegion(const Rect* inBounds, ThemeButtonKind inKind,
                              const ThemeButtonDrawInfo* inNewInfo, RgnHandle outRegion) {
  if (!inBounds || !inNewInfo || !outRegion) return paramErr;
  P().ButtonRegion(*inBounds, inKind, *inNewInfo, outRegion);
  return noErr;
}

// ---------------------------------------------------------------------------------------
// Tracks.

namespace {
// Every track query lays the track out afresh from the draw info and the current painter's track
// metrics; nothing is kept between calls.
toolbox::controls::TrackLayout Layout(const ThemeTrackDrawInfo& info) {
  return toolbox::controls::LayoutTrack(info, P().trackMetrics());
}
}  // namespace

OSStatus DrawThemeTrack(const ThemeTrackDrawInfo* drawInfo, RgnHandle rgnGhost,
                        ThemeEraseUPP eraseProc, RefCon eraseData) {
  if (!drawInfo) return paramErr;
  Erase(eraseProc, drawInfo->bounds, eraseData);
  P().DrawTrack(*drawInfo, rgnGhost);
  return noErr;
}

OSStatus DrawThemeTrackTickMarks(const ThemeTrackDrawInfo* drawInfo, UInt32 numTicks,
                                 ThemeEraseUPP eraseProc, RefCon eraseData) {
  if (!drawInfo) return paramErr;
  // Tick marks are drawn only for the two slider kinds; any other track kind gets paramErr.
  if (drawInfo->kind != kThemeSlider && drawInfo->kind != kThemeSmallSlider) return paramErr;
  P().DrawTickMarks(*drawInfo, numTicks);
  return noErr;
}

Boolean HitTestThemeTrack(const ThemeTrackDrawInfo* drawInfo, Point mousePoint,
                          ControlPartCode* partHit) {
  if (!drawInfo) return false;
  // The part is written even when it is 0, a miss, so the caller's part code never keeps an old
  // value; the result is whether any part was hit.
  const ControlPartCode part = toolbox::controls::HitTrack(Layout(*drawInfo), *drawInfo, mousePoint);
  if (partHit) *partHit = part;
  return part != 0;
}

OSStatus GetThemeTrackBounds(const ThemeTrackDrawInfo* drawInfo, Rect* outRect) {
  if (!drawInfo || !outRect) return paramErr;
  *outRect = Layout(*drawInfo).track;
  return noErr;
}

OSStatus GetThemeTrackThumbRgn(const ThemeTrackDrawInfo* drawInfo, RgnHandle thumbRgn) {
  if (!drawInfo || !thumbRgn) return paramErr;
  const auto l = Layout(*drawInfo);
  // A layout without a thumb empties the region rather than leaving its old contents.
  if (l.hasThumb) RectRgn(thumbRgn, &l.thumb);
  else SetEmptyRgn(thumbRgn);
  return noErr;
}

// Gives the same rect as GetThemeTrackBounds, the laid-out track.
OSStatus GetThemeTrackDragRect(const ThemeTrackDrawInfo* drawInfo, Rect* dragRect) {
  if (!drawInfo || !dragRect) return paramErr;
  *dragRect = Layout(*drawInfo).track;
  return noErr;
}

OSStatus GetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo* drawInfo,
                                              Point thumbOffset, SInt32* relativePosition) {
  if (!drawInfo || !relativePosition) return paramErr;
  *relativePosition = toolbox::controls::RelativeFromOffset(Layout(*drawInfo), thumbOffset);
  return noErr;
}

OSStatus GetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo* drawInfo,
                                              RgnHandle thumbRgn, SInt32* relativePosition) {
  if (!drawInfo || !thumbRgn || !relativePosition) return paramErr;
  const auto l = Layout(*drawInfo);
  Rect b;
  GetRegionBounds(thumbRgn, &b);
  Point offset;
  // The offset is the region's top-left corner measured from the thumb's laid-out top-left. A
  // thumb region 10 pixels right of l.thumb gives h 10, v 0.
  offset.h = SInt16(b.left - l.thumb.left), offset.v = SInt16(b.top - l.thumb.top);
  *relativePosition = toolbox::controls::RelativeFromOffset(l, offset);
  return noErr;
}

OSStatus GetThemeTrackLiveValue(const ThemeTrackDrawInfo* drawInfo, SInt32 relativePosition,
                                SInt32* value) {
  // Turns a relative position, such as the ones the two calls above give, into a control value
  // through the same layout.
  if (!drawInfo || !value) return paramErr;
  *value = toolbox::controls::LiveValueAt(Layout(*drawInfo), *drawInfo, relativePosition);
  return noErr;
}

namespace {
// Only kind, bounds, orientation and enable state are filled in from the caller.
ThemeTrackDrawInfo ScrollBarInfo(const Rect* bounds, ThemeTrackEnableState enable, Boolean horiz) {
  ThemeTrackDrawInfo info;
  info.kind = kThemeScrollBar;
  info.bounds = *bounds;
  info.attributes = horiz ? kThemeTrackHorizontal : 0;
  info.enableState = enable;
  return info;
}
}  // namespace

OSStatus DrawThemeScrollBarArrows(const Rect* bounds, ThemeTrackEnableState enableState,
                                  ThemeTrackPressState pressState, Boolean isHoriz,
                                  Rect* trackBounds) {
  if (!bounds) return paramErr;
  // The painter draws the arrows; the track rect is reported only when asked for, from the same
  // layout the other scroll bar calls use.
  P().DrawScrollBarArrows(*bounds, enableState, pressState, isHoriz);
  if (trackBounds) *trackBounds = Layout(ScrollBarInfo(bounds, enableState, isHoriz)).track;
  return noErr;
}

OSStatus GetThemeScrollBarTrackRect(const Rect* bounds, ThemeTrackEnableState enableState,
                                    ThemeTrackPressState, Boolean isHoriz, Rect* trackBounds) {
  if (!bounds || !trackBounds) return paramErr;
  *trackBounds = Layout(ScrollBarInfo(bounds, enableState, isHoriz)).track;
  return noErr;
}

Boolean HitTestThemeScrollBarArrows(const Rect* scrollBarBounds, ThemeTrackEnableState enableState,
                                    ThemeTrackPressState, Boolean isHoriz, Point ptHit,
                                    Rect* trackBounds, ControlPartCode* partcode) {
  if (!scrollBarBounds) return false;
  const auto l = Layout(ScrollBarInfo(scrollBarBounds, enableState, isHoriz));
  if (trackBounds) *trackBounds = l.track;
  ControlPartCode part = 0;
  // The decreasing arrow reports the up-button part and the increasing one the down-button part,
  // for horizontal bars as well. A layout with no arrows never reports either.
  if (l.hasArrows && toolbox::controls::InRect(ptHit, l.decArrow)) part = kControlUpButtonPart;
  else if (l.hasArrows && toolbox::controls::InRect(ptHit, l.incArrow)) part = kControlDownButtonPart;
  if (partcode) *partcode = part;
  return part != 0;
}

// ---------------------------------------------------------------------------------------
// Frames and surfaces.

#define Z_THEME_RECT_CALL(expr) \
  if (!inRect) return paramErr; \
  expr;                         \
  return noErr

// Each frame call below checks inRect through Z_THEME_RECT_CALL and otherwise only forwards to the
// painter.
OSStatus DrawThemeEditTextFrame(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawEditTextFrame(*inRect, inState));
}
OSStatus DrawThemeListBoxFrame(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawListBoxFrame(*inRect, inState));
}
OSStatus DrawThemeFocusRect(const Rect* inRect, Boolean inHasFocus) {
  if (!inRect) return paramErr;
  // The rect is turned into a temporary region, so rects and regions share the painter's one focus
  // ring routine.
  RgnHandle r = NewRgn();
  RectRgn(r, inRect);
  P().DrawFocusRing(r, inHasFocus);
  DisposeRgn(r);
  return noErr;
}
OSStatus DrawThemeFocusRegion(RgnHandle inRegion, Boolean inHasFocus) {
  if (!inRegion) return paramErr;
  P().DrawFocusRing(inRegion, inHasFocus);
  return noErr;
}
// Primary and secondary groups share DrawGroup, told apart by its last argument.
OSStatus DrawThemePrimaryGroup(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawGroup(*inRect, inState, true));
}
OSStatus DrawThemeSecondaryGroup(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawGroup(*inRect, inState, false));
}
OSStatus DrawThemeSeparator(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawSeparator(*inRect, inState));
}
// Window headers and list view headers share DrawWindowHeader, and the last argument marks the
// list view kind.
OSStatus DrawThemeWindowHeader(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawWindowHeader(*inRect, inState, false));
}
OSStatus DrawThemeWindowListViewHeader(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawWindowHeader(*inRect, inState, true));
}
OSStatus DrawThemePlacard(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawPlacard(*inRect, inState));
}
OSStatus DrawThemeGenericWell(const Rect* inRect, ThemeDrawState inState, Boolean inFillCenter) {
  Z_THEME_RECT_CALL(P().DrawWell(*inRect, inState, inFillCenter));
}
OSStatus DrawThemeTabPane(const Rect* inRect, ThemeDrawState inState) {
  Z_THEME_RECT_CALL(P().DrawTabPane(*inRect, inState));
}
#undef Z_THEME_RECT_CALL

OSStatus DrawThemeTab(const Rect* inRect, ThemeTabStyle inStyle, ThemeTabDirection inDirection,
                      ThemeTabTitleDrawUPP labelProc, RefCon userData) {
  // Any style numbered above kThemeTabFrontUnavailable is refused. The label proc, if given, is
  // called after the tab is drawn, with the tab's content bounds.
  if (!inRect || inStyle > kThemeTabFrontUnavailable) return paramErr;
  ThemePainter& p = P();
  p.DrawTab(*inRect, inStyle, inDirection);
  if (labelProc) {
    const Rect content = p.TabContentBounds(*inRect, inDirection);
    labelProc(&content, inStyle, inDirection, kDepth, true, userData);
  }
  return noErr;
}

OSStatus GetThemeTabRegion(const Rect* inRect, ThemeTabStyle inStyle,
                           ThemeTabDirection inDirection, RgnHandle ioRgn) {
  if (!inRect || !ioRgn || inStyle > kThemeTabFrontUnavailable) return paramErr;
  P().TabRegion(*inRect, inStyle, inDirection, ioRgn);
  return noErr;
}

OSStatus DrawThemePopupArrow(const Rect* bounds, ThemeArrowOrientation orientation,
                             ThemePopupArrowSize size, ThemeDrawState state,
                             ThemeEraseUPP eraseProc, RefCon eraseData) {
  // Orientations above kThemeArrowUp and sizes above kThemeArrow9pt are refused before anything is
  // erased or drawn.
  if (!bounds || orientation > kThemeArrowUp || size > kThemeArrow9pt) return paramErr;
  Erase(eraseProc, *bounds, eraseData);
  P().DrawPopupArrow(*bounds, orientation, size, state);
  return noErr;
}

OSStatus DrawThemeChasingArrows(const Rect* bounds, UInt32 index, ThemeDrawState state,
                                ThemeEraseUPP eraseProc, RefCon eraseData) {
  if (!bounds) return paramErr;
  Erase(eraseProc, *bounds, eraseData);
  P().DrawChasingArrows(*bounds, index, state);
  return noErr;
}

OSStatus GetThemeStandaloneGrowBoxBounds(Point origin, ThemeGrowDirection growDirection,
                                         Boolean isSmall, Rect* bounds) {
  if (!bounds) return paramErr;
  // A small box is 11 pixels square; otherwise the box is 15 pixels square.
  const int size = isSmall ? 11 : 15;
  // The origin is the corner the box grows from; the box lies away from the grow direction.
  const int left = (growDirection & kThemeGrowLeft) ? origin.h : origin.h - size;
  // Take a large box with neither left nor up set, and an origin of h 200, v 100. The box starts
  // at h 185, v 85 and ends at the origin.
  const int top = (growDirection & kThemeGrowUp) ? origin.v : origin.v - size;
  *bounds = toolbox::controls::MakeRect(left, top, left + size, top + size);
  return noErr;
}

OSStatus DrawThemeStandaloneGrowBox(Point origin, ThemeGrowDirection growDirection,
                                    Boolean isSmall, ThemeDrawState state) {
  Rect r;
  // The result is not needed: given a real rect, the bounds call only returns noErr.
  GetThemeStandaloneGrowBoxBounds(origin, growDirection, isSmall, &r);
  P().DrawGrowBox(r, growDirection, isSmall, state);
  return noErr;
}

// ---------------------------------------------------------------------------------------
// Fonts and text.

OSStatus GetThemeFont(ThemeFontID inFontID, ScriptCode, Str255 outFontName, SInt16* outFontSize,
                      Style* outStyle) {
  // Unknown font IDs get paramErr; each output is optional and is written only when its pointer is
  // non-null.
  const auto f = P().Font(inFontID);
  if (!f) return paramErr;
  if (outFontName) {
    // The name becomes a Pascal string, its length byte first, cut to 255 bytes to fit a Str255.
    const size_t n = std::min<size_t>(255, std::strlen(f->name));
    outFontName[0] = UInt8(n);
    std::memcpy(outFontName + 1, f->name, n);
  }
  if (outFontSize) *outFontSize = f->size;
  if (outStyle) *outStyle = f->style;
  return noErr;
}

OSStatus UseThemeFont(ThemeFontID inFontID, ScriptCode inScript) {
  // The current port font means the port is left as it is.
  if (inFontID == kThemeCurrentPortFont) return noErr;
  Str255 name;
  SInt16 size = 0;
  Style style = normal;
  if (OSStatus err = GetThemeFont(inFontID, inScript, name, &size, &style)) return err;
  SInt16 number = 0;
  // The theme gives its font by name, so the name is turned into the number TextFont takes.
  GetFNum(name, &number);
  TextFont(number);
  TextSize(size);
  TextFace(style);
  return noErr;
}

OSStatus GetThemeTextDimensions(const void* text, SInt32 length, ThemeFontID inFontID,
                                ThemeDrawState, Boolean inWrapToWidth, Point* ioBounds,
                                SInt16* outBaseline) {
  // Null text is accepted only with length 0. ioBounds->h is read as the wrap width before being
  // overwritten with the measured width.
  if ((!text && length > 0) || length < 0 || !ioBounds) return paramErr;
  // StPortText puts the port's text settings back on every return, including the early one after a
  // failed UseThemeFont.
  StPortText saved;
  if (OSStatus err = UseThemeFont(inFontID, smSystemScript)) return err;
  FontInfo fi;
  GetFontInfo(&fi);
  const auto* t = static_cast<const UInt8*>(text);
  const auto lines = BreakLines(t, length, inWrapToWidth, ioBounds->h);
  int width = 0;
  // The width reported is that of the widest line.
  for (const auto& [start, n] : lines) width = std::max<int>(width, TextWidth(t, SInt16(start), SInt16(n)));
  const int lineHeight = fi.ascent + fi.descent + fi.leading;
  ioBounds->h = SInt16(width);
  // The height is every line's full height less the leading below the last line. Two lines of
  // ascent 10, descent 3 and leading 2 give 15 * 2 - 2 = 28.
  ioBounds->v = SInt16(lineHeight * int(lines.size()) - fi.leading);
  if (outBaseline) *outBaseline = SInt16(-fi.descent);
  return noErr;
}

OSStatus DrawThemeTextBox(const void* text, SInt32 length, ThemeFontID inFontID,
                          ThemeDrawState inState, Boolean inWrapToWidth, const Rect* inBoundingBox,
                          SInt16 inJust, void*) {
  if ((!text && length > 0) || length < 0 || !inBoundingBox) return paramErr;
  StPortText saved;
  if (OSStatus err = UseThemeFont(inFontID, smSystemScript)) return err;
  // Inactive and unavailable states draw in the inactive dialog text colour; other states keep the
  // port's foreground. StPortText restores the foreground either way.
  if (inState == kThemeStateInactive || inState == kThemeStateUnavailable ||
      inState == kThemeStateUnavailableInactive) {
    RGBColor dim;
    GetThemeTextColor(kThemeTextColorDialogInactive, kDepth, true, &dim);
    RGBForeColor(&dim);
  }
  FontInfo fi;
  GetFontInfo(&fi);
  const Rect& box = *inBoundingBox;
  const auto* t = static_cast<const UInt8*>(text);
  const auto lines = BreakLines(t, length, inWrapToWidth, box.right - box.left);
  // The first baseline sits one ascent below the box top, and each later line moves down by
  // ascent, descent and leading; nothing here stops at the box bottom.
  int baseline = box.top + fi.ascent;
  for (const auto& [start, n] : lines) {
    const int w = TextWidth(t, SInt16(start), SInt16(n));
    int h = box.left;
    if (inJust == 1) h = box.left + (box.right - box.left - w) / 2;  // teCenter
    else if (inJust == -1) h = box.right - w;                        // teFlushRight
    MoveTo(SInt16(h), SInt16(baseline));
    DrawText(t, SInt16(start), SInt16(n));
    baseline += fi.ascent + fi.descent + fi.leading;
  }
  return noErr;
}

// Reports an outset of 0 for every font and state.
SInt16 GetThemeTextShadowOutset(ThemeFontID, ThemeDrawState) { return 0; }

// ---------------------------------------------------------------------------------------
// Brushes and colours.

OSStatus GetThemeBrushAsColor(ThemeBrush inBrush, SInt16, Boolean, RGBColor* outColor) {
  // Unknown brushes and a null output both get paramErr.
  const auto b = P().Brush(inBrush);
  if (!b || !outColor) return paramErr;
  // A patterned brush is reported by its background colour, the one most of it shows.
  *outColor = b->back;
  return noErr;
}

OSStatus GetThemeTextColor(ThemeTextColor inColor, SInt16, Boolean, RGBColor* outColor) {
  const auto c = P().TextColor(inColor);
  if (!c || !outColor) return paramErr;
  *outColor = *c;
  return noErr;
}

OSStatus SetThemeBackground(ThemeBrush inBrush, SInt16, Boolean) {
  const auto b = P().Brush(inBrush);
  if (!b) return paramErr;
  // When a brush's foreground and background colours match, it is solid, and a white background
  // pattern then shows only the back colour set below.
  const bool solid = b->fore == b->back;
  if (solid) {
    BackPat(&toolbox::quickdraw::kWhitePattern);
  } else {
    // A patterned brush keeps its own colours, as a colour pattern does: the pen's colour
    // changes for text and frames without turning the background's lines black.
    toolbox::quickdraw::BackColouredPat(b->pattern, b->fore);
  }
  // The back colour is set for both solid and patterned brushes.
  RGBBackColor(&b->back);
  return noErr;
}

OSStatus SetThemePen(ThemeBrush inBrush, SInt16, Boolean) {
  const auto b = P().Brush(inBrush);
  if (!b) return paramErr;
  // The pen takes the brush's background colour, with a black pattern so that only that colour
  // shows.
  RGBForeColor(&b->back);
  PenPat(&toolbox::quickdraw::kBlackPattern);
  return noErr;
}

OSStatus SetThemeTextColor(ThemeTextColor inColor, SInt16, Boolean) {
  const auto c = P().TextColor(inColor);
  if (!c) return paramErr;
  RGBForeColor(&*c);
  return noErr;
}

OSStatus SetThemeWindowBackground(OpaqueWindowPtr* inWindow, ThemeBrush inBrush, Boolean inUpdate) {
  // The window is checked before the brush, so a bad window gets errInvalidWindowRef even when the
  // brush is also bad. The brush is remembered only once both checks pass.
  if (!inWindow || !IsValidWindowPtr(inWindow)) return errInvalidWindowRef;
  if (!P().Brush(inBrush)) return paramErr;
  WindowBrushes()[inWindow] = inBrush;
  // The background is set in the window's own port, and the caller's port is restored afterwards.
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(inWindow);
  SetThemeBackground(inBrush, kDepth, true);
  if (inUpdate) {
    Rect r;
    GetWindowPortBounds(inWindow, &r);
    // With inUpdate, the whole port is erased to the new background at once and invalidated, so
    // the next update redraws its contents.
    EraseRect(&r);
    InvalWindowRect(inWindow, &r);
  }
  SetPort(saved);
  return noErr;
}

OSStatus ApplyThemeBackground(UInt32 inKind, const Rect* bounds, ThemeDrawState inState, SInt16 inDepth,
                              Boolean inColorDev) {
  if (!bounds) return paramErr;
  // Pressed counts as active; every other state takes the inactive dialog brush.
  const bool active = inState == kThemeStateActive || inState == kThemeStatePressed;
  // Only the five listed kinds have a background here, and all of them use the dialog background
  // brush; any other kind gets paramErr.
  switch (inKind) {
    case kThemeBackgroundTabPane: case kThemeBackgroundSecondaryGroupBox:
    case kThemeBackgroundPlacard: case kThemeBackgroundWindowHeader:
    case kThemeBackgroundListViewWindowHeader:
      return SetThemeBackground(active ? kThemeBrushDialogBackgroundActive : kThemeBrushDialogBackgroundInactive,
                                inDepth, inColorDev);
    default: return paramErr;
  }
}

void LMGetHiliteRGB(RGBColor* hiliteRGBValue) {
  // Nothing is written for a null pointer.
  if (hiliteRGBValue) *hiliteRGBValue = Theme::Get().highlight();
}

OSStatus GetThemeMetric(ThemeMetric inMetric, SInt32* outMetric) {
  const auto m = P().Metric(inMetric);
  // Unknown metrics and a null output both get paramErr.
  if (!m || !outMetric) return paramErr;
  *outMetric = *m;
  return noErr;
}

// ---------------------------------------------------------------------------------------
// The theme collection.

namespace {
// Adds s as a Pascal string item, a length byte then at most 255 bytes, so the item is n + 1 bytes
// long.
void AddString(Collection c, CollectionTag tag, const std::string& s) {
  UInt8 buf[256];
  const size_t n = std::min<size_t>(255, s.size());
  buf[0] = UInt8(n);
  std::memcpy(buf + 1, s.data(), n);
  AddCollectionItem(c, tag, 0, SInt32(n + 1), buf);
}
}  // namespace

OSStatus GetTheme(Collection ioCollection) {
  if (!ioCollection) return paramErr;
  Theme& t = Theme::Get();
  // The collection is emptied first, so afterwards it holds only the four items added here.
  EmptyCollection(ioCollection);
  // The theme name is the fixed string Aqua, whatever look or variant is set.
  AddString(ioCollection, kThemeNameTag, "Aqua");
  AddString(ioCollection, kThemeVariantNameTag, t.variant());
  const RGBColor tint = t.tint(), hcol = t.highlight();
  AddCollectionItem(ioCollection, kThemeVariantBaseTintTag, 0, sizeof tint, &tint);
  AddCollectionItem(ioCollection, kThemeHighlightColorTag, 0, sizeof hcol, &hcol);
  return noErr;
}

OSStatus SetTheme(Collection ioCollection) {
  if (!ioCollection) return paramErr;
  Theme& t = Theme::Get();
  UInt8 name[256] = {0};
  SInt32 size = sizeof name;
  // size goes in as the buffer's capacity and comes back as the item's length. The name is read
  // only when the item exists and is non-empty, and its length byte is capped by the bytes
  // returned: a length byte of 20 in a 10-byte item gives a 9-character name.
  if (GetCollectionItem(ioCollection, kThemeVariantNameTag, 0, &size, name) == noErr && size > 0) {
    const size_t n = std::min<size_t>(name[0], size_t(size - 1));
    t.SetVariant(std::string(reinterpret_cast<const char*>(name + 1), n));
  }
  RGBColor c;
  // size is reset before each read because the previous read overwrote it. Tint and highlight are
  // applied only when their items are exactly one RGBColor long.
  size = sizeof c;
  if (GetCollectionItem(ioCollection, kThemeVariantBaseTintTag, 0, &size, &c) == noErr && size == sizeof c)
    t.SetTint(c);
  size = sizeof c;
  if (GetCollectionItem(ioCollection, kThemeHighlightColorTag, 0, &size, &c) == noErr && size == sizeof c)
    t.SetHighlight(c);
  // Missing or malformed items are skipped, and noErr is returned even when nothing changed.
  return noErr;
}

// ---------------------------------------------------------------------------------------
// Clients.

OSStatus RegisterAppearanceClient() {
  // Registration is a single flag on the Theme, with no count: one unregister clears it however
  // many registers came before.
  Theme::Get().SetRegistered(true);
  return noErr;
}
OSStatus UnregisterAppearanceClient() {
  Theme::Get().SetRegistered(false);
  return noErr;
}
// Any process gets the same answer, the Theme's one registration flag.
Boolean IsAppearanceClient(const ProcessSerialNumber*) { return Theme::Get().registered(); }

namespace toolbox::controls {

ThemeLook CurrentThemeLook() { return Theme::Get().look(); }
void SetThemeLook(ThemeLook look) { Theme::Get().SetLook(look); }
// A null name sets the empty variant.
void SetThemeVariant(const char* variantName) { Theme::Get().SetVariant(variantName ? variantName : ""); }
void FreezeThemeAnimation(double phase) { Theme::Get().Freeze(phase); }
void ThawThemeAnimation() { Theme::Get().Thaw(); }
// 0 means no brush is known for the window.
ThemeBrush ThemeWindowBackgroundOf(OpaqueWindowPtr* window) {
  auto it = WindowBrushes().find(window);
  if (it == WindowBrushes().end()) return 0;
  if (!IsValidWindowPtr(window)) {  // a disposed window's brush is forgotten
    WindowBrushes().erase(it);
    return 0;
  }
  return it->second;
}
// Resets the theme and forgets every window's brush. The dispose hook stays added, because its
// static is initialised only once.
void ResetAppearanceForTesting() {
  Theme::Get().Reset();
  WindowBrushes().clear();
}

}  // namespace toolbox::controls
