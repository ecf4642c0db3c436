// The sheet window a graph pane lies in, and the fields of that sheet the pane uses: the
// four range fields it writes and the two export fields that size a dragged-out graph.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/base/MacTypes.h"

class LPane;
class LView;

namespace graphs {

// The window holding the pane when that window is a sheet, else null.
LView* FindHostSheet(const LPane& pane);

// The dimension the sheet's field `fieldID` gives by the export size rule; the frame's
// dimension without a sheet, or when the field is missing or not an edit field.
SInt16 ExportFieldDimension(LView* sheet, PaneIDT fieldID, SInt16 frameDimension);

// Both export dimensions (fields 240 and 241) for a frame of the given size.
void ExportSize(LView* sheet, SInt16 frameWidth, SInt16 frameHeight, SInt16& width,
                SInt16& height);

// Makes `text` the whole text of the sheet's edit field `fieldID`; a missing field is skipped.
void SetSheetFieldText(LView* sheet, PaneIDT fieldID, const char* text);

// Brings the sheet window's drawing up to date at once.
void UpdateSheetNow(LView* sheet);

}  // namespace graphs
