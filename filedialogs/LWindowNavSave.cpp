/*
 * Runs the save sheet in two forms: an expanded one with the browser and places list, and a
 * compact one where a places popup (pane 13) stands in for the browser. The disclosure (pane 8)
 * switches between them. Collapse and Expand swap panes and animate the sheet, and while
 * mInTransition is set a bounds-changing handler resizes the panes with the frame. Save takes the
 * folder from the popup or the browser, checks the name, and then either has the parent's document
 * save into a new file or asks through a replace window, which answers with messages 20 and 21.
 */
#include "filedialogs/LWindowNavSave.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LWindowNavSheetKeys.h"
#include "filedialogs/NavPathPopup.h"
#include "filedialogs/NavSaveSheetControls.h"
#include "filedialogs/LWindowNavSupport.h"
#include "framework/LApplication.h"
#include "framework/LControl.h"
#include "framework/LControlPane.h"
#include "framework/LSingleDoc.h"
#include "framework/LTableView.h"
#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

// Marked noreturn, so every check of the form if (!pane) NilP(...) lets the code after it use the
// pane.
[[noreturn]] void NilP(const char* function, long line) {
  UDebugging::DebugThrowAt(err_NilPointer, function, "LWindowNavSave.cp", line);
}

SInt16 Width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 Height(const Rect& r) { return SInt16(r.bottom - r.top); }

// Structure bounds include the frame and title bar; a null window gives an empty rect.
Rect StructureOf(WindowRef window) {
  Rect r{0, 0, 0, 0};
  if (window) GetWindowBounds(window, kWindowStructureRgn, &r);
  return r;
}

// The menu the popup control holds now; null for a pane that is not a control pane or has no
// Toolbox control.
MenuRef PopupMenuOf(LPane* popup) {
  auto* control = dynamic_cast<LControlPane*>(popup);
  MenuRef menu = nullptr;
  if (control && control->GetMacControl())
    GetControlData(control->GetMacControl(), 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu,
                   nullptr);
  return menu;
}

// The places popup's menu: the one of its layout, or one of its own made on first use and
// handed over to the popup, which disposes of it when it goes.
MenuRef PlacesMenuOf(LPane* popup) {
  if (MenuRef menu = PopupMenuOf(popup)) return menu;
  auto* control = dynamic_cast<LControlPane*>(popup);
  if (!control || !control->GetMacControl()) return nullptr;
  // Static across the whole run: each menu made here takes the next ID, counting up from 5200.
  static MenuID nextMenuID = 5200;
  static const Str255 kNoTitle = {0};
  MenuRef menu = NewMenu(nextMenuID++, kNoTitle);
  SetControlData(control->GetMacControl(), 0, kControlPopupButtonOwnedMenuRefTag, sizeof menu,
                 &menu);
  return menu;
}

const unsigned char kSeparator[] = "\x01-";
const unsigned char kFavouritesTitle[] = "\x14" "Emplacements Favoris";
const unsigned char kRecentTitle[] = "\x14" "Emplacements R\x8E" "cents";

// What the popup's favourites iteration needs: the sheet.
struct PopupFill {
  LWindowNavSave* sheet;
};

}  // namespace

// ---- Creation ----------------------------------------------------------------------------------

LWindowNavSave::LWindowNavSave(LStream* stream)
    : LWindowSheet(stream),
      mControls(std::make_unique<filedialogs::NavSaveSheetControls>(*this, *this)) {
  // The browser knows the save sheet by this pane ID: there its default button follows the
  // name field.
  SetPaneID(PPob_NavSaveSheet);
}

LWindowNavSave::~LWindowNavSave() {
  // Removed first, so no bounds-changing event reaches this object while it is torn down.
  if (mResizeHandler) RemoveEventHandler(mResizeHandler);
  // mPopupSpecs comes from realloc, so it goes back with free; free of null does nothing when no
  // popup was ever built.
  std::free(mPopupSpecs);
  delete mReplaceWindow;
  mControls.reset();
}

void LWindowNavSave::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LWindowNavSave>(id);
  // Volumes that come and go reach the dialog through the program's volume handler.
  LApplication::SetNavSaveVolumeProcs(&InsertVolume, &deleleVolume);
}

