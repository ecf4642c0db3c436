/*
 * Handles the save sheet's hide-extension box and new-folder button through the messages passed to
 * ListenToMessage. Hiding cuts the name's extension out of the name field and keeps it in
 * mHiddenExtension. Unticking the box puts it back, and TypedName appends it to whatever the field
 * holds. The new-folder window is made on first request, and its buttons come back here as the
 * cancel and create messages. Creating a folder checks the name, makes the folder where the
 * browser is, then shows it.
 */
#include "filedialogs/NavSaveSheetControls.h"

#include <cstring>
#include <vector>

#include "filedialogs/LWindowNavSupport.h"
#include "framework/LBroadcaster.h"
#include "framework/LCommander.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LListener.h"
#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/files/Files.h"

namespace filedialogs {
namespace {

constexpr PaneIDT kNameField = 3;
constexpr PaneIDT kHideExtensionBox = 9;
// The name the new-folder window offers.
constexpr const char* kUntitledFolder = "dossier sans titre";

std::string TextOf(const LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  // The descriptor is a Pascal string: a length byte, then that many Mac Roman bytes.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetText(LPane* pane, const std::string& macRoman) {
  Str255 text;
  // Longer text is cut to the 255 bytes a Str255 holds.
  text[0] = UInt8(std::min<size_t>(macRoman.size(), 255));
  std::memcpy(text + 1, macRoman.data(), text[0]);
  pane->SetDescriptor(text);
}

// Where the extension of a name begins: its last dot, when something comes before it and
// after it (".profile" and "notes." have none).
size_t ExtensionStart(const std::string& name) {
  const size_t dot = name.rfind('.');
  // "report.txt" gives 6. ".profile" (dot at 0), "notes." (dot last) and "readme" give npos.
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return std::string::npos;
  return dot;
}

}  // namespace

NavSaveSheetControls::NavSaveSheetControls(LWindow& sheet, LListener& listener)
    : mSheet(sheet), mListener(listener) {}

NavSaveSheetControls::~NavSaveSheetControls() { delete mNewFolderWindow; }

bool NavSaveSheetControls::ListenToMessage(MessageT message) {
  switch (message) {
    case msg_HideExtension: {
      // A missing box counts as unticked, which puts the extension back.
      auto* box = dynamic_cast<LControl*>(mSheet.FindPaneByID(kHideExtensionBox));
      HideExtension(box && box->GetValue() != 0);
      return true;
    }
    case msg_NewFolder: AskFolderName(); return true;
    case msg_NewFolderCancel:
      if (mNewFolderWindow) mNewFolderWindow->Hide();
      return true;
    case msg_NewFolderCreate: CreateFolder(); return true;
    default: return false;
  }
}

void NavSaveSheetControls::HideExtension(bool hide) {
  LPane* field = mSheet.FindPaneByID(kNameField);
  if (!field) return;
  const std::string name = TextOf(field);
  if (hide) {
    // A second hide is ignored, so the extension kept first is never overwritten.
    if (!mHiddenExtension.empty()) return;
    const size_t start = ExtensionStart(name);
    if (start == std::string::npos) return;
    mHiddenExtension = name.substr(start);
    SetText(field, name.substr(0, start));
  } else if (!mHiddenExtension.empty()) {
    // The extension goes after whatever was typed meanwhile, so "report" edited to "memo" becomes
    // "memo.txt".
    SetText(field, name + mHiddenExtension);
    mHiddenExtension.clear();
  }
}

void NavSaveSheetControls::TypedName(Str255 outName) const {
  outName[0] = 0;
  LPane* field = mSheet.FindPaneByID(kNameField);
  if (!field) return;
  field->GetDescriptor(outName);
  // Only the room left in the Str255 is filled. A 253-byte name with ".txt" hidden takes ".t" and
  // reaches 255.
  const size_t room = 255 - size_t(outName[0]);
  const size_t n = std::min(room, mHiddenExtension.size());
  std::memcpy(outName + 1 + outName[0], mHiddenExtension.data(), n);
  outName[0] = UInt8(outName[0] + n);
}

void NavSaveSheetControls::AskFolderName() {
  if (!mNewFolderWindow) {
    // The sheet is passed as the window's super commander. The window is kept and reused across
    // requests, hidden rather than deleted.
    mNewFolderWindow = LWindow::CreateWindow(PPob_NavNewFolderWindow, &mSheet);
    if (!mNewFolderWindow) return;
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(mNewFolderWindow))
      broadcaster->AddListener(&mListener);
  }
  auto* field = dynamic_cast<LEditText*>(mNewFolderWindow->FindPaneByID(kNewFolderNameField));
  // The offered name is written in UTF-8 and converted, because the field holds Mac Roman.
  if (field) SetText(field, toolbox::text::UTF8ToMacRoman(kUntitledFolder));
  mNewFolderWindow->Show();
  mNewFolderWindow->Select();
  if (field) {
    LCommander::SwitchTarget(field);
    field->SelectAll();
  }
}

void NavSaveSheetControls::CreateFolder() {
  if (!mNewFolderWindow) return;
  LPane* field = mNewFolderWindow->FindPaneByID(kNewFolderNameField);
  if (!field) return;
  Str255 name;
  field->GetDescriptor(name);
  if (const std::string problem = NavNameProblem(name); !problem.empty()) {
    UDebugging::ShowMessageAlert(problem.c_str());
    return;
  }
  LDataNAVBrowser* browser = NavBrowserOf(&mSheet);
  FSSpec folder;
  if (!browser || !NavBrowserShownFolder(browser, folder)) return;
  std::vector<UniChar> unicode;
  FSRef parent;
  // A name that cannot be converted to Unicode is treated as a bad name (bdNamErr).
  OSErr err = NavNameToUnicode(name, unicode) ? noErr : OSErr(bdNamErr);
  if (err == noErr) err = FSpMakeFSRef(&folder, &parent);
  FSSpec made;
  if (err == noErr)
    err = FSCreateDirectoryUnicode(&parent, unicode.size(), unicode.data(), kFSCatInfoNone,
                                   nullptr, nullptr, &made, nullptr);
  if (err != noErr) {
    // The window stays up for another name.
    const std::string shown = toolbox::text::MacRomanToUTF8(
        std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
    const std::string message = err == dupFNErr
                                    ? "Un élément nommé « " + shown + " » existe déjà."
                                    : NavCreateErrorMessage(name, err);
    UDebugging::ShowMessageAlert(message.c_str());
    return;
  }
  // Only on success is the window hidden, the sheet brought back to the front, and the browser
  // moved into the new folder.
  mNewFolderWindow->Hide();
  mSheet.Select();
  NavBrowserShow(browser, made);
}

}  // namespace filedialogs
