/*
 * Runs the open-file window. The constructor forces it resizable and removes its close and
 * collapse boxes. RegisterClass gives the program's volume handler two static procs that find the
 * window object behind a WindowRef and add or drop a volume row. FinishCreateSelf links the
 * controls, fills the places list and shows the start folder in the browser. Messages go first to
 * the shared browsing handler, and the switch handles what is left: Cancel (11), Open (12) and the
 * folder button (15).
 */
#include "filedialogs/LWindowNavChoose.h"

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LWindowNavSupport.h"
#include "framework/LApplication.h"
#include "framework/LControl.h"
#include "framework/LTableView.h"
#include "framework/UDebugging.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Aliases.h"

namespace {

// The error reports of this window name its source file and the line of each check.
[[noreturn]] void NilP(const char* function, long line) {
  // Marked noreturn, so a check such as if (!open) NilP(...) lets the code after it use the pane
  // without an else.
  UDebugging::DebugThrowAt(err_NilPointer, function, "LWindowNavChoose.cp", line);
}

}  // namespace

LWindowNavChoose::LWindowNavChoose(LStream* stream) : LWindow(stream) {
  // Always resizable, whatever the layout says; no close box and no collapse box.
  SetAttribute(windAttr_Resizable | windAttr_SizeBox);
  if (mMacWindowP) {
    SetWindowGrowBoxTransparency(mMacWindowP, true);
    ChangeWindowAttributes(mMacWindowP, kWindowNoAttributes,
                           kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute);
  }
}

LWindowNavChoose::~LWindowNavChoose() = default;

void LWindowNavChoose::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LWindowNavChoose>(id);
  // Volumes that come and go reach the dialog through the program's volume handler.
  LApplication::SetNavChooseVolumeProcs(&InsertVolume, &deleleVolume);
}

void LWindowNavChoose::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, RidL_NavChooseWindow);
  CreateTheVolume();
  FSSpec start;
  // Without a start folder the browser keeps what its layout shows, but the check for pane 'BRON'
  // still runs and throws if the pane is missing.
  const bool haveStart = filedialogs::NavStartFolder(start);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("FinishCreateSelf", 186);
  if (!haveStart) return;
  LDataNAVBrowser* browser = filedialogs::NavBrowserOf(this);
  LAMNAVDataBrowserimp* imp = browser ? browser->GetNavImp() : nullptr;
  // Made by the first open command, the window shows as soon as it is made: a start folder
  // that takes long to list shows it first, drawn, with the listing's progress. Once the
  // folder is in, the whole window is drawn again, as its first showing would draw it.
  bool shownEarly = false;
  // Only when the layout asks for the window to show on creation; otherwise no callback is
  // installed and the window stays hidden through the listing.
  if (imp && HasAttribute(windAttr_ShowNew))
    imp->SetShowWindowForListing([this, &shownEarly] {
      shownEarly = true;
      Show();
      UpdatePort();
    });
  filedialogs::NavBrowserShow(browser, start);
  if (imp) imp->SetShowWindowForListing({});
  // Only a window that showed in the middle of the listing is invalidated; a window shown later is
  // drawn in full anyway.
  if (shownEarly) Refresh();
}

void LWindowNavChoose::Show() {
  // Refilled on every show, so volumes, favourites and recent folders that changed while the
  // window was hidden appear.
  CreateTheVolume();
  LWindow::Show();
  InitCursor();
}

Boolean LWindowNavChoose::HandleKeyPress(const EventRecord& keyEvent) {
  // Only the character code in the low byte is looked at: 13 is Return, 3 Enter, 27 Escape.
  const UInt8 c = UInt8(keyEvent.message & charCodeMask);
  if (c == 13 || c == 3) {
    auto* open = dynamic_cast<LControl*>(FindPaneByID(12));
    if (!open) NilP("HandleKeyPress", 849);
    open->SimulateHotSpotClick(1);
  } else if (c == 27) {
    auto* cancel = dynamic_cast<LControl*>(FindPaneByID(11));
    if (!cancel) NilP("HandleKeyPress", 843);
    cancel->SimulateHotSpotClick(1);
  }
  return true;
}

void LWindowNavChoose::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                         UInt16& mark, Str255 name) {
  usesMark = false;
  // Every other command, Open and Close included, is disabled while this window is the target.
  enabled = command == cmd_Quit;
}

