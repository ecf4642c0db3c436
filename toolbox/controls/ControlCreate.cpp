// The creation calls of the Appearance controls: each makes a visible, active control of
// its kind in the window, inside the window's root control (made when the window has no
// controls yet).
#include <algorithm>

#include "toolbox/controls/ControlRecord.h"

using namespace toolbox::controls::cm;

namespace {

// Every Create call starts here. It clears *out so a failed call leaves it null, checks bounds and
// the window, then makes the control with the given range and proc ID. The control comes back
// through both out and made, so the caller keeps a local handle for setting kind-specific fields
// before drawing.
OSStatus Make(WindowRef w, const Rect* bounds, ConstStr255Param title, SInt32 value,
              SInt32 minimum, SInt32 maximum, SInt16 procID, ControlRef* out,
              ControlRef* made) {
  // The caller's pointer is cleared before any check, so it is null even when bounds is missing or
  // the window is invalid.
  if (out) *out = nullptr;
  if (!out || !bounds) return paramErr;
  if (!IsValidWindowPtr(w)) return errInvalidWindowRef;
  WindowControls& wc = ControlsOf(w);
  // A root is made only when the window has neither a root nor any top-level control, so a window
  // that already has controls but no root gets none here.
  if (!wc.root && wc.top.empty()) CreateRootControl(w, nullptr);
  ControlRef c = MakeControl(w, *bounds, title, true, value, minimum, maximum, procID);
  *made = c;
  *out = c;
  return noErr;
}

// Each Create call reaches this only after its own fields are set, so the first drawing sees the
// kind-specific state rather than what Make alone left.
void Finish(ControlRef c) { Draw1Control(c); }

}  // namespace

OSStatus CreatePushButtonControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                 ControlRef* out) {
  ControlRef c;
  // Push buttons always start at value 0 in a 0..1 range, whatever the title.
  OSStatus err = Make(w, b, title, 0, 0, 1, kControlPushButtonProc, out, &c);
  if (err) return err;
  Finish(c);
  return noErr;
}

OSStatus CreateCheckBoxControl(WindowRef w, const Rect* b, ConstStr255Param title, SInt32 value,
                               Boolean autoToggle, ControlRef* out) {
  ControlRef c;
  // The range is 0..2, one above the on/off pair, and is shared with radio buttons and check group
  // boxes.
  OSStatus err = Make(w, b, title, value, 0, 2, kControlCheckBoxProc, out, &c);
  if (err) return err;
  c->autoToggle = autoToggle;
  Finish(c);
  return noErr;
}

OSStatus CreateRadioButtonControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                  SInt32 value, Boolean autoToggle, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, title, value, 0, 2, kControlRadioButtonProc, out, &c);
  if (err) return err;
  c->autoToggle = autoToggle;
  Finish(c);
  return noErr;
}

OSStatus CreateBevelButtonControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                  ControlBevelThickness thickness,
                                  ControlBevelButtonBehavior behavior,
                                  const ControlButtonContentInfo* info, SInt16 menuID,
                                  ControlBevelButtonMenuBehavior menuBehavior,
                                  ControlBevelButtonMenuPlacement menuPlacement,
                                  ControlRef* out) {
  ControlRef c;
  // Thickness counts up from the small bevel proc and is capped at 2, so a thickness of 5 gives
  // the small proc plus 2.
  const SInt16 proc = SInt16(kControlBevelButtonSmallBevelProc + std::min<int>(thickness, 2));
  OSStatus err = Make(w, b, title, 0, 0, 1, proc, out, &c);
  if (err) return err;
  c->behavior = behavior;
  c->menuBehavior = menuBehavior;
  c->menuPlacement = menuPlacement;
  c->menuID = menuID;
  // Without info, the content stays as Make left it.
  if (info) c->content = *info;
  // Text alignment always starts centered, since this call takes no alignment argument.
  c->textAlign = kControlBevelButtonAlignTextCenter;
  Finish(c);
  return noErr;
}

