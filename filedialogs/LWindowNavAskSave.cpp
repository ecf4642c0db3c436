/*
 * Builds the save-before-closing sheet, links its controls to itself once it is made, and turns
 * each answer into work on the parent window's document. Don't save closes the document. Save sets
 * its close-after-save flag, then either saves in place and closes it or, for a document without a
 * file, asks for a file, which leaves the close to the save sheet that follows.
 */
#include "filedialogs/LWindowNavAskSave.h"

#include "filedialogs/LWindowNavSheetKeys.h"
#include "framework/LSingleDoc.h"
#include "framework/UDebugging.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"

LWindowNavAskSave::LWindowNavAskSave(LStream* stream) : LWindowSheet(stream) {}

void LWindowNavAskSave::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<LWindowNavAskSave>(id); }

void LWindowNavAskSave::FinishCreateSelf() {
  LWindowSheet::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, RidL_NavAskSave);
}

void LWindowNavAskSave::ListenToMessage(MessageT message, void* param) {
  LDocument* document = LSingleDoc::FindLWindowDocument(GetParent());
  if (!document)
    UDebugging::DebugThrowAt(err_NilPointer, "ListenToMessage", "LWindowNavAskSave", __LINE__);
  switch (message) {
    case 1:  // Don't save
      Hide();
      document->CloseDocument();
      break;
    case 2:  // Cancel
      Hide();
      break;
    case 3:  // Save
      Hide();
      // Set on both paths, so whichever save finishes knows to close the document afterwards; the
      // save sheet's SaveDone reads it.
      document->mCloseAfterSave = true;
      if (document->HasFile()) {
        // Recorded before the document can go: closing deletes it. A save that fails
        // throws past the close, so the document stays open with its changes.
        document->mSavedInPlace = true;
        document->SaveInPlace();
        document->CloseDocument();
      } else {
        document->mSavedInPlace = false;
        FSSpec cleared{};
        document->AskForFile(cleared, false);
      }
      break;
    default:
      break;
  }
}

Boolean LWindowNavAskSave::HandleKeyPress(const EventRecord& keyEvent) {
  filedialogs::SheetKeyPress(*this, keyEvent, /*defaultID=*/3, /*cancelID=*/2, false,
                             "LWindowNavAskSave");
  return true;
}
