/*
 * Builds the revert sheet from its stream and, once it is made, links its controls to itself
 * through RidL_NavAskRevert. Both Cancel and Revert hide the sheet, and Revert then has the parent
 * window's document go back to its saved file. Keys go to the shared sheet key handler.
 */
#include "filedialogs/LWindowNavAskRevert.h"

#include "filedialogs/LWindowNavSheetKeys.h"
#include "framework/LSingleDoc.h"
#include "framework/UDebugging.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"

LWindowNavAskRevert::LWindowNavAskRevert(LStream* stream) : LWindowSheet(stream) {}

void LWindowNavAskRevert::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LWindowNavAskRevert>(id);
}

void LWindowNavAskRevert::FinishCreateSelf() {
  LWindowSheet::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, RidL_NavAskRevert);
}

void LWindowNavAskRevert::ListenToMessage(MessageT message, void* param) {
  // Looked up on every message before the switch, so even a message the switch ignores throws when
  // the parent window has no document.
  LDocument* document = LSingleDoc::FindLWindowDocument(GetParent());
  if (!document)
    UDebugging::DebugThrowAt(err_NilPointer, "ListenToMessage", "LWindowNavAskRevert", __LINE__);
  switch (message) {
    case 1:  // Cancel
      Hide();
      break;
    case 2:  // Revert
      Hide();
      document->RevertToSaved();
      break;
    default:
      break;
  }
}

Boolean LWindowNavAskRevert::HandleKeyPress(const EventRecord& keyEvent) {
  filedialogs::SheetKeyPress(*this, keyEvent, /*defaultID=*/2, /*cancelID=*/1, false,
                             "LWindowNavAskRevert");
  return true;
}
