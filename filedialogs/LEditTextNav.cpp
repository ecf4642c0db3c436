/*
 * A one-line file-name field that re-decides, after every key, whether the dialog's default button
 * may be used. It finds button 12 and the browser pane in its window and treats the browser's
 * current target item as the shown folder's FSSpec record. The button is enabled only when that
 * folder passes the lock and write-rights check and the field holds text.
 */
#include "filedialogs/LEditTextNav.h"

#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/NavPathPopup.h"
#include "framework/LPushButton.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/files/FileHelpers.h"

LEditTextNav::LEditTextNav(LStream* stream, ClassIDT impID) : LEditText(stream, impID) {}

LEditTextNav::~LEditTextNav() = default;

void LEditTextNav::RegisterClass(ClassIDT id) {
  URegistrar::RegisterCreator(
      id,
      [id](LStream* stream, ClassIDT) {
        return SStreamObject::Of(new LEditTextNav(stream, imp_ID), id);
      },
      imp_ID);
}

// Each step fails closed. If the FSRef cannot be made, or the lock or access rights cannot be
// read, the answer is false.
Boolean LEditTextNav::FolderIsWritable(const FSSpec& folder) {
  FSRef ref;
  if (FSpMakeFSRef(&folder, &ref) != noErr) return false;
  if (FSCheckLock(&ref) != noErr) return false;  // the item or its volume is locked
  SInt32 owner = 0, group = 0, rights = 0;
  if (FSGetDirAccess(&ref, &owner, &group, &rights) != noErr) return false;
  // Only the user's own write bit counts; group and owner IDs are read but not used.
  return (rights & kUserWriteAccess) != 0;
}

Boolean LEditTextNav::HandleKeyPress(const EventRecord& keyEvent) {
  const Boolean handled = LEditText::HandleKeyPress(keyEvent);
  auto* button = dynamic_cast<LPushButton*>(filedialogs::FindWindowPane(this, kDefaultButtonID));
  auto* browser = dynamic_cast<LDataNAVBrowser*>(
      filedialogs::FindWindowPane(this, LDataNAVBrowser::kPaneID));
  if (!button || !browser)
    UDebugging::DebugThrowAt(err_NilPointer, "HandleKeyPress", "LEditTextNav", __LINE__);
  // With no control or no target, the folder stays null, so the button is disabled.
  DataBrowserItemID target = kDataBrowserNoItem;
  ControlRef control = browser->GetMacControl();
  if (control) GetDataBrowserTarget(control, &target);
  // The browser's item IDs are pointers to heap FSSpec records, so the target ID is read as one.
  const FSSpec* folder = reinterpret_cast<const FSSpec*>(target);
  const bool writable = folder && FolderIsWritable(*folder);
  button->SetEnabled(writable && GetTextLength() > 0);
  return handled;
}
