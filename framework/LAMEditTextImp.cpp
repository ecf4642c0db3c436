/*
 * The Appearance edit field's implementation: its text lives in the toolbox edit-text control and
 * that control's TextEdit record, read and written through the control's data tags. Keys go to
 * HandleControlKey and the focus to SetKeyboardFocus, each under a StControlFocus on the pane.
 * Edit commands reach the TextEdit record through GetTextEditHandle, with cut, paste and clear
 * posted to the commander as actions. DrawSelf draws only the field's surroundings: it clears the
 * outer band under Aqua, then draws the theme frame and focus ring in an order that depends on
 * whether the pane is the target.
 */
#include "framework/LAMEditTextImp.h"

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LTEClearAction.h"
#include "framework/LTECutAction.h"
#include "framework/LTEPasteAction.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UEnvironment.h"
#include "framework/UTexturedLook.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/StRegion.h"

LAMEditTextImp::LAMEditTextImp(LStream* stream) : LAMControlImp(stream) {}

LAMEditTextImp::~LAMEditTextImp() = default;

void LAMEditTextImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  // A kind of 0 from the layout means the plain edit-text definition. It has to be set before the
  // base class makes the control.
  if (mControlKind == 0) mControlKind = kControlEditTextProc;
  LAMControlImp::MakeMacControl(title, refCon);
  // The title becomes the field's text through the edit-text tag: title[0] bytes starting at title
  // + 1. This happens only when a control was made.
  if (mMacControlH && title)
    SetControlData(mMacControlH, kControlEntireControl, kControlEditTextTextTag, title[0],
                   title + 1);
}

StringPtr LAMEditTextImp::GetDescriptor(Str255 outDescriptor) const {
  // Without a control, the base class's own copy of the title answers.
  if (!mMacControlH) return LControlImp::GetDescriptor(outDescriptor);
  unsigned char text[256];
  Size actual = 0;
  // At most 255 bytes are asked for, into a 256-byte buffer; any error gives an empty descriptor.
  if (GetControlData(mMacControlH, kControlEntireControl, kControlEditTextTextTag, 255, text,
                     &actual) != noErr)
    actual = 0;
  if (actual > 255) actual = 255;  // a descriptor holds the first 255 characters
  outDescriptor[0] = static_cast<unsigned char>(actual);
  // The result is a Pascal string: for 5 characters, outDescriptor[0] is 5 and bytes 1 to 5 hold
  // the text.
  for (Size i = 0; i < actual; ++i) outDescriptor[i + 1] = text[i];
  return outDescriptor;
}

void LAMEditTextImp::SetDescriptor(ConstStringPtr descriptor) {
  // The base class updates mTitle first, and the control is then given mTitle, so both hold the
  // same text.
  LControlImp::SetDescriptor(descriptor);
  if (!mMacControlH) return;
  // The pane is focused while the control takes its new text. The Refresh below then has the pane
  // drawn at its next update.
  StControlFocus focus(mControlPane);
  SetControlData(mMacControlH, kControlEntireControl, kControlEditTextTextTag, mTitle[0],
                 mTitle + 1);
  if (mControlPane) mControlPane->Refresh();
}

Boolean LAMEditTextImp::HandleKeyPress(const EventRecord& keyEvent) {
  if (!mMacControlH) return false;
  StControlFocus focus(mControlPane);
  // The character is the low byte of the event message and the key code the byte above it: a
  // message of 0x00000C61 gives char 0x61 and key code 0x0C.
  const SInt16 charCode = static_cast<SInt16>(keyEvent.message & charCodeMask);
  const SInt16 keyCode = static_cast<SInt16>((keyEvent.message & keyCodeMask) >> 8);
  HandleControlKey(mMacControlH, keyCode, charCode, keyEvent.modifiers);
  // Whenever a control exists, every key counts as handled by the field.
  return true;
}

void LAMEditTextImp::FocusImp() {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  // The keyboard focus of the control's owning window goes to the edit-text part of this control.
  SetKeyboardFocus(GetControlOwner(mMacControlH), mMacControlH, kControlEditTextPart);
}

