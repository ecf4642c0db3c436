// The edit-text control's text record: a TextEdit record made in the control's window, kept
// in step with the control's text and selection, drawn inside the theme's frame.
#pragma once

#include "toolbox/controls/ControlRecord.h"
#include "toolbox/textedit/TextEdit.h"

namespace toolbox::controls::cm {

// The control's text record, made on first use.
TEHandle EditTE(ControlRef control);
// The control's text and selection into the record, and back.
void SyncToTE(ControlRef control);
void SyncFromTE(ControlRef control);
void DrawEditText(ControlRef control);
ControlPartCode EditTextKey(ControlRef control, SInt16 charCode, EventModifiers modifiers);
void EditTextClick(ControlRef control, Point where, bool extend);
void EditTextIdle(ControlRef control);
void EditTextFocus(ControlRef control, bool focused);
void DisposeEditText(ControlRef control);

}  // namespace toolbox::controls::cm
