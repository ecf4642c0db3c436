// Drawing of TextEdit records into their port: text, selection highlight and caret.
#pragma once

#include "toolbox/textedit/TextEdit.h"

namespace toolbox::textedit {

// Draws the part of the view inside `area` (local coordinates) into the record's port
// with its origin and clip as they stand: background, highlight, text, then the caret when
// it is on. Nothing happens without a port.
void DrawArea(TEHandle te, const Rect& area);
void DrawView(TEHandle te);
// Inverts the caret of the record where it was last drawn and flips caretState.
void ToggleCaret(TEHandle te);
// The caret's rectangle at the selection's active end (local coordinates).
Rect CaretRect(const TERec& r, SInt32 offset);

}  // namespace toolbox::textedit