void LWindowNavSave::FinishCreateSelf() {
  LWindowSheet::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, RidL_NavSaveSheet);
  CreateTheVolume();
  FSSpec start;
  const bool haveStart = filedialogs::NavStartFolder(start);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("FinishCreateSelf", 467);
  if (haveStart) filedialogs::NavBrowserShow(filedialogs::NavBrowserOf(this), start);
  // Cleared here, so ordinary resizes and bounds changes outside a collapse or expand pass through
  // HandleResize unhandled.
  mInTransition = false;
  if (mMacWindowP) {
    static const EventTypeSpec kBoundsChanging[] = {{kEventClassWindow, kEventWindowBoundsChanging}};
    // Static: one UPP serves every sheet, and the sheet itself travels as userData.
    static const EventHandlerUPP sProc = NewEventHandlerUPP(ResizeEventProc);
    InstallEventHandler(GetWindowEventTarget(mMacWindowP), sProc, 1, kBoundsChanging, this,
                        &mResizeHandler);
  }
  // The expanded size is known from the start, so that expanding a sheet that was never
  // collapsed has a size to go to.
  mExpandedBounds = StructureOf(mMacWindowP);
}

void LWindowNavSave::Show() {
  CreateTheVolume();
  LWindowSheet::Show();
}

// Resume only refills the places list and popup; it does not call the base class's Resume.
void LWindowNavSave::Resume() { CreateTheVolume(); }

Boolean LWindowNavSave::HandleKeyPress(const EventRecord& keyEvent) {
  // Return and Enter go to pane 12 and Escape to pane 11 through the shared sheet key handler;
  // every key counts as handled.
  filedialogs::SheetKeyPress(*this, keyEvent, 12, 11, true, "LWindowNavSave.cp", 1890, 1883);
  return true;
}

Boolean LWindowNavSave::IsCompact() const {
  auto* disclosure = dynamic_cast<LControl*>(const_cast<LWindowNavSave*>(this)->FindPaneByID(8));
  // Compact means the disclosure reads 0; a missing disclosure counts as expanded.
  return disclosure && disclosure->GetValue() == 0;
}

// ---- The places list and the places popup -----------------------------------------------------

void LWindowNavSave::CreateTheVolume() {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("CreateTheVolume", 1430);
  // mVolumeCount keeps what FillPlacesList returns, for NavVolumeCame and NavVolumeWent.
  if (LTableView* list = filedialogs::NavPlacesListOf(this))
    mVolumeCount = filedialogs::FillPlacesList(list, &MyFillProc);
  // The popup is rebuilt along with the list, but SetPoUp does nothing while the sheet is
  // expanded.
  SetPoUp();
}

void LWindowNavSave::MyFillProc(const CInfoPBRec* info, Boolean* quit, void* data) {
  filedialogs::FillFavouriteAliasRow(info, static_cast<LTableView*>(data));
}

void LWindowNavSave::AppendPopupItem(ConstStringPtr text, const FSSpec* place, bool enabled) {
  LPane* popup = FindPaneByID(13);
  MenuRef menu = PopupMenuOf(popup);
  // Items are numbered from 1: the flag list's size before the push plus one. For example, the
  // fourth call makes item 4 and stores its FSSpec at mPopupSpecs[3]. Entries are stored even when
  // there is no menu, so GetPopupPlace stays in step with the item count.
  const SInt16 item = SInt16(mPopupIsPlace.size() + 1);
  if (item > mPopupSpecsCapacity) {
    // Grows by doubling from 16: item 17 makes room for 32, item 33 for 64.
    const SInt32 capacity = mPopupSpecsCapacity ? mPopupSpecsCapacity * 2 : 16;
    void* grown = std::realloc(mPopupSpecs, size_t(capacity) * sizeof(FSSpec));
    if (!grown) NilP("SetPoUp", 556);
    mPopupSpecs = static_cast<FSSpec*>(grown);
    mPopupSpecsCapacity = capacity;
  }
  // Separators and titles store an empty FSSpec and a false flag, so GetPopupPlace never returns
  // them.
  mPopupSpecs[item - 1] = place ? *place : FSSpec();
  mPopupIsPlace.push_back(place != nullptr);
  if (!menu) return;
  static const Str255 kNoText = {0};
  // A pointer comparison, not a text one: only the kSeparator array itself makes a separator line.
  if (text == kSeparator) {
    AppendMenuItemText(menu, kSeparator);  // the one item whose text makes a line
  } else {
    // Made first, named after: a place's name is plain text, even "-" or "(A".
    InsertMenuItemText(menu, kNoText, MenuItemIndex(item - 1));
    SetMenuItemText(menu, item, text);
  }
  // Titles come in with enabled false and separators have no place, so both end up disabled.
  if (!enabled || !place) DisableMenuItem(menu, MenuItemIndex(item));
  // The second field tells whether the place is a volume's root, whose parent ID is fsRtParID.
  if (place) filedialogs::PathPopupIcon(menu, item, {*place, place->parID == fsRtParID});
}