TEHandle LAMEditTextImp::GetTextEditHandle() const {
  TEHandle te = nullptr;
  // The handle comes from the control's data. With no control, or on an error, the result is
  // nullptr, so callers need only test the handle.
  if (!mMacControlH ||
      GetControlData(mMacControlH, kControlEntireControl, kControlEditTextTEHandleTag, sizeof te,
                     &te, nullptr) != noErr)
    return nullptr;
  return te;
}

Boolean LAMEditTextImp::ObeyEditCommand(CommandT command, LCommander* commander) {
  TEHandle te = GetTextEditHandle();
  if (!te) return false;
  StControlFocus focus(mControlPane);
  // Copy goes straight to the scrap. Cut, paste and clear are posted to the commander as actions;
  // without a commander they do nothing but still return true.
  switch (command) {
    case cmd_Cut:
      if (commander) commander->PostAction(new LTECutAction(te, commander, mControlPane));
      return true;
    case cmd_Copy:
      TECopy(te);
      TEToScrap();
      return true;
    case cmd_Paste:
      if (commander) commander->PostAction(new LTEPasteAction(te, commander, mControlPane));
      return true;
    case cmd_Clear:
      if (commander) commander->PostAction(new LTEClearAction(te, commander, mControlPane));
      return true;
    default:
      return false;
  }
}

void LAMEditTextImp::SelectAll() {
  TEHandle te = GetTextEditHandle();
  if (!te) return;
  StControlFocus focus(mControlPane);
  // 0 to 32767 selects the whole text, because TextEdit pins the end to the text's length.
  TESetSelect(0, 32767, te);
}

void LAMEditTextImp::DrawSelf() {
  // Restores the pen and colours on every return, so the colour sets chosen below stay inside this
  // call.
  StColorPenState colourState;
  if (!mControlPane) return;
  Rect frame;
  mControlPane->CalcLocalFrameRect(frame);
  const bool textured = IsOnTexturedWindow();
  // The Aqua frame and ring are smaller than the pane: what they leave of the outer 4 pixels
  // is cleared first.
  if (UEnvironment::HasFeature(env_HasAquaMenuLayout)) {
    // Inner is the frame inset by 4 on every side. For a 22 by 100 frame at the origin, inner runs
    // from (4,4) to (18,96), and the ring is the 4-pixel band between the two.
    Rect inner = frame;
    InsetRect(&inner, 4, 4);
    StRegion ring(frame);
    StRegion hole(inner);
    ring -= hole;
    // On a textured window the band is erased in set B; otherwise it takes the port's current
    // background.
    if (textured) framework::textured::SetColourSet(framework::textured::kSetB);
    EraseRgn(ring);
  }
  mControlPane->ApplyForeAndBackColors();
  PenNormal();
  // The field's frame and ring are drawn 3 pixels inside the pane's frame.
  InsetRect(&frame, 3, 3);
  // The state is inactive when the pane is either inactive or disabled.
  const ThemeDrawState state = mControlPane->IsActive() && mControlPane->IsEnabled()
                                   ? kThemeStateActive
                                   : kThemeStateInactive;
  auto* commander = dynamic_cast<LCommander*>(mControlPane);
  // As target, the ring is drawn over the finished frame. Otherwise the ring is erased first and
  // the frame drawn last, over whatever the erase touched.
  if (commander && commander->IsTarget()) {
    DrawThemeEditTextFrame(&frame, state);
    DrawFocusBorder(frame, true);
  } else {
    DrawFocusBorder(frame, false);
    DrawThemeEditTextFrame(&frame, state);
  }
}

void LAMEditTextImp::DrawFocusBorder(const Rect& rect, Boolean hasFocus) {
  // On a texture the ring is drawn in colour set C.
  if (IsOnTexturedWindow()) framework::textured::SetColourSet(framework::textured::kSetC);
  // With Appearance 1.0.1 the ring is drawn as a region made from the rect; otherwise
  // DrawThemeFocusRect is used.
  if (UEnvironment::HasFeature(env_HasAppearance101)) {
    StRegion region(rect);
    DrawThemeFocusRegion(region, hasFocus);
  } else {
    DrawThemeFocusRect(&rect, hasFocus);
  }
}