OSStatus CreateSliderControl(WindowRef w, const Rect* b, SInt32 value, SInt32 minimum,
                             SInt32 maximum, ControlSliderOrientation orientation,
                             UInt16 numTickMarks, Boolean liveTracking,
                             ControlActionUPP liveTrackingProc, ControlRef* out) {
  ControlRef c;
  SInt16 proc = kControlSliderProc;
  // Each option ORs its own bit into the base slider proc, so live tracking with tick marks sets
  // both flags at once.
  if (liveTracking) proc |= kControlSliderLiveFeedback;
  if (numTickMarks) proc |= kControlSliderHasTickMarks;
  // Only these two orientations add a bit; any other orientation leaves the proc without either
  // direction flag.
  if (orientation == kControlSliderPointsUpOrLeft) proc |= kControlSliderReverseDirection;
  if (orientation == kControlSliderDoesNotPoint) proc |= kControlSliderNonDirectional;
  // Sliders get no title, and their value range is passed through as given.
  OSStatus err = Make(w, b, nullptr, value, minimum, maximum, proc, out, &c);
  if (err) return err;
  c->orientation = orientation;
  c->tickMarks = numTickMarks;
  c->live = liveTracking;
  // The action proc is stored even when liveTracking is false.
  c->action = liveTrackingProc;
  Finish(c);
  return noErr;
}

OSStatus CreateDisclosureTriangleControl(WindowRef w, const Rect* b,
                                         ControlDisclosureTriangleOrientation orientation,
                                         ConstStr255Param title, SInt32 value, Boolean drawTitle,
                                         Boolean autoToggles, ControlRef* out) {
  ControlRef c;
  // Only the left-pointing orientation picks the left-facing proc; every other value falls back to
  // the standard triangle.
  const bool left = orientation == kControlDisclosureTrianglePointLeft;
  OSStatus err = Make(w, b, title, value, 0, 1,
                      left ? kControlTriangleLeftFacingProc : kControlTriangleProc, out, &c);
  if (err) return err;
  c->orientation = orientation;
  c->drawTitle = drawTitle;
  c->autoToggle = autoToggles;
  // lastValue is seeded with the starting value, so it matches the current value from the moment
  // the control exists.
  c->lastValue = c->value;
  Finish(c);
  return noErr;
}

OSStatus CreateProgressBarControl(WindowRef w, const Rect* b, SInt32 value, SInt32 minimum,
                                  SInt32 maximum, Boolean indeterminate, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, value, minimum, maximum, kControlProgressBarProc, out, &c);
  if (err) return err;
  c->indeterminate = indeterminate;
  Finish(c);
  return noErr;
}

OSStatus CreateLittleArrowsControl(WindowRef w, const Rect* b, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, SInt32 increment, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, value, minimum, maximum, kControlLittleArrowsProc, out, &c);
  if (err) return err;
  c->increment = increment;
  Finish(c);
  return noErr;
}

OSStatus CreateChasingArrowsControl(WindowRef w, const Rect* b, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlChasingArrowsProc, out, &c);
  if (err) return err;
  Finish(c);
  return noErr;
}

OSStatus CreateTabsControl(WindowRef w, const Rect* b, ControlTabSize size,
                           ControlTabDirection direction, UInt16 numTabs,
                           const ControlTabEntry* tabArray, ControlRef* out) {
  ControlRef c;
  // The proc ID is the large-tab base, plus 1 for small size, plus 2 per direction step with
  // direction capped at 3. For example, small tabs with direction 2 give base+1+4, which is
  // base+5.
  const SInt16 proc = SInt16(kControlTabLargeProc + (size == kControlTabSizeSmall ? 1 : 0) +
                             2 * std::min<int>(direction, 3));
  // The value starts at 1 when there are tabs and at 0 when there are none, and the maximum equals
  // the tab count.
  OSStatus err = Make(w, b, nullptr, numTabs ? 1 : 0, 0, numTabs, proc, out, &c);
  if (err) return err;
  c->size = size;
  c->orientation = direction;
  // One TabRecord is added per tab. With a null tabArray each record stays default-constructed, so
  // numTabs alone still sets how many tabs exist.
  for (UInt16 i = 0; i < numTabs; ++i) {
    TabRecord t;
    if (tabArray) {
      t.name = FromPascal(tabArray[i].name);
      t.enabled = tabArray[i].enabled;
    }
    c->tabs.push_back(t);
  }
  Finish(c);
  return noErr;
}

OSStatus CreateSeparatorControl(WindowRef w, const Rect* b, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlSeparatorLineProc, out, &c);
  if (err) return err;
  Finish(c);
  return noErr;
}

OSStatus CreateGroupBoxControl(WindowRef w, const Rect* b, ConstStr255Param title,
                               Boolean primary, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, title, 0, 0, 0,
                      primary ? kControlGroupBoxTextTitleProc : kControlGroupBoxSecondaryTextTitleProc,
                      out, &c);
  if (err) return err;
  c->primary = primary;
  Finish(c);
  return noErr;
}

OSStatus CreateCheckGroupBoxControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                    SInt32 value, Boolean primary, Boolean autoToggle,
                                    ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, title, value, 0, 2,
                      primary ? kControlGroupBoxCheckBoxProc : kControlGroupBoxSecondaryCheckBoxProc,
                      out, &c);
  if (err) return err;
  c->primary = primary;
  c->autoToggle = autoToggle;
  Finish(c);
  return noErr;
}

OSStatus CreatePopupGroupBoxControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                    Boolean primary, SInt16 menuID, Boolean variableWidth,
                                    SInt16 titleWidth, SInt16 titleJustification,
                                    Style titleStyle, ControlRef* out) {
  ControlRef c;
  // Value, minimum and maximum are all 1 before the menu is attached, the same as for the plain
  // popup button.
  OSStatus err = Make(w, b, title, 1, 1, 1,
                      primary ? kControlGroupBoxPopupButtonProc
                              : kControlGroupBoxSecondaryPopupButtonProc,
                      out, &c);
  if (err) return err;
  c->primary = primary;
  c->menuID = menuID;
  c->titleWidth = titleWidth;
  c->titleJust = titleJustification;
  c->titleStyle = titleStyle;
  // Here variable width becomes a variant bit on the control, while the popup button folds the
  // same flag into its proc ID.
  if (variableWidth) c->variant |= kControlPopupVariableWidthVariant;
  // This runs only after menuID is stored on the control, since only the control itself is passed
  // in.
  AttachMenuOfID(c);
  Finish(c);
  return noErr;
}

OSStatus CreateImageWellControl(WindowRef w, const Rect* b, const ControlButtonContentInfo* info,
                                ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlImageWellProc, out, &c);
  if (err) return err;
  if (info) c->content = *info;
  Finish(c);
  return noErr;
}

OSStatus CreatePopupArrowControl(WindowRef w, const Rect* b,
                                 ControlPopupArrowOrientation orientation,
                                 ControlPopupArrowSize size, ControlRef* out) {
  ControlRef c;
  // The proc ID counts from the east-facing arrow. Orientation adds 0 to 3 after capping, and
  // small size adds 4, so orientation 2 at small size gives the east proc plus 6.
  const SInt16 proc = SInt16(kControlPopupArrowEastProc + std::min<int>(orientation, 3) +
                             (size == kControlPopupArrowSizeSmall ? 4 : 0));
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, proc, out, &c);
  if (err) return err;
  c->orientation = orientation;
  c->size = size;
  Finish(c);
  return noErr;
}

OSStatus CreatePlacardControl(WindowRef w, const Rect* b, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlPlacardProc, out, &c);
  if (err) return err;
  Finish(c);
  return noErr;
}

OSStatus CreateClockControl(WindowRef w, const Rect* b, ControlClockType type,
                            ControlClockFlags flags, ControlRef* out) {
  ControlRef c;
  // The clock type is capped at 3 and picks one of four procs counted from the time proc, so type
  // 7 gives the time proc plus 3.
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, SInt16(kControlClockTimeProc + std::min<int>(type, 3)),
                      out, &c);
  if (err) return err;
  // Flags are stored as given; the proc ID depends only on the type.
  c->clockFlags = flags;
  Finish(c);
  return noErr;
}

OSStatus CreateUserPaneControl(WindowRef w, const Rect* b, UInt32 features, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlUserPaneProc, out, &c);
  if (err) return err;
  c->features = features;
  Finish(c);
  return noErr;
}

OSStatus CreateEditTextControl(WindowRef w, const Rect* b, ConstStr255Param text,
                               Boolean isPassword, Boolean useInlineInput,
                               const ControlFontStyleRec* style, ControlRef* out) {
  ControlRef c;
  // Password wins over inline input: a password field ignores useInlineInput.
  const SInt16 proc = isPassword ? kControlEditTextPasswordProc
                      : useInlineInput ? kControlEditTextInlineInputProc : kControlEditTextProc;
  // Unlike titled controls, the text goes into the text field after Make rather than being passed
  // as a title.
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, proc, out, &c);
  if (err) return err;
  c->text = FromPascal(text);
  c->password = isPassword;
  // The caret is placed at the end of the initial text, with selection start and end both equal to
  // its length, for example 5 for "hello".
  c->selStart = c->selEnd = SInt16(c->text.size());
  if (style) c->fontStyle = *style;
  Finish(c);
  return noErr;
}