void LWindowNavSave::MyFillProcPopup(const CInfoPBRec* info, Boolean* quit, void* data) {
  const StringPtr name = info->hFileInfo.ioNamePtr;
  // Skips unnamed entries and names that start with a dot.
  if (!name || name[0] == 0 || name[1] == '.') return;
  FSSpec spec;
  spec.vRefNum = info->hFileInfo.ioVRefNum;
  spec.parID = info->hFileInfo.ioFlParID;
  // Cut to the 63 characters an FSSpec name holds: a 70-character name keeps its first 63.
  spec.name[0] = name[0] > 63 ? 63 : name[0];
  std::memcpy(spec.name + 1, name + 1, spec.name[0]);
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) return;
  Boolean isFolder = false, wasAliased = false;
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) != noErr) return;
  FSSpec target;
  // Only an alias that resolves to a folder becomes an item, and it is named after its target, not
  // after the alias file.
  if (!wasAliased || !isFolder || FSRefMakeFSSpec(&ref, &target) != noErr) return;
  static_cast<PopupFill*>(data)->sheet->AppendPopupItem(target.name, &target);
}

void LWindowNavSave::SetPoUp() {
  auto* disclosure = dynamic_cast<LControl*>(FindPaneByID(8));
  if (!disclosure) NilP("SetPoUp", 494);
  // Rebuilt only in the compact form, with the disclosure at 0; the expanded sheet leaves the
  // popup as it was.
  if (disclosure->GetValue() != 0) return;
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("SetPoUp", 501);
  auto* popup = dynamic_cast<LControlPane*>(FindPaneByID(13));
  if (!popup) NilP("SetPoUp", 504);

  // Which place was chosen, so that it stays chosen when it is still there.
  FSSpec chosen;
  // Read before the flags are cleared, since GetPopupPlace looks the item up in mPopupIsPlace and
  // mPopupSpecs.
  const bool hadChoice = GetPopupPlace(SInt16(popup->GetValue()), chosen);

  // Only the menu and the flags are cleared; mPopupSpecs keeps its storage and is overwritten item
  // by item as new items are appended.
  if (MenuRef menu = PlacesMenuOf(popup)) DeleteMenuItems(menu, 1, CountMenuItems(menu));
  mPopupIsPlace.clear();
  const std::vector<FSSpec> recent = filedialogs::NavRecent().recentFolders(false);

  FSSpec shown;
  // Order of the menu: the shown folder and a separator, then Desktop, home and Documents, then
  // the favourites under their title, then the recent folders under theirs.
  if (filedialogs::NavBrowserShownFolder(filedialogs::NavBrowserOf(this), shown)) {
    AppendPopupItem(shown.name, &shown);
    AppendPopupItem(kSeparator, nullptr);
  }
  for (OSType kind : {kDesktopFolderType, kCurrentUserFolderType, kDocumentsFolderType}) {
    FSSpec folder;
    if (filedialogs::SpecialFolderSpec(kind, folder)) AppendPopupItem(folder.name, &folder);
  }
  AppendPopupItem(kSeparator, nullptr);
  AppendPopupItem(kFavouritesTitle, nullptr, false);
  // With a sidebar the favourites come from it; otherwise they come from alias files directly
  // inside the Favorites folder, with an iteration depth of 1.
  if (filedialogs::SystemHasSidebar()) {
    for (const FSSpec& favourite : filedialogs::SidebarFavourites())
      AppendPopupItem(favourite.name, &favourite);
  } else {
    FSSpec favourites;
    PopupFill fill{this};
    if (filedialogs::SpecialFolderSpec(kFavoritesFolderType, favourites))
      FSpIterateDirectory(&favourites, 1, &MyFillProcPopup, &fill);
  }
  AppendPopupItem(kSeparator, nullptr);
  AppendPopupItem(kRecentTitle, nullptr, false);
  // At most ten recent folders, in the order recentFolders returns them.
  for (size_t i = 0; i < recent.size() && i < 10; ++i) AppendPopupItem(recent[i].name, &recent[i]);

  // The current item is always a place: the one chosen before when it is still listed, else
  // the first.
  const SInt16 count = CountPopupItems();
  // Handing the menu over again sets the popup's range to its items.
  if (MenuRef menu = PopupMenuOf(popup); menu && popup->GetMacControl())
    SetControlData(popup->GetMacControl(), 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu);
  popup->SetMaxValue(count);
  SInt16 current = 0;
  // First pass: the place chosen before, if an equal FSSpec is still listed, even at another item
  // number than before.
  for (SInt16 item = 1; item <= count && hadChoice; ++item)
    if (mPopupIsPlace[size_t(item - 1)] && EqualFSSpec(mPopupSpecs[item - 1], chosen)) {
      current = item;
      break;
    }
  // Runs only if the first pass found nothing, and stops at the first item flagged as a place.
  for (SInt16 item = 1; item <= count && current == 0; ++item)
    if (mPopupIsPlace[size_t(item - 1)]) current = item;
  // Listening is paused so that setting the value does not come back to this sheet as a popup
  // message.
  StopListening();
  // With no place in the menu at all, item 1 is set.
  popup->SetValue(current ? current : 1);
  StartListening();
}

