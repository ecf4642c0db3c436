// Drawing of controls: each kind maps its state (value, hilite, activity, enabling, focus,
// default) to the theme's calls. Backgrounds and text colours go through the control's colour
// procedure first, when it has one.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "toolbox/controls/ControlEditText.h"
#include "toolbox/controls/ControlGeometry.h"
#include "toolbox/controls/ControlRecord.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/textedit/TextEdit.h"

namespace toolbox::controls::cm {

namespace {

// The depth passed with every colour-procedure message and theme text colour call in this file.
constexpr SInt16 kDepth = 32;

// Saves and restores what a control's drawing changes of the port.
class StPortState {
 public:
  // Saves the port's colours, background pattern or coloured pattern, pen, text settings and a
  // copy of its clip. The destructor applies them to whatever port is current then, so the port
  // must not change while the object lives.
  StPortState() {
    GetPort(&port_);
    GetForeColor(&fore_);
    GetBackColor(&back_);
    bkPat_ = port_->bkPat;
    // When the port has a coloured background pattern, its colour is kept so the destructor
    // restores it through BackColouredPat instead of BackPat.
    bkColoured_ = toolbox::quickdraw::GetBackColouredPat(port_, &bkOnes_);
    GetPenState(&pen_);
    font_ = port_->txFont;
    size_ = port_->txSize;
    face_ = port_->txFace;
    mode_ = port_->txMode;
    // The object owns this region, and the destructor disposes of it. Copying is deleted so the
    // region is never disposed of twice.
    clip_ = NewRgn();
    GetClip(clip_);
  }
  ~StPortState() {
    SetClip(clip_);
    DisposeRgn(clip_);
    RGBForeColor(&fore_);
    RGBBackColor(&back_);
    if (bkColoured_) toolbox::quickdraw::BackColouredPat(bkPat_, bkOnes_);
    else BackPat(&bkPat_);
    SetPenState(&pen_);
    TextFont(font_);
    TextSize(size_);
    TextFace(face_);
    TextMode(mode_);
  }
  StPortState(const StPortState&) = delete;
  StPortState& operator=(const StPortState&) = delete;
  // Lets DrawTree intersect its paint area with the caller's clip without fetching another region.
  RgnHandle clip() const { return clip_; }

 private:
  GrafPtr port_ = nullptr;
  RGBColor fore_, back_;
  Pattern bkPat_;
  bool bkColoured_ = false;
  RGBColor bkOnes_{0, 0, 0};
  PenState pen_;
  SInt16 font_ = 0, size_ = 0, mode_ = 0;
  Style face_ = 0;
  RgnHandle clip_ = nullptr;
};

// A control's bounds are in its window port's coordinates, whose origin is (0, 0). A caller may
// have left the port focused on a view with another origin (a content view below a toolbar):
// for the drawing the origin goes back to (0, 0) with the clip kept on the same pixels.
class StWindowCoordinates {
 public:
  // Origin already at (0, 0), or no port, leaves clip_ null, so the destructor does nothing.
  // Otherwise the clip is shifted by the negated origin. For example, with origin (0, 40), a clip
  // covering v 40..100 becomes 0..60, which is the same pixels.
  StWindowCoordinates() {
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port) return;
    Rect bounds;
    GetPortBounds(port, &bounds);
    h_ = bounds.left;
    v_ = bounds.top;
    if (h_ == 0 && v_ == 0) return;
    clip_ = NewRgn();
    GetClip(clip_);
    RgnHandle shifted = NewRgn();
    CopyRgn(clip_, shifted);
    OffsetRgn(shifted, SInt16(-h_), SInt16(-v_));
    SetOrigin(0, 0);
    SetClip(shifted);
    DisposeRgn(shifted);
  }
  // The origin is restored before the saved clip, since that clip is in the old coordinates.
  ~StWindowCoordinates() {
    if (!clip_) return;
    SetOrigin(h_, v_);
    SetClip(clip_);
    DisposeRgn(clip_);
  }
  StWindowCoordinates(const StWindowCoordinates&) = delete;
  StWindowCoordinates& operator=(const StWindowCoordinates&) = delete;

