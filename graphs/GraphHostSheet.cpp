/*
 * Finds the sheet a graph pane lies in and reads or writes that sheet's edit fields by pane ID.
 * Each helper returns the frame's dimension or does nothing when there is no sheet, or when the
 * field is missing or is not an edit field.
 */
#include "graphs/GraphHostSheet.h"

#include <cstring>

#include "framework/LEditText.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
#include "graphs/Graph2D.h"

namespace graphs {
namespace {

LEditText* EditField(LView* sheet, PaneIDT fieldID) {
  if (!sheet) return nullptr;
  return dynamic_cast<LEditText*>(sheet->FindPaneByID(fieldID));
}

}  // namespace

LView* FindHostSheet(const LPane& pane) {
  // The nearest enclosing window is the pane's window; only a sheet hosts the pane.
  for (LView* view = pane.GetSuperView(); view; view = view->GetSuperView()) {
    // The first window met decides, so a pane in a non-sheet window gets null even if a sheet
    // encloses that window.
    if (auto* window = dynamic_cast<LWindow*>(view)) {
      return window->IsSheetWindow() ? window : nullptr;
    }
  }
  return nullptr;
}

SInt16 ExportFieldDimension(LView* sheet, PaneIDT fieldID, SInt16 frameDimension) {
  LEditText* field = EditField(sheet, fieldID);
  if (!field) return frameDimension;
  char text[256];
  const SInt32 length = field->GetText(text, 255);
  // The returned length is clamped to 0..255 before the terminator is written, which keeps the
  // terminator inside the 256-byte buffer.
  text[length < 0 ? 0 : (length > 255 ? 255 : length)] = '\0';
  return Graph2D::ExportDimension(text, frameDimension);
}

void ExportSize(LView* sheet, SInt16 frameWidth, SInt16 frameHeight, SInt16& width,
                SInt16& height) {
  width = ExportFieldDimension(sheet, PaneIDT_ExportWidth, frameWidth);
  height = ExportFieldDimension(sheet, PaneIDT_ExportHeight, frameHeight);
}

void SetSheetFieldText(LView* sheet, PaneIDT fieldID, const char* text) {
  if (LEditText* field = EditField(sheet, fieldID)) {
    field->SetText(text, static_cast<SInt32>(std::strlen(text)));
  }
}

void UpdateSheetNow(LView* sheet) {
  if (auto* window = dynamic_cast<LWindow*>(sheet)) window->UpdatePort();
}

}  // namespace graphs