bool LWindowNavSave::GetPopupPlace(SInt16 item, FSSpec& outPlace) const {
  // Item 0, items past the end, separators and titles all give false.
  if (item < 1 || item > CountPopupItems() || !mPopupIsPlace[size_t(item - 1)]) return false;
  outPlace = mPopupSpecs[item - 1];
  return true;
}

// ---- The two forms -----------------------------------------------------------------------------

Rect LWindowNavSave::CompactBounds(const Rect& parent, const Rect& expanded) {
  Rect r;
  // left is the parent's centre minus half of kCompactWidth: a parent from 100 to 900 puts left at
  // 500 − kCompactWidth / 2. The top stays where the expanded sheet had it.
  r.left = SInt16((parent.left + parent.right) / 2 - kCompactWidth / 2);
  r.right = SInt16(r.left + kCompactWidth);
  r.top = expanded.top;
  r.bottom = SInt16(r.top + kCompactHeight);
  return r;
}

Rect LWindowNavSave::ExpandedBounds(const Rect& parent, const Rect& expanded, const Rect& current) {
  const int w = Width(expanded);
  Rect r;
  // Centred on the parent again with the expanded width and height, but from the sheet's current
  // top, so a parent that moved still gets a centred sheet.
  r.left = SInt16((parent.left + parent.right) / 2 - w / 2);
  r.right = SInt16(r.left + w);
  r.top = current.top;
  r.bottom = SInt16(r.top + Height(expanded));
  return r;
}

void LWindowNavSave::MoveToBounds(const Rect& structureBounds) {
  // The animation, then the bounds for the framework, which works with the content.
  const Rect before = StructureOf(mMacWindowP);
  Rect content{0, 0, 0, 0};
  GetWindowBounds(mMacWindowP, kWindowContentRgn, &content);
  TransitionWindow(mMacWindowP, kWindowSlideTransitionEffect, kWindowResizeTransitionAction,
                   &structureBounds);
  // TransitionWindow takes structure bounds and DoSetBounds content bounds, so each side moves in
  // by the frame's thickness: with a 22-pixel title bar, a structure top of 100 gives a content
  // top of 122.
  Rect target = structureBounds;
  target.left = SInt16(target.left + (content.left - before.left));
  target.top = SInt16(target.top + (content.top - before.top));
  target.right = SInt16(target.right - (before.right - content.right));
  target.bottom = SInt16(target.bottom - (before.bottom - content.bottom));
  DoSetBounds(target);
}

