/*
 * Implements the group box whose title is a popup menu. Init reads the layout data plus the MENU
 * ID and records from the kind whether the box is primary. CreateToolboxControl makes the toolbox
 * control with that menu and the pane's value. DrawSelf lets the control draw only inside its
 * title rectangle, widened by 3 pixels on each side. It then clips that area away and draws the
 * border itself, from the title's height down, in colour set D on a textured window.
 */
#include "framework/LAMPopupGroupBoxImp.h"

#include "framework/LAMCheckBoxGroupBoxImp.h"
#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StClipRgnState.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UAppearance.h"
#include "framework/UTexturedLook.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

LAMPopupGroupBoxImp::LAMPopupGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

LAMPopupGroupBoxImp::~LAMPopupGroupBoxImp() = default;

void LAMPopupGroupBoxImp::Init(LControlPane* controlPane, LStream* stream) {
  SInt16 kind = 0;
  ResIDT textTraitsID = 0;
  Str255 title = {0};
  *stream >> kind >> textTraitsID >> title >> mMenuID;
  // Only kind kControlGroupBoxPopupButtonProc gives a primary box; any other kind read from the
  // stream gives a secondary one.
  mPrimary = kind == kControlGroupBoxPopupButtonProc;
  LAMControlImp::Init(controlPane, kind, title, textTraitsID, 0);
}

ControlRef LAMPopupGroupBoxImp::CreateToolboxControl(WindowRef window, const Rect& bounds,
                                         ConstStringPtr title, SInt32 refCon) {
  ControlRef control = nullptr;
  CreatePopupGroupBoxControl(window, &bounds, title, mPrimary, mMenuID, true, -1, 0,
                             0, &control);
  if (!control) return nullptr;
  SetControlReference(control, refCon);
  // The menu sets the range; the layout's value chooses the item.
  if (mControlPane && mControlPane->GetValue() > 0)
    SetControl32BitValue(control, mControlPane->GetValue());
  return control;
}

void LAMPopupGroupBoxImp::DrawSelf() {
  StColorPenState colourState;
  if (!mControlPane || !mMacControlH) return;
  // The popup's area, widened by 3 pixels on each side; the border drawn below is clipped out of
  // it.
  Rect popup = framework::GroupBoxTitleRect(mControlPane, mMacControlH);
  popup.left = SInt16(popup.left - 3);
  popup.right = SInt16(popup.right + 3);
  // The control draws its popup; its border is the imp's, drawn below.
  Rect title;
  // The control draws only inside its title rectangle, widened in the same way. If that rectangle
  // can't be read, the control draws whole.
  if (GetControlData(mMacControlH, kControlEntireControl, kControlGroupBoxTitleRectTag,
                     sizeof title, &title, nullptr) == noErr) {
    title.left = SInt16(title.left - 3);
    title.right = SInt16(title.right + 3);
    DrawToolboxControl(&title);
  } else {
    DrawToolboxControl(nullptr);
  }
  // The pane is focused again, so the clip and border below work in its local coordinates.
  mControlPane->FocusDraw();
  StClipRgnState clip;
  // Keeps the border's lines off the popup.
  clip.ClipToDifference(popup);
  SInt16 bestWidth = 0, bestHeight = 0, baseline = 0;
  CalcBestControlRect(bestWidth, bestHeight, baseline);
  Rect border;
  mControlPane->CalcLocalFrameRect(border);
  // The border starts the best height plus the baseline offset below the pane's top: a best height
  // of 20 with an offset of 2 puts it 22 pixels down.
  border.top = SInt16(border.top + (bestHeight + baseline));
  const Boolean active = mControlPane->IsActive() && mControlPane->IsEnabled();
  if (framework::textured::IsOnTexturedWindow(mControlPane)) {
    framework::textured::SetColourSet(framework::textured::kSetD);
    // On a texture the border is always drawn as a primary one.
    UAppearance::DrawThemeGroupBorder(border, active, true);
  } else {
    UAppearance::DrawThemeGroupBorder(border, active, mPrimary);
  }
}
