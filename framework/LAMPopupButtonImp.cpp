/*
 * Reads a popup button's layout data, which ends with a MENU resource ID, then makes the toolbox
 * popup button from that menu. If the layout gives a positive value, that value selects the menu
 * item.
 */
#include "framework/LAMPopupButtonImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMPopupButtonImp::LAMPopupButtonImp(LStream* stream) : LAMControlImp(stream) {}

LAMPopupButtonImp::~LAMPopupButtonImp() = default;

void LAMPopupButtonImp::Init(LControlPane* controlPane, LStream* stream) {
  SInt16 kind = 0;
  ResIDT textTraitsID = 0;
  Str255 title = {0};
  *stream >> kind >> textTraitsID >> title >> mMenuID;
  LAMControlImp::Init(controlPane, kind, title, textTraitsID, 0);
}

ControlRef LAMPopupButtonImp::CreateToolboxControl(WindowRef window, const Rect& bounds,
                                         ConstStringPtr title, SInt32 refCon) {
  ControlRef control = nullptr;
  // The kind's variable-width variant bit is passed as the variable-width flag.
  CreatePopupButtonControl(window, &bounds, title, mMenuID,
                           (mControlKind & kControlPopupVariableWidthVariant) != 0, -1, 0, 0,
                           &control);
  if (!control) return nullptr;
  SetControlReference(control, refCon);
  // The menu sets the range; the layout's value chooses the item.
  if (mControlPane && mControlPane->GetValue() > 0)
    SetControl32BitValue(control, mControlPane->GetValue());
  return control;
}
