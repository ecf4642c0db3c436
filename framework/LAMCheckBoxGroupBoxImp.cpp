/*
 * Implements the group box titled by a check box. Init records whether the kind is the primary
 * variant before the base Init runs. DrawSelf has the toolbox draw the control clipped to its
 * title area, widened by a pixel on each side. It then clips that area out and draws the border
 * itself. On a textured window the border goes over a copy of the texture; otherwise it goes over
 * the erased background. GroupBoxTitleRect turns the control's title rect from port into local
 * coordinates.
 */
#include "framework/LAMCheckBoxGroupBoxImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/LView.h"
#include "framework/StClipRgnState.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UAppearance.h"
#include "framework/UTexturedLook.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

LAMCheckBoxGroupBoxImp::LAMCheckBoxGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

LAMCheckBoxGroupBoxImp::~LAMCheckBoxGroupBoxImp() = default;

void LAMCheckBoxGroupBoxImp::Init(LControlPane* controlPane, SInt16 controlKind,
                                  ConstStringPtr title, ResIDT textTraitsID, SInt32 refCon) {
  // Only kind kControlGroupBoxCheckBoxProc counts as primary; any other kind draws a secondary
  // border off textured windows.
  mPrimary = controlKind == kControlGroupBoxCheckBoxProc;
  LAMControlImp::Init(controlPane, controlKind, title, textTraitsID, refCon);
}

// The title part of a group box control (its check box or popup), in the pane's local
// coordinates; empty without a control.
Rect framework::GroupBoxTitleRect(LControlPane* pane, ControlRef control) {
  Rect title{0, 0, 0, 0};
  // A missing pane or control, or failed data, gives an empty rect.
  if (!pane || !control ||
      GetControlData(control, kControlEntireControl, kControlGroupBoxTitleRectTag, sizeof title,
                     &title, nullptr) != noErr)
    return Rect{0, 0, 0, 0};
  // Point is {v, h}; the corners are converted separately and rebuilt as top, left, bottom, right.
  Point topLeft{title.top, title.left}, bottomRight{title.bottom, title.right};
  pane->PortToLocalPoint(topLeft);
  pane->PortToLocalPoint(bottomRight);
  return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void LAMCheckBoxGroupBoxImp::DrawSelf() {
  StColorPenState colourState;
  if (!mControlPane) return;
  // The control draws its check box; its border is the imp's, drawn below.
  Rect title;
  if (mMacControlH &&
      GetControlData(mMacControlH, kControlEntireControl, kControlGroupBoxTitleRectTag,
                     sizeof title, &title, nullptr) == noErr) {
    // For example, a title spanning 10 to 60 is drawn within 9 to 61.
    title.left = SInt16(title.left - 1);
    title.right = SInt16(title.right + 1);
    DrawToolboxControl(&title);
  } else {
    // Without a title rect the whole control is drawn.
    DrawToolboxControl(nullptr);
  }
  mControlPane->FocusDraw();
  // The check box stays as the control drew it.
  Rect checkBox = framework::GroupBoxTitleRect(mControlPane, mMacControlH);
  checkBox.left = SInt16(checkBox.left - 1);
  checkBox.right = SInt16(checkBox.right + 1);
  StClipRgnState clip;
  // Excluding the same widened area keeps the border from overpainting the check box.
  clip.ClipToDifference(checkBox);
  SInt16 bestWidth = 0, bestHeight = 0, baseline = 0;
  CalcBestControlRect(bestWidth, bestHeight, baseline);
  Rect border;
  mControlPane->CalcLocalFrameRect(border);
  // For example, best height 16 and baseline 0 put the border's top 15 pixels below the frame's
  // top.
  border.top = SInt16(border.top + (bestHeight - 1 + baseline));
  const Boolean active = mControlPane->IsActive() && mControlPane->IsEnabled();
  if (framework::textured::IsOnTexturedWindow(mControlPane)) {
    // The texture of the buffer's own top-left corner, whatever the box's place.
    framework::textured::PrepareCopy();
    // The source rect has the border's size, anchored at 0,0.
    const Rect source{0, 0, SInt16(border.bottom - border.top), SInt16(border.right - border.left)};
    framework::textured::CopyFromBackground(mControlPane, source, border);
    framework::textured::SetColourSet(framework::textured::kSetB);
    // On textured windows the border is always drawn primary, whatever mPrimary holds.
    UAppearance::DrawThemeGroupBorder(border, active, true);
  } else {
    // The border is erased in the superview's colours first.
    if (LView* super = mControlPane->GetSuperView()) super->ApplyForeAndBackColors();
    EraseRect(&border);
    UAppearance::DrawThemeGroupBorder(border, active, mPrimary);
  }
}