namespace {

void ShowPane(LView* view, PaneIDT id, bool show, const char* function, long line) {
  LPane* pane = view->FindPaneByID(id);
  if (!pane) NilP(function, line);
  if (show) pane->Show();
  else pane->Hide();
}

}  // namespace

void LWindowNavSave::Collapse() {
  // Both directions start the same way: the folder button (15) hides and Save (12) shows.
  if (!FindPaneByID(15)) NilP("ListenToMessage", 925);
  FindPaneByID(15)->Hide();
  if (LPane* save = FindPaneByID(12)) save->Show();
  // Set before any bounds change so that HandleResize resizes the panes during the animation; the
  // caller clears it afterwards.
  mInTransition = true;
  // Whether the path popup shows is read before the panes around it go.
  LPane* pathPopup = FindPaneByID(5);
  mPathPopupWasVisible = pathPopup && pathPopup->IsVisible();
  static const struct { PaneIDT id; long line; } kHidden[] = {
      {6, 939}, {7, 943}, {9, 947}, {10, 951}, {44, 955}, {4, 959}};
  for (const auto& h : kHidden) ShowPane(this, h.id, false, "ListenToMessage", h.line);
  ShowPane(this, 13, true, "ListenToMessage", 963);
  for (PaneIDT id : {PaneIDT(filedialogs::kNavBrowserPaneID), PaneIDT(2), PaneIDT(1)})
    if (LPane* pane = FindPaneByID(id)) pane->Hide();
  if (mPathPopupWasVisible) pathPopup->Hide();

  UpdatePort();
  // Taken just before the move, so Expand returns to the size the sheet last had in the expanded
  // form, any resizing by the user included.
  mExpandedBounds = StructureOf(mMacWindowP);
  Rect parent{0, 0, 0, 0};
  if (LWindow* p = GetParent()) p->GetGlobalBounds(parent);
  // In both directions the sheet's window group is released for the move and made again after it.
  ReleaseWindowGroup();
  const Rect bounds = CompactBounds(parent, mExpandedBounds);
  // The compact form has no size box; Expand sets it again.
  ClearAttribute(windAttr_SizeBox);
  // The disclosure already reads 0 here, so SetPoUp rebuilds the popup before the sheet shrinks.
  SetPoUp();
  MoveToBounds(bounds);
  Refresh();
  CreateWindowGroup();
}

void LWindowNavSave::Expand() {
  if (!FindPaneByID(15)) NilP("ListenToMessage", 925);
  FindPaneByID(15)->Hide();
  if (LPane* save = FindPaneByID(12)) save->Show();
  mInTransition = true;
  const Rect current = StructureOf(mMacWindowP);
  Rect parent{0, 0, 0, 0};
  if (LWindow* p = GetParent()) p->GetGlobalBounds(parent);
  ReleaseWindowGroup();
  MoveToBounds(ExpandedBounds(parent, mExpandedBounds, current));
  SetAttribute(windAttr_SizeBox);
  CreateWindowGroup();

  for (PaneIDT id : {PaneIDT(filedialogs::kNavBrowserPaneID), PaneIDT(2), PaneIDT(1)})
    if (LPane* pane = FindPaneByID(id)) pane->Show();
  // Pane 5 is hidden whatever its state and shown again below only if it was visible before the
  // collapse.
  if (LPane* pathPopup = FindPaneByID(5)) pathPopup->Hide();
  static const struct { PaneIDT id; long line; } kShown[] = {
      {6, 1040}, {7, 1044}, {9, 1048}, {10, 1052}, {44, 1056}, {4, 1060}};
  for (const auto& s : kShown) ShowPane(this, s.id, true, "ListenToMessage", s.line);
  auto* popup = dynamic_cast<LControl*>(FindPaneByID(13));
  if (!popup) NilP("ListenToMessage", 1065);
  popup->Hide();
  // The browser goes to the place the popup names; a separator or title names none.
  FSSpec place;
  // A place chosen in the popup in the compact form carries over: the browser opens it on
  // expanding.
  if (GetPopupPlace(SInt16(popup->GetValue()), place))
    filedialogs::NavBrowserShow(filedialogs::NavBrowserOf(this), place);
  if (mPathPopupWasVisible) {
    LPane* pathPopup = FindPaneByID(5);
    if (!pathPopup) NilP("ListenToMessage", 1077);
    pathPopup->Show();
  }
}

