/*
 * Implements a group box with a text title. Init and SetDescriptor note whether the title is
 * empty, and DrawSelf chooses from that and the window's texture. With an empty title it draws
 * only the theme border over the whole frame. With a title and no texture, the base class draws
 * the toolbox control. With a title on a texture, it draws the title text in the pane's traits and
 * the border one line below it. SetDescriptor changes the title with the control hidden, then
 * invalidates only the band down to the lower of the old and new titles.
 */
#include "framework/LAMTextGroupBoxImp.h"

#include <algorithm>

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UAppearance.h"
#include "framework/UTextDrawing.h"
#include "framework/UTextTraits.h"
#include "framework/UTexturedLook.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDText.h"

LAMTextGroupBoxImp::LAMTextGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

LAMTextGroupBoxImp::~LAMTextGroupBoxImp() = default;

void LAMTextGroupBoxImp::Init(LControlPane* controlPane, SInt16 controlKind,
                              ConstStringPtr title, ResIDT textTraitsID, SInt32 refCon) {
  // Only kControlGroupBoxTextTitleProc makes a primary box.
  mPrimary = controlKind == kControlGroupBoxTextTitleProc;
  // A null title counts as empty, the same as one of length 0.
  mEmptyTitle = !title || title[0] == 0;
  LAMControlImp::Init(controlPane, controlKind, title, textTraitsID, refCon);
}

void LAMTextGroupBoxImp::SetDescriptor(ConstStringPtr descriptor) {
  mEmptyTitle = !descriptor || descriptor[0] == 0;
  LControlImp::SetDescriptor(descriptor);
  if (!mMacControlH || !mControlPane) return;
  mControlPane->FocusDraw();
  // Only the band of the old and the new title needs drawing again.
  Rect oldTitle{0, 0, 0, 0};
  // If the old title rectangle can't be read, it counts as empty, and the band's bottom comes from
  // the new title alone.
  if (GetControlData(mMacControlH, kControlEntireControl, kControlGroupBoxTitleRectTag,
                     sizeof oldTitle, &oldTitle, nullptr) != noErr)
    oldTitle = Rect{0, 0, 0, 0};
  const Boolean visible = IsControlVisible(mMacControlH);
  // The title changes while the control is hidden, so the toolbox doesn't draw it. The control's
  // earlier visibility is then restored without drawing.
  SetControlVisibility(mMacControlH, false, false);
  SetControlTitle(mMacControlH, mTitle);
  SetControlVisibility(mMacControlH, visible, false);
  Rect newTitle;
  if (GetControlData(mMacControlH, kControlEntireControl, kControlGroupBoxTitleRectTag,
                     sizeof newTitle, &newTitle, nullptr) == noErr) {
    Rect band;
    GetControlBounds(mMacControlH, &band);
    // The band runs from the control's top down to the lower title bottom. With an old bottom of
    // 18 and a new one of 16, it reaches 18, so the old title's pixels are covered too.
    band.bottom = std::max(oldTitle.bottom, newTitle.bottom);
    mControlPane->InvalPortRect(&band);
  } else {
    // If the new title rectangle can't be read, the whole pane is refreshed instead.
    mControlPane->Refresh();
  }
}

void LAMTextGroupBoxImp::DrawSelf() {
  StColorPenState colourState;
  if (!mControlPane) return;
  const Boolean textured = IsOnTexturedWindow();
  const Boolean active = mControlPane->IsActive() && mControlPane->IsEnabled();
  Rect frame;
  mControlPane->CalcLocalFrameRect(frame);
  if (mEmptyTitle) {
    // No title: the bare border, without the Toolbox control.
    if (textured) {
      framework::textured::SetColourSet(framework::textured::kSetB);
      UAppearance::DrawThemeGroupBorder(frame, active, true);
    } else {
      UAppearance::DrawThemeGroupBorder(frame, active, mPrimary);
    }
    return;
  }
  if (!textured) {
    LAMControlImp::DrawSelf();
    return;
  }
  // On the texture the title is drawn straight onto it and the border below the title.
  framework::textured::SetColourSet(framework::textured::kSetB);
  const SInt16 just = UTextTraits::SetPortTextTraits(mTextTraitsID);
  FontInfo info{};
  GetFontInfo(&info);
  // The title's line height: an ascent of 10, descent of 3 and leading of 2 give 15, so the border
  // starts 15 pixels below the frame's top.
  const SInt16 lineHeight = SInt16(info.ascent + info.descent + info.leading);
  RGBColor color;
  GetForeColor(&color);
  mControlPane->ApplyForeAndBackColors();
  // The text keeps the traits' colour read above, dimmed when the box is inactive or disabled.
  if (!active) framework::textured::DimTextOnTexture(color);
  RGBForeColor(&color);
  Rect titleBox = frame;
  // The title is drawn 5 pixels in from the frame's left edge.
  titleBox.left = SInt16(titleBox.left + 5);
  UTextDrawing::DrawWithJustification(mTitle + 1, mTitle[0], titleBox, just);
  Rect border = frame;
  border.top = SInt16(border.top + lineHeight);
  // On a texture the border is always drawn as a primary one, whatever the kind.
  UAppearance::DrawThemeGroupBorder(border, active, true);
}