void LWindowNavChoose::ListenToMessage(MessageT message, void* param) {
  // These checks come before everything else, so any message throws when the layout lacks the
  // browser or panes 1, 2 or 5.
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("ListenToMessage", 379);
  if (!dynamic_cast<LControl*>(FindPaneByID(2))) NilP("ListenToMessage", 383);
  if (!dynamic_cast<LControl*>(FindPaneByID(1))) NilP("ListenToMessage", 385);
  if (!dynamic_cast<LControl*>(FindPaneByID(5))) NilP("ListenToMessage", 388);
  // Messages the shared browsing handler takes end here; only the rest reach the switch.
  if (filedialogs::NavBrowsingMessage(this, message, mSettingViewButtons)) return;
  LDataNAVBrowser* browser = filedialogs::NavBrowserOf(this);

  switch (message) {
    case 11:
      Hide();
      break;
    case 12:
      OpenChosenItem();
      break;
    case 15: {
      FSSpec selected;
      if (!filedialogs::NavBrowserFirstSelected(browser, selected)) break;
      filedialogs::NavBrowserShow(browser, selected);
      LPane* open = FindPaneByID(12);
      if (!open) NilP("ListenToMessage", 474);
      LPane* folderButton = FindPaneByID(15);
      if (!folderButton) NilP("ListenToMessage", 477);
      open->Show();
      folderButton->Hide();
      break;
    }
    default:
      break;
  }
}

void LWindowNavChoose::OpenChosenItem() {
  LDataNAVBrowser* browser = filedialogs::NavBrowserOf(this);
  FSSpec item;
  bool selected = false;
  if (const OSStatus err = filedialogs::NavBrowserSelectionInFolder(browser, item, selected);
      err != noErr)
    UDebugging::DebugThrowAt(err, "ListenToMessage", "LWindowNavChoose.cp", 497);
  // With nothing selected, item becomes the folder the browser shows, and the folder test below
  // turns it away, so Open then does nothing.
  if (!selected && !filedialogs::NavBrowserShownFolder(browser, item)) return;
  FSRef ref;
  if (FSpMakeFSRef(&item, &ref) != noErr) return;
  Boolean isFolder = false, wasAliased = false;
  // resolveAliasChains is false, so one alias level is followed; an alias to a file opens the file
  // it points to.
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) != noErr) return;
  if (wasAliased && FSRefMakeFSSpec(&ref, &item) != noErr) return;
  if (isFolder) return;  // Open opens files; folders are entered
  // The window goes only when the event is on its way, so a failed open leaves it up.
  if (!filedialogs::NavRecent().sendOpenDocuments(item)) return;
  Hide();
  filedialogs::NavRecent().recordFile(item);
}

void LWindowNavChoose::CreateTheVolume() {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("CreateTheVolume", 572);
  // The count FillPlacesList returns is kept in mVolumeCount and passed to NavVolumeCame and
  // NavVolumeWent when volumes come and go.
  if (LTableView* list = filedialogs::NavPlacesListOf(this))
    mVolumeCount = filedialogs::FillPlacesList(list, &MyFillProc);
}

void LWindowNavChoose::MyFillProc(const CInfoPBRec* info, Boolean* quit, void* data) {
  filedialogs::FillFavouriteAliasRow(info, static_cast<LTableView*>(data));
}

void LWindowNavChoose::InsertVol(SInt16 volume) {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("InsertVol", 293);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("InsertVol", 295);
  filedialogs::NavVolumeCame(this, mVolumeCount, volume);
}

void LWindowNavChoose::DelVol(SInt16 volume) {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("DelVol", 232);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("DelVol", 234);
  filedialogs::NavVolumeWent(this, mVolumeCount, volume);
}

void LWindowNavChoose::InsertVolume(SInt16 volume, WindowRef window) {
  // Any WindowRef may arrive; only one whose object is an LWindowNavChoose gets the volume, and
  // any other is ignored.
  if (auto* choose = dynamic_cast<LWindowNavChoose*>(LWindow::FetchWindowObject(window)))
    choose->InsertVol(volume);
}

void LWindowNavChoose::deleleVolume(SInt16 volume, WindowRef window) {
  if (auto* choose = dynamic_cast<LWindowNavChoose*>(LWindow::FetchWindowObject(window)))
    choose->DelVol(volume);
}