OSStatus LWindowNavSave::ResizeEventProc(EventHandlerCallRef callRef, EventRef event,
                                         void* userData) {
  return static_cast<LWindowNavSave*>(userData)->HandleResize(callRef, event);
}

OSStatus LWindowNavSave::HandleResize(EventHandlerCallRef callRef, EventRef event) {
  // Outside a collapse or expand, every bounds change is left to the other handlers.
  if (!mInTransition) return eventNotHandledErr;
  UInt32 attributes = 0;
  // Only size changes are handled; a move alone passes through.
  if (GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes,
                        nullptr, &attributes) != noErr ||
      !(attributes & kWindowBoundsChangeSizeChanged))
    return eventNotHandledErr;
  Rect current, previous;
  if (GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof current,
                        nullptr, &current) != noErr)
    return eventNotHandledErr;
  if (GetEventParameter(event, kEventParamPreviousBounds, typeQDRectangle, nullptr,
                        sizeof previous, nullptr, &previous) != noErr)
    previous = current;
  // While the sheet grows its panes keep the old size; while it shrinks they follow at once.
  const bool grows = current.right > previous.right || current.bottom > previous.bottom;
  const Rect& frame = grows ? previous : current;
  // Growing from 400 × 200 to 600 × 400 keeps the panes at 400 × 200 during the animation;
  // MoveToBounds's DoSetBounds then sets the final size.
  ResizeFrameTo(Width(frame), Height(frame), true);
  ResizeImageTo(Width(frame), Height(frame), false);
  UpdatePort();
  // noErr marks the event as handled.
  return noErr;
}

// ---- Messages ----------------------------------------------------------------------------------

void LWindowNavSave::ListenToMessage(MessageT message, void* param) {
  // These checks come first, so any message throws when the layout lacks the browser, the
  // disclosure or panes 1, 2 or 5.
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("ListenToMessage", 848);
  auto* disclosure = dynamic_cast<LControl*>(FindPaneByID(8));
  if (!disclosure) NilP("ListenToMessage", 851);
  if (!dynamic_cast<LControl*>(FindPaneByID(2))) NilP("ListenToMessage", 855);
  if (!dynamic_cast<LControl*>(FindPaneByID(1))) NilP("ListenToMessage", 857);
  if (!dynamic_cast<LControl*>(FindPaneByID(5))) NilP("ListenToMessage", 860);
  if (filedialogs::NavBrowsingMessage(this, message, mSettingViewButtons)) return;
  // The name-field controls get their turn after the browsing handler and before the sheet's own
  // switch.
  if (mControls && mControls->ListenToMessage(message)) return;
  LDataNAVBrowser* browser = filedialogs::NavBrowserOf(this);

  switch (message) {
    case 8:
      // If Collapse or Expand throws, the flag is cleared before the exception goes on, so later
      // bounds changes are not taken for the animation.
      try {
        if (disclosure->GetValue() == 0) Collapse();
        else Expand();
      } catch (...) {
        mInTransition = false;
        throw;
      }
      Refresh();
      // Runs in both directions; after Expand the disclosure is not 0, so SetPoUp returns at once.
      SetPoUp();
      mInTransition = false;
      break;
    case 11:
      Hide();
      break;
    case 12:
      Save();
      break;
    case 15: {
      FSSpec selected;
      if (!filedialogs::NavBrowserFirstSelected(browser, selected)) break;
      filedialogs::NavBrowserShow(browser, selected);
      if (LPane* save = FindPaneByID(12)) save->Show();
      LPane* folderButton = FindPaneByID(15);
      if (!folderButton) NilP("ListenToMessage", 1262);
      folderButton->Hide();
      break;
    }
    case 20:
      // Message 20 from the replace window only hides it and leaves the sheet up.
      if (mReplaceWindow) mReplaceWindow->Hide();
      break;
    case 21:
      Replace();
      break;
    default:
      break;
  }
}