 private:
  SInt16 h_ = 0, v_ = 0;
  RgnHandle clip_ = nullptr;
};

bool Usable(ControlRef c) { return EffectivelyActive(c) && EffectivelyEnabled(c); }

// Disabled wins over inactive, and pressed counts only when the control is both active and
// enabled. For example, enabled, inactive and pressed gives kThemeStateInactive.
ThemeDrawState StateOf(ControlRef c, bool pressed = false) {
  const bool active = EffectivelyActive(c), enabled = EffectivelyEnabled(c);
  if (!enabled) return active ? kThemeStateUnavailable : kThemeStateUnavailableInactive;
  if (!active) return kThemeStateInactive;
  return pressed ? kThemeStatePressed : kThemeStateActive;
}

// Asks the colour procedure to set up the background; answers whether it did.
bool SetUpBackground(ControlRef c) {
  // Without a colour procedure, the background is left as the port has it.
  if (!c->colorProc) return false;
  return c->colorProc(c, kControlMsgSetUpBackground, kDepth, true) == noErr;
}

void EraseBackground(ControlRef c, const Rect& r) {
  // The colour procedure's answer is ignored here. The erase uses whatever background the port has
  // after it and the user pane's background procedure have run.
  SetUpBackground(c);
  if (c->kind == Kind::kUserPane && c->pane.background) {
    ControlBackgroundRec info;
    c->pane.background(c, &info);
  }
  EraseRect(&r);
}

// Sets the text colour: the colour procedure's, the font style's, or the theme's.
void ApplyTextColor(ControlRef c, ThemeTextColor active, ThemeTextColor inactive) {
  // A colour procedure answering noErr takes precedence over both the font style colour and the
  // theme colour.
  if (c->colorProc && c->colorProc(c, kControlMsgApplyTextColor, kDepth, true) == noErr) return;
  if (c->fontStyle.flags & kControlUseForeColorMask) {
    RGBColor fore = c->fontStyle.foreColor;
    if (!Usable(c)) {
      // Dimmed: each component halfway to white.
      fore.red = UInt16((fore.red + 0xFFFF) / 2);
      fore.green = UInt16((fore.green + 0xFFFF) / 2);
      fore.blue = UInt16((fore.blue + 0xFFFF) / 2);
    }
    RGBForeColor(&fore);
    return;
  }
  SetThemeTextColor(Usable(c) ? active : inactive, kDepth, true);
}

// One line of text in the box, vertically centred, justified.
void DrawLine(ControlRef c, const std::string& text, const Rect& box, SInt16 just) {
  // An empty string draws nothing.
  if (text.empty()) return;
  StControlText t(c);
  // The font style's justification, when flagged, overrides the caller's.
  if (c->fontStyle.flags & kControlUseJustMask) just = c->fontStyle.just;
  const int width = t.Width(text);
  int h = box.left;
  // Centred: a box 100 wide holding text 40 wide starts drawing at left + 30. Any justification
  // other than centre or flush right draws from box.left.
  if (just == teCenter) h = box.left + ((box.right - box.left) - width) / 2;
  else if (just == teFlushRight) h = box.right - width;
  // The same centring as GetBestControlRect uses, so a label lands on the baseline that function
  // reports.
  const int v = box.top + ((box.bottom - box.top) - (t.ascent() + t.descent())) / 2 + t.ascent();
  TextMode(srcOr);
  MoveTo(SInt16(h), SInt16(v));
  // The length is capped at 32767 to fit DrawText's SInt16 count.
  DrawText(text.data(), 0, SInt16(std::min<std::size_t>(text.size(), 32767)));
}

// Passed to the theme as the RefCon, so both the label callback and the erase callback reach the
// control. It lives on the caller's stack and is valid only during its DrawThemeButton call.
struct LabelJob {
  ControlRef control;
  const std::string* text;
  SInt16 just;
  ThemeTextColor active;
  ThemeTextColor inactive;
  // 0 means no pressed colour, so the label keeps its active colour while pressed.
  ThemeTextColor pressed;
};

void ButtonLabel(const Rect* bounds, ThemeButtonKind, const ThemeButtonDrawInfo* info,
                 RefCon userData, SInt16, Boolean) {
  auto* job = reinterpret_cast<LabelJob*>(userData);
  // A null or empty label draws nothing, not even a colour change.
  if (!job || !job->text || job->text->empty()) return;
  if (info && info->state == kThemeStatePressed && job->pressed)
    ApplyTextColor(job->control, job->pressed, job->inactive);
  else
    ApplyTextColor(job->control, job->active, job->inactive);
  DrawLine(job->control, *job->text, *bounds, job->just);
}

// The theme hands the erase procedure the same user data as the label procedure.
void EraseProc(const Rect* bounds, RefCon data, SInt16, Boolean) {
  // Ignores the theme's other arguments and erases through the control's own background path.
  auto* job = reinterpret_cast<LabelJob*>(data);
  if (job && bounds) EraseBackground(job->control, *bounds);
}

// A null label passes no label procedure, while the erase procedure is always passed.
void DrawButton(ControlRef c, const Rect& r, ThemeButtonKind kind, ThemeButtonValue value,
                ThemeButtonAdornment adornment, bool pressed, const std::string* label,
                SInt16 just, ThemeTextColor active, ThemeTextColor inactive,
                ThemeTextColor pressedColor = 0) {
  ThemeButtonDrawInfo info;
  info.state = StateOf(c, pressed);
  info.value = value;
  info.adornment = adornment;
  LabelJob job{c, label, just, active, inactive, pressedColor};
  DrawThemeButton(&r, kind, &info, nullptr, &EraseProc, label ? &ButtonLabel : nullptr,
                  RefCon(&job));
}

ThemeButtonValue CheckValue(SInt32 v) {
  // 2 means mixed, any other non-zero value means on, and 0 means off.
  return v == 2 ? kThemeButtonMixed : v ? kThemeButtonOn : kThemeButtonOff;
}

std::string PopupItemText(ControlRef c) {
  // Empty without a menu or the item-text hook. Otherwise the item at c->value, narrowed to
  // SInt16, supplies the text.
  if (!c->menu || !gMenuItemTextGetter) return {};
  Str255 s = {0};
  gMenuItemTextGetter(c->menu, SInt16(c->value), s);
  return FromPascal(s);
}

// The round button's icon, in the square inside its ring's face: dimmed when the button cannot be
// used, darkened while it is pressed.
void DrawRoundButtonIcon(ControlRef c, const Rect& r, ThemeButtonKind kind, bool pressed) {
  // Only icon content with a non-null IconRef draws anything.
  if (c->content.contentType != kControlContentIconRef || !c->content.u.iconRef) return;
  ThemeButtonDrawInfo info;
  info.state = StateOf(c, pressed);
  info.value = kThemeButtonOff;
  info.adornment = kThemeAdornmentNone;
  Rect inside = r;
  GetThemeButtonContentBounds(&r, kind, &info, &inside);
  // The largest square inside the ring's round face.
  const int side = std::min(inside.right - inside.left, inside.bottom - inside.top) * 71 / 100;
  if (side <= 0) return;
  Rect icon{0, 0, SInt16(side), SInt16(side)};
  // Centres the square in the content bounds.
  OffsetRect(&icon, SInt16((inside.left + inside.right - side) / 2),
             SInt16((inside.top + inside.bottom - side) / 2));
  IconTransformType transform = kTransformNone;
  // Dimming wins over the pressed look.
  if (!Usable(c)) transform = kTransformDisabled;
  else if (pressed) transform = kTransformSelected;
  PlotIconRef(&icon, kAlignNone, transform, kIconServicesNormalUsageFlag, c->content.u.iconRef);
}

void DrawPopupButton(ControlRef c, const Rect& r) {
  // The title stands left of the button, in the title width.
  Rect button = r;
  if (!c->title.empty() || c->titleWidth > 0) {
    StControlText t(c);
    // A positive titleWidth overrides the measured title, which otherwise gets 4 pixels added.
    // Both the title's right edge and the button's left edge, 2 pixels further on, are kept within
    // r.
    const int tw = c->titleWidth > 0 ? c->titleWidth : t.Width(c->title) + 4;
    Rect title = r;
    title.right = SInt16(std::min<int>(r.right, r.left + tw));
    button.left = SInt16(std::min<int>(r.right, title.right + 2));
    EraseBackground(c, title);
    ApplyTextColor(c, kThemeTextColorPopupLabelActive, kThemeTextColorPopupLabelInactive);
    // teFlushDefault becomes flush right, so the title sits next to the button.
    DrawLine(c, c->title, title, c->titleJust == teFlushDefault ? teFlushRight : c->titleJust);
  }
  const std::string item = PopupItemText(c);
  DrawButton(c, button, c->size == kControlSizeSmall ? kThemePopupButtonSmall : kThemePopupButton,
             kThemeButtonOff, kThemeAdornmentNone, c->hilite == kControlMenuPart, &item,
             teFlushLeft, kThemeTextColorPopupButtonActive, kThemeTextColorPopupButtonInactive,
             kThemeTextColorPopupButtonPressed);
}

void DrawGroupBox(ControlRef c, const Rect& r) {
  // The border top moves to the middle of the title band for a titled box or any check or popup
  // kind, so the line runs through the title. The title area is then erased over it.
  const Rect title = GroupTitleRect(c);
  Rect border = r;
  if (c->kind != Kind::kGroupBox || !c->title.empty())
    border.top = SInt16((title.top + title.bottom) / 2);
  if (c->primary) DrawThemePrimaryGroup(&border, StateOf(c));
  else DrawThemeSecondaryGroup(&border, StateOf(c));
  switch (c->kind) {
    case Kind::kCheckGroupBox:
      EraseBackground(c, title);
      DrawButton(c, title, kThemeCheckBox, CheckValue(c->value), kThemeAdornmentNone,
                 c->hilite == kControlCheckBoxPart, &c->title, teFlushLeft,
                 kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
      break;
    case Kind::kPopupGroupBox:
      EraseBackground(c, title);
      DrawPopupButton(c, title);
      break;
    default:
      if (!c->title.empty()) {
        Rect band = title;
        EraseBackground(c, band);
        // The 2-pixel indent is applied after the erase, so the erase still covers the whole band.
        band.left = SInt16(band.left + 2);
        ApplyTextColor(c, kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
        DrawLine(c, c->title, band, teFlushLeft);
      }
      break;
  }
}

// c->value is the 1-based index of the front tab, matching the part codes the data tags use.
void DrawTabs(ControlRef c) {
  const TabLayout t = LayoutTabs(c);
  DrawThemeTabPane(&t.pane, StateOf(c));
  const bool usable = Usable(c), active = EffectivelyActive(c);
  for (std::size_t i = 0; i < t.tabs.size(); ++i) {
    const TabRecord& tab = c->tabs[i];
    const bool front = SInt32(i + 1) == c->value;
    ThemeTabStyle style;
    // The front tab ignores tab.enabled. A non-front tab shows pressed only when hilite equals its
    // 1-based index.
    if (front) style = !EffectivelyEnabled(c) ? kThemeTabFrontUnavailable
                       : !active ? kThemeTabFrontInactive : kThemeTabFront;
    else if (!EffectivelyEnabled(c) || !tab.enabled) style = kThemeTabNonFrontUnavailable;
    else if (!active) style = kThemeTabNonFrontInactive;
    else style = c->hilite == ControlPartCode(i + 1) ? kThemeTabNonFrontPressed : kThemeTabNonFront;
    DrawThemeTab(&t.tabs[i], style, c->orientation, nullptr, 0);
    ThemeTextColor color = front ? (usable ? kThemeTextColorTabFrontActive : kThemeTextColorTabFrontInactive)
                                 : (usable && tab.enabled ? kThemeTextColorTabNonFrontActive
                                                          : kThemeTextColorTabNonFrontInactive);
    // A successful colour procedure keeps its colour. Otherwise the theme colour chosen above is
    // set.
    if (c->colorProc && c->colorProc(c, kControlMsgApplyTextColor, kDepth, true) == noErr) {
    } else {
      SetThemeTextColor(color, kDepth, true);
    }
    DrawLine(c, tab.name, t.tabs[i], teCenter);
  }
}

void DrawClock(ControlRef c, const Rect& r) {
  DrawThemeEditTextFrame(&r, StateOf(c));
  Rect inside = r;
  InsetRect(&inside, 1, 1);
  EraseBackground(c, inside);
  // A non-zero clockSeconds shows that fixed time, and 0 shows the current local time.
  std::time_t now = c->clockSeconds ? std::time_t(c->clockSeconds) : std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // 32 bytes comfortably holds the longest format produced, dd/mm/yyyy.
  char buf[32];
  switch (c->procID) {
    case kControlClockTimeSecondsProc: std::strftime(buf, sizeof buf, "%H:%M:%S", &tm); break;
    case kControlClockDateProc: std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm); break;
    case kControlClockMonthYearProc: std::strftime(buf, sizeof buf, "%m/%Y", &tm); break;
    default: std::strftime(buf, sizeof buf, "%H:%M", &tm); break;
  }
  ApplyTextColor(c, kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
  DrawLine(c, buf, inside, teCenter);
  WindowControls* wc = FindControlsOf(c->window);
  // The focus ring is drawn only for the window's focused control.
  if (wc && wc->focus == c) DrawThemeFocusRect(&r, true);
}

void DrawStaticText(ControlRef c, const Rect& r) {
  EraseBackground(c, r);
  if (c->text.empty()) return;
  ApplyTextColor(c, kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
  StControlText t(c);
  // TETextBox lays the text out in r with the justification StControlText reports.
  TETextBox(c->text.data(), SInt32(c->text.size()), &r, t.just());
}

// The kind's own drawing, with the port set and clipped.
void DrawKind(ControlRef c) {
  // Each case draws only this control; DrawTree draws the subcontrols after it.
  const Rect& r = c->bounds;
  const ControlPartCode hl = c->hilite;
  switch (c->kind) {
    case Kind::kRoot:
      break;
    case Kind::kPushButton: {
      // The default adornment follows isDefault. isCancel has no effect on drawing here.
      ThemeButtonAdornment adorn = c->isDefault ? kThemeAdornmentDefault : kThemeAdornmentNone;
      EraseBackground(c, r);
      DrawButton(c, r, c->size == kControlSizeSmall ? kThemePushButtonSmall : kThemePushButton,
                 kThemeButtonOff, adorn, hl == kControlButtonPart, &c->title, teCenter,
                 kThemeTextColorPushButtonActive, kThemeTextColorPushButtonInactive,
                 kThemeTextColorPushButtonPressed);
      break;
    }
    case Kind::kCheckBox:
    case Kind::kRadioButton: {
      EraseBackground(c, r);
      const bool small = c->size == kControlSizeSmall;
      const ThemeButtonKind kind = c->kind == Kind::kCheckBox
                                       ? (small ? kThemeSmallCheckBox : kThemeCheckBox)
                                       : (small ? kThemeSmallRadioButton : kThemeRadioButton);
      DrawButton(c, r, kind, CheckValue(c->value), kThemeAdornmentNone, hl != 0, &c->title,
                 teFlushLeft, kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
      break;
    }
    case Kind::kBevelButton: {
      const ThemeButtonKind kind = c->variant == 0 ? kThemeSmallBevelButton
                                   : c->variant == 2 ? kThemeLargeBevelButton
                                                     : kThemeMediumBevelButton;
      // A bevel button shows as on only when it toggles or sticks and has a non-zero value.
      const bool on = (c->behavior & (kControlBehaviorToggles | kControlBehaviorSticky)) && c->value;
      DrawButton(c, r, kind, on ? kThemeButtonOn : kThemeButtonOff, kThemeAdornmentNone,
                 hl == kControlButtonPart || hl == kControlMenuPart, &c->title,
                 c->textAlign == kControlBevelButtonAlignTextSysDirection ? teCenter : c->textAlign,
                 kThemeTextColorBevelButtonActive, kThemeTextColorBevelButtonInactive,
                 kThemeTextColorBevelButtonPressed);
      // A menu arrow appears when either a menu or a menu ID is set.
      if (c->menu || c->menuID) {
        const Rect zone = BevelMenuZone(c);
        DrawThemePopupArrow(&zone,
                            c->menuPlacement == kControlBevelButtonMenuOnRight ? kThemeArrowRight
                                                                               : kThemeArrowDown,
                            kThemeArrow5pt, StateOf(c), nullptr, 0);
      }
      break;
    }
    case Kind::kScrollBar: {
      const ThemeTrackDrawInfo info = TrackInfo(c);
      DrawThemeTrack(&info, nullptr, nullptr, 0);
      break;
    }
    case Kind::kSlider: {
      EraseBackground(c, r);
      const ThemeTrackDrawInfo info = TrackInfo(c);
      // Tick marks go down before the track, so the track draws over them.
      if (c->tickMarks) DrawThemeTrackTickMarks(&info, c->tickMarks, nullptr, 0);
      DrawThemeTrack(&info, nullptr, nullptr, 0);
      break;
    }
    case Kind::kProgressBar: {
      EraseBackground(c, r);
      const ThemeTrackDrawInfo info = TrackInfo(c);
      DrawThemeTrack(&info, nullptr, nullptr, 0);
      break;
    }
    case Kind::kTriangle: {
      EraseBackground(c, r);
      const Rect box = MarkBox(c);
      const bool left = c->orientation == kControlDisclosureTrianglePointLeft;
      ThemeButtonValue v = c->value ? kThemeDisclosureDown
                           : left ? kThemeDisclosureLeft : kThemeDisclosureRight;
      DrawButton(c, box, kThemeDisclosureButton, v, kThemeAdornmentNone,
                 hl == kControlTrianglePart, nullptr, 0, 0, 0);
      if (c->drawTitle && !c->title.empty()) {
        Rect text = r;
        // A 4-pixel gap separates the mark box from the title, on whichever side the triangle
        // points away from.
        if (left) text.right = SInt16(box.left - 4);
        else text.left = SInt16(box.right + 4);
        ApplyTextColor(c, kThemeTextColorDialogActive, kThemeTextColorDialogInactive);
        DrawLine(c, c->title, text, left ? teFlushRight : teFlushLeft);
      }
      break;
    }
    case Kind::kLittleArrows: {
      EraseBackground(c, r);
      ThemeButtonDrawInfo info;
      // The pressed-up and pressed-down states apply only when the control is usable; otherwise
      // the plain state is used.
      info.state = !Usable(c) ? StateOf(c)
                   : hl == kControlUpButtonPart ? kThemeStatePressedUp
                   : hl == kControlDownButtonPart ? kThemeStatePressedDown : kThemeStateActive;
      // A job with no text, so EraseProc can still reach the control.
      LabelJob job{c, nullptr, 0, 0, 0, 0};
      DrawThemeButton(&r, kThemeIncDecButton, &info, nullptr, &EraseProc, nullptr, RefCon(&job));
      break;
    }
    case Kind::kChasingArrows:
      EraseBackground(c, r);
      DrawThemeChasingArrows(&r, c->frame, StateOf(c), nullptr, 0);
      break;
    case Kind::kTabs:
      EraseBackground(c, r);
      DrawTabs(c);
      break;
    case Kind::kSeparator:
      DrawThemeSeparator(&r, StateOf(c));
      break;
    case Kind::kGroupBox:
    case Kind::kCheckGroupBox:
    case Kind::kPopupGroupBox:
      DrawGroupBox(c, r);
      break;
    case Kind::kImageWell: {
      DrawThemeGenericWell(&r, StateOf(c), true);
      if (c->content.contentType == kControlContentPictHandle && c->content.u.picture) {
        Rect inner = r;
        InsetRect(&inner, 4, 4);
        DrawPicture(c->content.u.picture, &inner);
      }
      break;
    }
    case Kind::kPopupArrow: {
      EraseBackground(c, r);
      static constexpr ThemeArrowOrientation kDir[] = {kThemeArrowRight, kThemeArrowLeft,
                                                       kThemeArrowUp, kThemeArrowDown};
      // Orientations above 3 all draw as down.
      DrawThemePopupArrow(&r, kDir[std::min<int>(c->orientation, 3)],
                          c->size == kControlPopupArrowSizeSmall ? kThemeArrow5pt : kThemeArrow9pt,
                          StateOf(c), nullptr, 0);
      break;
    }
    case Kind::kPlacard:
      DrawThemePlacard(&r, StateOf(c, hl != 0));
      break;
    case Kind::kClock:
      DrawClock(c, r);
      break;
    case Kind::kUserPane:
      // The user pane draws itself in full; without a draw procedure nothing appears.
      if (c->pane.draw) c->pane.draw(c, kControlEntireControl);
      break;
    case Kind::kEditText:
      DrawEditText(c);
      break;
    case Kind::kStaticText:
      DrawStaticText(c, r);
      break;
    case Kind::kPicture: {
      PicHandle pic = c->picture;
      if (pic) DrawPicture(pic, &r);
      break;
    }
    case Kind::kIcon:
      // Icons come from Icon Services, which draws them itself; without one nothing shows.
      break;
    case Kind::kWindowHeader:
      if (c->procID == kControlWindowListViewHeaderProc) DrawThemeWindowListViewHeader(&r, StateOf(c));
      else DrawThemeWindowHeader(&r, StateOf(c));
      break;
    case Kind::kListBox: {
      DrawThemeListBoxFrame(&r, StateOf(c));
      Rect inside = r;
      // inside is the whole of r, so the erase covers the entire frame bounds.
      EraseBackground(c, inside);
      WindowControls* wc = FindControlsOf(c->window);
      if (wc && wc->focus == c) DrawThemeFocusRect(&r, true);
      break;
    }
    case Kind::kPopupButton:
      DrawPopupButton(c, r);
      break;
    case Kind::kRoundButton: {
      EraseBackground(c, r);
      const ThemeButtonKind kind =
          c->size == kControlSizeLarge ? kThemeLargeRoundButton : kThemeRoundButton;
      const bool pressed = hl == kControlButtonPart;
      DrawButton(c, r, kind, kThemeButtonOff, kThemeAdornmentNone, pressed, nullptr, 0, 0, 0);
      DrawRoundButtonIcon(c, r, kind, pressed);
      break;
    }
    case Kind::kDisclosureButton:
      EraseBackground(c, r);
      DrawButton(c, r, kThemeDisclosureRoundButton,
                 c->value ? kThemeDisclosureDown : kThemeDisclosureRight, kThemeAdornmentNone,
                 hl == kControlButtonPart, nullptr, 0, 0, 0);
      break;
  }
}

// Where a control may paint: its bounds, and for framed text kinds the frame and focus ring
// round them.
Rect PaintArea(ControlRef c) {
  // The default of 4 stands if the metric call does not write it. One pixel more is added, so an
  // outset of 4 grows the bounds by 5 on each side.
  Rect r = c->bounds;
  if (c->kind == Kind::kEditText || c->kind == Kind::kListBox || c->kind == Kind::kClock) {
    SInt32 outset = 4;
    GetThemeMetric(kThemeMetricFocusRectOutset, &outset);
    InsetRect(&r, SInt16(-outset - 1), SInt16(-outset - 1));
  }
  return r;
}

void DrawTree(ControlRef c) {
  // An invisible control skips its whole subtree.
  if (!EffectivelyVisible(c)) return;
  {
    // The inner scope ends before the subcontrols draw. Each subcontrol therefore starts from the
    // restored port, and its clip is cut from the caller's clip, not from its parent's.
    StPortState saved;
    RgnHandle clip = NewRgn();
    Rect area = PaintArea(c);
    RectRgn(clip, &area);
    // The control may paint only where its paint area meets the clip it found.
    SectRgn(clip, saved.clip(), clip);
    SetClip(clip);
    DisposeRgn(clip);
    PenNormal();
    // The look, grey or aqua per the grayscale flag, lasts only for this control's own drawing.
    if (c->grayscale) {
      StThemeLook look(ThemeLook::kGray);
      DrawKind(c);
    } else {
      StThemeLook look(ThemeLook::kAqua);
      DrawKind(c);
    }
  }
  for (ControlRef s : c->subs) DrawTree(s);
}

}  // namespace

void Redraw(ControlRef c) {
  // Returns early for dead or hidden controls and invalid windows; drawing is skipped whenever
  // HoldRedraw answers true.
  if (!IsLive(c) || !EffectivelyVisible(c) || !IsValidWindowPtr(c->window)) return;
  if (HoldRedraw(c)) return;
  Draw1Control(c);
}

}  // namespace toolbox::controls::cm

using namespace toolbox::controls::cm;

// Held drawing is done first. The control and its subtree are then drawn in the window's port with
// origin (0, 0), and the caller's port is restored afterwards.
void Draw1Control(ControlRef c) {
  if (!IsLive(c) || !IsValidWindowPtr(c->window) || !EffectivelyVisible(c)) return;
  DrawHeldControls(c->window);
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(c->window);
  {
    StWindowCoordinates coordinates;
    DrawTree(c);
  }
  SetPort(saved);
}

void DrawControls(WindowRef w) {
  if (!IsValidWindowPtr(w)) return;
  WindowControls* wc = FindControlsOf(w);
  if (!wc) return;
  DrawHeldControls(w);
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(w);
  {
    StWindowCoordinates coordinates;
    if (wc->root) DrawTree(wc->root);
    // Loops over a copy of wc->top, so changes to the list during drawing do not disturb the loop.
    for (ControlRef c : std::vector<ControlRef>(wc->top)) DrawTree(c);
  }
  SetPort(saved);
}

void UpdateControls(WindowRef w, RgnHandle updateRegion) {
  if (!IsValidWindowPtr(w)) return;
  WindowControls* wc = FindControlsOf(w);
  if (!wc) return;
  // With no region, every control in the window is drawn.
  if (!updateRegion) {
    DrawControls(w);
    return;
  }
  DrawHeldControls(w);
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(w);
  // Only the controls that meet the region draw, each as a whole tree.
  auto visit = [&](ControlRef c, auto& self) -> void {
    if (!EffectivelyVisible(c)) return;
    Rect area = c->bounds;
    // The root is never tested or drawn itself; it is only descended into. A control that meets
    // the region draws with its whole subtree, even parts outside the region. One that misses is
    // skipped along with its subcontrols.
    if (c->kind == Kind::kRoot || RectInRgn(&area, updateRegion)) {
      if (c->kind == Kind::kRoot) {
        for (ControlRef s : c->subs) self(s, self);
      } else {
        DrawTree(c);
      }
    }
  };
  {
    StWindowCoordinates coordinates;
    if (wc->root) visit(wc->root, visit);
    for (ControlRef c : std::vector<ControlRef>(wc->top)) visit(c, visit);
  }
  SetPort(saved);
}

// Draws in the caller's current port and coordinates, with no port switch or origin change. A
// hidden control returns noErr without drawing.
OSStatus DrawControlInCurrentPort(ControlRef c) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  DrawHeldControls(c->window);
  DrawTree(c);
  return noErr;
}