OSStatus CreateStaticTextControl(WindowRef w, const Rect* b, ConstStr255Param text,
                                 const ControlFontStyleRec* style, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0, kControlStaticTextProc, out, &c);
  if (err) return err;
  c->text = FromPascal(text);
  if (style) c->fontStyle = *style;
  Finish(c);
  return noErr;
}

OSStatus CreatePictureControl(WindowRef w, const Rect* b, const ControlButtonContentInfo* content,
                              Boolean dontTrack, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0,
                      dontTrack ? kControlPictureNoTrackProc : kControlPictureProc, out, &c);
  if (err) return err;
  if (content) c->content = *content;
  // The PICT handle is also copied into picture only when the content type says so; other content
  // types leave picture as Make set it.
  if (content && content->contentType == kControlContentPictHandle) c->picture = content->u.picture;
  Finish(c);
  return noErr;
}

OSStatus CreateIconControl(WindowRef w, const Rect* b, const ControlButtonContentInfo* icon,
                           Boolean dontTrack, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0,
                      dontTrack ? kControlIconNoTrackProc : kControlIconProc, out, &c);
  // A null icon leaves the content as Make set it.
  if (err) return err;
  if (icon) c->content = *icon;
  Finish(c);
  return noErr;
}

OSStatus CreateWindowHeaderControl(WindowRef w, const Rect* b, Boolean isListHeader,
                                   ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, 0, 0, 0,
                      isListHeader ? kControlWindowListViewHeaderProc : kControlWindowHeaderProc,
                      out, &c);
  if (err) return err;
  Finish(c);
  return noErr;
}

OSStatus CreateScrollBarControl(WindowRef w, const Rect* b, SInt32 value, SInt32 minimum,
                                SInt32 maximum, SInt32 viewSize, Boolean liveTracking,
                                ControlActionUPP liveTrackingProc, ControlRef* out) {
  ControlRef c;
  OSStatus err = Make(w, b, nullptr, value, minimum, maximum,
                      liveTracking ? kControlScrollBarLiveProc : kControlScrollBarProc, out, &c);
  if (err) return err;
  // A negative view size is stored as 0, so -20 becomes 0 while 40 stays 40.
  c->viewSize = std::max<SInt32>(0, viewSize);
  c->live = liveTracking;
  c->action = liveTrackingProc;
  Finish(c);
  return noErr;
}

OSStatus CreatePopupButtonControl(WindowRef w, const Rect* b, ConstStr255Param title,
                                  SInt16 menuID, Boolean variableWidth, SInt16 titleWidth,
                                  SInt16 titleJustification, Style titleStyle, ControlRef* out) {
  ControlRef c;
  // Variable width is added to the proc ID here, unlike the popup group box, which sets a variant
  // bit.
  OSStatus err = Make(w, b, title, 1, 1, 1,
                      SInt16(kControlPopupButtonProc +
                             (variableWidth ? kControlPopupVariableWidthVariant : 0)),
                      out, &c);
  if (err) return err;
  c->menuID = menuID;
  c->titleWidth = titleWidth;
  c->titleJust = titleJustification;
  c->titleStyle = titleStyle;
  AttachMenuOfID(c);
  Finish(c);
  return noErr;
}

OSStatus CreateRoundButtonControl(WindowRef w, const Rect* b, ControlRoundButtonSize size,
                                  const ControlButtonContentInfo* content, ControlRef* out) {
  ControlRef c;
  // Round buttons reuse the push-button proc and its 0..1 range; only the kind assigned after Make
  // sets them apart.
  OSStatus err = Make(w, b, nullptr, 0, 0, 1, kControlPushButtonProc, out, &c);
  if (err) return err;
  c->kind = Kind::kRoundButton;
  c->size = size;
  if (content) c->content = *content;
  Finish(c);
  return noErr;
}

OSStatus CreateDisclosureButtonControl(WindowRef w, const Rect* b, SInt32 value,
                                       Boolean autoToggles, ControlRef* out) {
  ControlRef c;
  // Disclosure buttons reuse the triangle proc with a 0..1 range and are told apart from triangles
  // only by the kind set below.
  OSStatus err = Make(w, b, nullptr, value, 0, 1, kControlTriangleProc, out, &c);
  if (err) return err;
  c->kind = Kind::kDisclosureButton;
  c->autoToggle = autoToggles;
  Finish(c);
  return noErr;
}