// ---- Saving ------------------------------------------------------------------------------------

void LWindowNavSave::Save() {
  auto* popup = dynamic_cast<LControl*>(FindPaneByID(13));
  if (!popup) NilP("ListenToMessage", 1095);
  LDataNAVBrowser* browser = filedialogs::NavBrowserOf(this);
  // In the compact form the popup's place; a separator or a title is no place, and the
  // folder the browser shows stays the destination then.
  FSSpec folder;
  bool haveFolder = false;
  // Only the compact form shows the popup, so only there does the popup pick the folder, and the
  // browser is moved to it.
  if (popup->IsVisible() && GetPopupPlace(SInt16(popup->GetValue()), folder)) {
    filedialogs::NavBrowserShow(browser, folder);
    haveFolder = true;
  }
  if (!haveFolder) haveFolder = filedialogs::NavBrowserShownFolder(browser, folder);
  // The folder becomes a recent one as soon as the user saves into it, before the document is
  // asked: the program itself makes no document, and its saves end at the check below.
  if (haveFolder) filedialogs::NavRecent().recordFolder(folder);
  // Refilled so that the folder just recorded shows among the recent folders of the list and the
  // popup.
  CreateTheVolume();

  LDocument* document = LSingleDoc::FindLWindowDocument(GetParent());
  if (!document) NilP("ListenToMessage", 1118);
  LPane* nameField = FindPaneByID(3);
  if (!nameField) NilP("ListenToMessage", 1121);
  // The document and the name field are required even without a folder; without one nothing more
  // happens.
  if (!haveFolder) return;

  Str255 name;
  mControls->TypedName(name);
  // A non-empty text from NavNameProblem is the reason the name is refused; it is shown and the
  // sheet stays up.
  if (const std::string problem = filedialogs::NavNameProblem(name); !problem.empty()) {
    UDebugging::ShowMessageAlert(problem.c_str());
    return;
  }
  std::vector<UniChar> unicode;
  if (!filedialogs::NavNameToUnicode(name, unicode)) return;

  // The folder and name are stored for Replace, which uses them even if the field changes before
  // the answer comes.
  if (filedialogs::NavNameTaken(folder, name)) {
    mReplaceFolder = folder;
    std::memcpy(mReplaceName, name, size_t(name[0]) + 1);
    ShowReplaceWindow(name);
    return;
  }
  FSSpec file;
  if (const OSErr err = filedialogs::NavCreateFile(folder, name, file); err != noErr) {
    UDebugging::ShowMessageAlert(filedialogs::NavCreateErrorMessage(name, err).c_str());
    return;
  }
  document->SaveIntoFile(file, kSaveFileType);
  SaveDone(document, file, false);
}

void LWindowNavSave::ShowReplaceWindow(ConstStringPtr name) {
  // Made on first need, with the sheet as its super-commander, and linked so that its buttons
  // broadcast to this sheet; later calls reuse it and only set the name in pane 22.
  if (!mReplaceWindow) {
    mReplaceWindow = LWindow::CreateWindow(PPob_NavReplaceWindow, this);
    if (!mReplaceWindow) NilP("ListenToMessage", 1173);
    UReanimator::LinkListenerToControls(this, mReplaceWindow, RidL_NavReplaceWindow);
    LPane* text = mReplaceWindow->FindPaneByID(22);
    if (!text) NilP("ListenToMessage", 1178);
    text->SetDescriptor(name);
  } else {
    LPane* text = mReplaceWindow->FindPaneByID(22);
    if (!text) NilP("ListenToMessage", 1166);
    text->SetDescriptor(name);
  }
  mReplaceWindow->Show();
  mReplaceWindow->Select();
}

