/*
 * Turns a key press on a sheet into a click of one of its buttons: character codes 13 and 3 choose
 * the default button, 27 the cancel button, and any other key returns at once without effect.
 */
#include "filedialogs/LWindowNavSheetKeys.h"

#include "framework/LControl.h"
#include "framework/UDebugging.h"
#include "toolkit/LWindowSheet.h"

namespace filedialogs {

void SheetKeyPress(LWindowSheet& sheet, const EventRecord& keyEvent, PaneIDT defaultID,
                   PaneIDT cancelID, bool activateAfterDefault, const char* source,
                   long defaultLine, long cancelLine) {
  const UInt8 c = UInt8(keyEvent.message & charCodeMask);
  const bool isDefault = c == 13 || c == 3;
  if (!isDefault && c != 27) return;
  const PaneIDT id = isDefault ? defaultID : cancelID;
  auto* button = dynamic_cast<LControl*>(sheet.FindPaneByID(id));
  // The debug throw reports defaultLine or cancelLine, whichever matches the button that was
  // looked for.
  if (!button)
    UDebugging::DebugThrowAt(err_NilPointer, "HandleKeyPress", source,
                             isDefault ? defaultLine : cancelLine);
  button->SimulateHotSpotClick(1);
  if (isDefault && !activateAfterDefault) return;
  if (LWindow* parent = sheet.GetParent()) parent->Activate();
}

}  // namespace filedialogs
