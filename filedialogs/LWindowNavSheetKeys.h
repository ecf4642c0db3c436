// The keys of the file dialogs' sheets: Return and Enter click the default button, Escape
// clicks the cancel button and then activates the parent window (after the default button
// too when `activateAfterDefault`). A missing button stops the
// key with 'nilP', reported as from `source`.
#pragma once

#include "toolbox/events/Events.h"
#include "framework/FrameworkTypes.h"

class LWindowSheet;

namespace filedialogs {

void SheetKeyPress(LWindowSheet& sheet, const EventRecord& keyEvent, PaneIDT defaultID,
                   PaneIDT cancelID, bool activateAfterDefault, const char* source,
                   long defaultLine = 0, long cancelLine = 0);

}  // namespace filedialogs