void LWindowNavSave::Replace() {
  LDocument* document = LSingleDoc::FindLWindowDocument(GetParent());
  if (!document) NilP("ListenToMessage", 1278);
  if (!FindPaneByID(3)) NilP("ListenToMessage", 1282);
  // An empty stored name means no replace is waiting, for instance after a second message 21 once
  // one replace has gone through.
  if (mReplaceName[0] == 0) return;
  // The folder and name the replace window asked about, whatever was typed since.
  const FSSpec folder = mReplaceFolder;
  Str255 name;
  std::memcpy(name, mReplaceName, size_t(mReplaceName[0]) + 1);

  // A locked item is left alone.
  FSRef parent, old;
  std::vector<UniChar> unicode;
  if (!filedialogs::NavNameToUnicode(name, unicode)) return;
  // The lock check runs only when the existing item is found; when it is not found, NavReplaceFile
  // still runs.
  if (FSpMakeFSRef(&folder, &parent) == noErr &&
      FSMakeFSRefUnicode(&parent, unicode.size(), unicode.data(), 0, &old) == noErr) {
    if (const OSErr lock = FSCheckLock(&old); lock != noErr) {
      UDebugging::ShowMessageAlert(filedialogs::NavCreateErrorMessage(name, lock).c_str());
      return;
    }
  }
  FSSpec file;
  // The lambda saves the document into the file NavReplaceFile hands it. An error ends here with
  // an alert, and the replace window stays up.
  const OSErr err = filedialogs::NavReplaceFile(
      folder, name, [&](FSSpec& newFile) { document->SaveIntoFile(newFile, kSaveFileType); },
      file);
  if (err != noErr) {
    UDebugging::ShowMessageAlert(filedialogs::NavCreateErrorMessage(name, err).c_str());
    return;
  }
  // Cleared on success, so a repeated message 21 does nothing.
  mReplaceName[0] = 0;
  SaveDone(document, file, true);
}

void LWindowNavSave::SaveDone(LDocument* document, const FSSpec& file,
                              Boolean hideReplaceWindow) {
  filedialogs::NavRecent().recordFile(file);
  if (hideReplaceWindow && mReplaceWindow) mReplaceWindow->Hide();
  Hide();
  // A save that did not start from closing leaves the document open.
  if (!document->mCloseAfterSave) return;
  // Copied first because the document may be gone after the close.
  const Boolean quitting = document->mQuitAfterSave;
  document->CloseDocument();  // may delete the document
  if (!quitting) return;
  // Quitting goes on one window at a time: the next front document is asked to quit with 'ask '.
  LWindow* front = UDesktop::FetchTopRegular();
  if (!front) {
    // The last document is closed: the program ends as a quit does, through its run loop.
    if (LApplication* app = LApplication::GetApplication()) app->DoQuit();
    return;
  }
  if (LDocument* next = LSingleDoc::FindLWindowDocument(front))
    next->AttemptQuitSelf(FourCC("ask "));
}

// ---- Volumes -----------------------------------------------------------------------------------

void LWindowNavSave::InsertVol(SInt16 volume) {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("InsertVol", 1749);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("InsertVol", 1751);
  filedialogs::NavVolumeCame(this, mVolumeCount, volume);
}

void LWindowNavSave::DelVol(SInt16 volume) {
  if (!FindPaneByID(filedialogs::kNavPlacesListPaneID)) NilP("DelVol", 1689);
  if (!FindPaneByID(filedialogs::kNavBrowserPaneID)) NilP("DelVol", 1691);
  filedialogs::NavVolumeWent(this, mVolumeCount, volume);
}

void LWindowNavSave::InsertVolume(SInt16 volume, WindowRef window) {
  // Only a WindowRef whose object is a save sheet gets the volume; any other window is ignored.
  if (auto* sheet = dynamic_cast<LWindowNavSave*>(LWindow::FetchWindowObject(window)))
    sheet->InsertVol(volume);
}

void LWindowNavSave::deleleVolume(SInt16 volume, WindowRef window) {
  if (auto* sheet = dynamic_cast<LWindowNavSave*>(LWindow::FetchWindowObject(window)))
    sheet->DelVol(volume);
}
