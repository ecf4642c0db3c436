/*
 * Keeps the static text's descriptor in the toolbox control's text tag, read and written in
 * Pascal-string form. DrawSelf has two paths. On a textured window it draws the descriptor itself,
 * with the pane's text traits and colours, dimmed when inactive. Otherwise it may give the control
 * a coloured text style and lets the base class draw the control.
 */
#include "framework/LAMStaticTextImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UTextDrawing.h"
#include "framework/UTextTraits.h"
#include "framework/UTexturedLook.h"
#include "toolbox/quickdraw/QDPen.h"

LAMStaticTextImp::LAMStaticTextImp(LStream* stream) : LAMControlImp(stream) {}

LAMStaticTextImp::~LAMStaticTextImp() = default;

void LAMStaticTextImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  // A null title leaves the control with empty text.
  if (mMacControlH) SetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag,
                                   title ? title[0] : 0, title ? title + 1 : nullptr);
}

StringPtr LAMStaticTextImp::GetDescriptor(Str255 outDescriptor) const {
  // Reads like the edit field: at most 255 bytes, and an error gives an empty descriptor.
  if (!mMacControlH) return LControlImp::GetDescriptor(outDescriptor);
  Size actual = 0;
  unsigned char text[256];
  if (GetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag, 255, text,
                     &actual) != noErr)
    actual = 0;
  if (actual > 255) actual = 255;
  outDescriptor[0] = static_cast<unsigned char>(actual);
  for (Size i = 0; i < actual; ++i) outDescriptor[i + 1] = text[i];
  return outDescriptor;
}

void LAMStaticTextImp::SetDescriptor(ConstStringPtr descriptor) {
  LControlImp::SetDescriptor(descriptor);
  if (!mMacControlH) return;
  // The toolbox would draw the new text at once in its own look (on a textured window, over
  // a striped band); the pane draws it at its next update instead.
  const bool visible = IsControlVisible(mMacControlH);
  // The control is hidden without drawing while its text changes.
  if (visible) SetControlVisibility(mMacControlH, false, false);
  SetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag, mTitle[0],
                 mTitle + 1);
  // The control is shown again, still without drawing, and only if it was visible before.
  if (visible) SetControlVisibility(mMacControlH, true, false);
  if (mControlPane) mControlPane->Refresh();
}

void LAMStaticTextImp::DrawSelf() {
  StColorPenState colourState;
  if (!mControlPane) return;
  const Boolean active = mControlPane->IsActive() && mControlPane->IsEnabled();
  if (IsOnTexturedWindow()) {
    Rect frame;
    mControlPane->CalcLocalFrameRect(frame);
    Str255 text;
    GetDescriptor(text);
    // Sets the port's font, style and colour from the traits and returns their justification,
    // which is used when drawing below.
    const SInt16 just = UTextTraits::SetPortTextTraits(mTextTraitsID);
    RGBColor color;
    // The colour is read after the traits set it and before the pane's colours replace it. The
    // pane then gives the background, while the text keeps the traits' colour, dimmed when
    // inactive.
    GetForeColor(&color);
    mControlPane->ApplyForeAndBackColors();
    if (!active) framework::textured::DimTextOnTexture(color);
    RGBForeColor(&color);
    UTextDrawing::DrawWithJustification(text + 1, text[0], frame, just);
    return;
  }
  // A coloured text style: the control draws in it (the toolbox lightens it when inactive).
  TextTraitsRecord traits;
  // The style goes to the control only when the traits load and their colour is not black.
  // Otherwise the control keeps the style it had.
  if (mMacControlH && UTextTraits::LoadTextTraits(mTextTraitsID, traits) &&
      !(traits.color == RGBColor{0, 0, 0})) {
    ControlFontStyleRec style;
    style.flags = kControlUseFontMask | kControlUseSizeMask | kControlUseFaceMask |
                  kControlUseModeMask | kControlUseJustMask | kControlUseForeColorMask;
    style.font = UTextTraits::FontNumberOf(traits);
    style.size = traits.size;
    style.style = traits.style;
    style.mode = traits.mode;
    style.just = traits.justification;
    style.foreColor = traits.color;
    SetControlFontStyle(mMacControlH, &style);
  }
  // The untextured case draws the toolbox control through the base class.
  LAMControlImp::DrawSelf();
}
