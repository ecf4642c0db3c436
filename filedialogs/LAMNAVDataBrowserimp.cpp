// The file browser's implementation: the data browser control in column or list view, the
// answers it asks for, what its notifications do to the window's panes, the history and the
// path popup, and the watch on the folders it shows.
#include "filedialogs/LAMNAVDataBrowserimp.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <unordered_map>

#include "filedialogs/NavBrowserWatch.h"
#include "filedialogs/NavListingProgress.h"
#include "filedialogs/NavPathPopup.h"
#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"
#include "framework/LPopupButton.h"
#include "framework/LStream.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
#include "framework/StControlFocus.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Processes.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/textutils/TextUtils.h"
#include "toolbox/textutils/Truncation.h"
#include "toolbox/windows/MacWindows.h"
#include "toolkit/UToolboxControl.h"

using filedialogs::NavBrowserItems;

namespace {

// Pane IDs looked up in the browser's window; the two buttons swap places as a file or a folder is
// selected.
constexpr SInt32 kDefaultButton = 12;    // Open or Save
constexpr SInt32 kOpenFolderButton = 15; // offered while a folder is selected
constexpr SInt32 kNameField = 3;
constexpr SInt32 kSaveSheetID = 5000;
// Bit of the directory access rights that ApplyOpenSaveRule needs before the default button can
// stay enabled.
constexpr UInt32 kWriteAccess = 0x04000000;

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kBlack{0, 0, 0};
// Grey for files that the item list's filter rejects; folders are never dimmed.
const RGBColor kDimmed{0xAFC8, 0xAFC8, 0xAFC8};

// UTF-8 of a Unicode name; a host byte that was not UTF-8 (a lone surrogate here) shows as
// the replacement character.
std::string Utf8Of(const HFSUniStr255& name) {
  std::string out;
  // At most 255 units are read, the size of the name array, whatever length says.
  for (UInt16 i = 0; i < name.length && i < 255; ++i) {
    char32_t cp = name.unicode[i];
    // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < name.length && name.unicode[i + 1] >= 0xDC00 &&
        name.unicode[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (name.unicode[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    // g_unichar_to_utf8 writes at most six bytes, so eight is room enough.
    gchar buf[8];
    out.append(buf, size_t(g_unichar_to_utf8(gunichar(cp), buf)));
  }
  return out;
}

std::string StoredName(const FSSpec& spec) {
  // The stored name is a length-prefixed Mac Roman string, so its bytes start after the length
  // byte.
  return toolbox::text::MacRomanToUTF8(
      std::string_view(reinterpret_cast<const char*>(spec.name + 1), FSSpecNameLength(spec)));
}

// The item's Unicode name and, when asked, its catalogue record; false when no file-system
// reference can be made for the record or the name cannot be read.
bool UnicodeNameOf(const FSSpec& spec, std::string& name, FSCatalogInfo* info = nullptr,
                   FSRef* refOut = nullptr) {
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) return false;
  HFSUniStr255 uni;
  // The preview shows the two dates; a name alone asks for nothing more.
  if (FSGetCatalogInfo(&ref, info ? kFSCatInfoCreateDate | kFSCatInfoContentMod : kFSCatInfoNone,
                       info, &uni, nullptr, nullptr) != noErr)
    return false;
  name = Utf8Of(uni);
  if (refOut) *refOut = ref;
  return true;
}

// Seconds since 1904 in universal time as the local wall-clock time of the same moment.
SInt64 LocalSecondsOf(UInt32 utcSeconds) {
  // Moves from the 1904 epoch to the 1970 one that localtime_r takes; the zone's offset is then
  // added to the 1904 count, so UTC+1 adds 3600 seconds.
  const std::time_t t = std::time_t(SInt64(utcSeconds) - 2082844800LL);
  std::tm local{};
  localtime_r(&t, &local);
  return SInt64(utcSeconds) + local.tm_gmtoff;
}

void CollectSelected(DataBrowserItemID item, DataBrowserItemState, void* data) {
  auto* first = static_cast<DataBrowserItemID*>(data);
  // Only the first item the walk reports is kept; later selected items are ignored.
  if (*first == kDataBrowserNoItem) *first = item;
}

}  // namespace

// Pumps the folder monitors from the run loop while the browser watches something.
class LAMNAVDataBrowserimp::WatchPump : public LPeriodical {
 public:
  explicit WatchPump(LAMNAVDataBrowserimp& owner) : mOwner(owner) {}
  // Each idle turn of the run loop lets the watch report folder changes, which come back through
  // FolderChanged.
  void SpendTime(const EventRecord&) override { mOwner.PumpFolderChanges(); }

 private:
  LAMNAVDataBrowserimp& mOwner;
};

// ---- Creation -------------------------------------------------------------------------------

LAMNAVDataBrowserimp::LAMNAVDataBrowserimp(LStream* stream) : LAMControlImp(stream) {
  // Without a stream the browser shows no files enabled, no invisibles, no creator and no types.
  Boolean filesEnabled = false, showInvisibles = false;
  OSType creator = 0;
  SInt16 count = 0;
  std::vector<OSType> types;
  if (stream) {
    *stream >> filesEnabled >> showInvisibles >> creator >> count;
    for (SInt16 i = 0; i < count; ++i) {
      OSType t = 0;
      *stream >> t;
      types.push_back(t);
    }
  }
  mItems = std::make_unique<NavBrowserItems>(filesEnabled, showInvisibles, creator, types);
  // The watch reports a changed folder by its row ID, which FolderChanged relists.
  mWatch = std::make_unique<filedialogs::NavBrowserWatch>(
      [this](DataBrowserItemID container) { FolderChanged(container); });
  // The pump exists from the start but idles only once ContainerOpened has something watched.
  mWatchPump = std::make_unique<WatchPump>(*this);
}

LAMNAVDataBrowserimp::~LAMNAVDataBrowserimp() {
  // The pump goes before the watch so that no idle turn reaches a watch already freed.
  mWatchPump.reset();
  mWatch.reset();
  // The control goes before the records: what it reports while it goes finds no browser,
  // and the records it held are freed with the item list.
  if (mMacControlH && toolbox::controls::IsValidControl(mMacControlH)) {
    SetControlReference(mMacControlH, 0);
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagImp);
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagPane);
    DisposeControl(mMacControlH);
  }
  mMacControlH = nullptr;
  // Releases the icon GenericDocumentIcon fetched once and kept.
  if (mGenericDocument) ReleaseIconRef(mGenericDocument);
}

void LAMNAVDataBrowserimp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LAMNAVDataBrowserimp>(id);
}

void LAMNAVDataBrowserimp::MakeMacControl(ConstStringPtr, SInt32) {
  WindowRef window = GetPaneWindow();
  if (!window) return;  // a pane outside any window has no control
  const Rect bounds = toolkit::ToolboxControlBounds(mControlPane);
  toolkit::StFocusAndClipIfHidden focus(mControlPane);
  toolkit::EnsureRootControl(window, "LAMNAVDataBrowserimp", __LINE__);
  ControlRef control = nullptr;
  // The control starts in column view; Toogle switches it to list view and back.
  ThrowIfOSStatus_(CreateDataBrowserControl(window, &bounds, kDataBrowserColumnView, &control));
  ThrowIfNil_(control);
  AttachMacControl(control);
  // It starts inactive until the framework activates the pane.
  DeactivateControl(control);
}

void LAMNAVDataBrowserimp::FinishCreateSelf() {
  NavBrowserItems::ReleaseItemTree();
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", __func__, __FILE__, __LINE__);
    return;
  }
  LAMControlImp::FinishCreateSelf();
  // FetchImp reads this reference back, so it must be set before any callback can arrive.
  SetControlReference(mMacControlH, reinterpret_cast<RefCon>(this));
  DataBrowserCallbacks callbacks;
  InitDataBrowserCallbacks(&callbacks);
  callbacks.u.itemDataCallback = NewDataBrowserItemDataUPP(&DBCallbackGetSetItemData);
  callbacks.u.itemCompareCallback = NewDataBrowserItemCompareUPP(&DBCallbackCompare);
  callbacks.u.itemNotificationCallback =
      NewDataBrowserItemNotificationUPP(&DBCallbackItemNotification);
  callbacks.u.addDragItemCallback = NewDataBrowserAddDragItemUPP(&DBCallbackAddDragItem);
  callbacks.u.postProcessDragCallback =
      NewDataBrowserPostProcessDragUPP(&DBCallbackPostProcessDrag);
  callbacks.u.itemHelpContentCallback =
      NewDataBrowserItemHelpContentUPP(&DBCallbackGetHelpContent);
  SetDataBrowserCallbacks(mMacControlH, &callbacks);
  DataBrowserCustomCallbacks custom;
  InitDataBrowserCustomCallbacks(&custom);
  custom.u.drawItemCallback = NewDataBrowserDrawItemUPP(&DBCustomDrawProc);
  custom.u.hitTestCallback = NewDataBrowserHitTestUPP(&DBCustomHitTestProc);
  custom.u.trackingCallback = NewDataBrowserTrackingUPP(&DBCustomTrackingProc);
  SetDataBrowserCustomCallbacks(mMacControlH, &custom);
  // Item drags start from the control itself once it has the add-drag-item procedure.
  SetDataBrowserSelectionFlags(mMacControlH, kDataBrowserSelectOnlyOne);
}

Boolean LAMNAVDataBrowserimp::HandleKeyPress(const EventRecord& keyEvent) {
  const SInt16 charCode = SInt16(keyEvent.message & charCodeMask);
  const SInt16 keyCode = SInt16((keyEvent.message & keyCodeMask) >> 8);
  // Tab, return, enter, escape and command keys are left to the window, for its buttons and menus.
  if (charCode == 9 || charCode == 13 || charCode == 3 || charCode == 27 ||
      (keyEvent.modifiers & cmdKey))
    return false;
  if (!mMacControlH) return false;
  StControlFocus focus(mControlPane);
  HandleControlKey(mMacControlH, keyCode, charCode, keyEvent.modifiers);
  return true;
}

// ---- Showing places and the history ---------------------------------------------------------

Boolean LAMNAVDataBrowserimp::IsColumnView() const {
  // Without a control the browser counts as being in column view.
  DataBrowserViewStyle style = kDataBrowserColumnView;
  if (mMacControlH) GetDataBrowserViewStyle(mMacControlH, &style);
  return style == kDataBrowserColumnView;
}

FSSpec* LAMNAVDataBrowserimp::Target() const {
  // Without a control the item list's own target stands in for the control's.
  if (!mMacControlH) return mItems->Target();
  DataBrowserItemID target = kDataBrowserNoItem;
  GetDataBrowserTarget(mMacControlH, &target);
  return NavBrowserItems::ItemOf(target);
}

DataBrowserItemID LAMNAVDataBrowserimp::FirstSelectedItem() const {
  DataBrowserItemID first = kDataBrowserNoItem;
  if (mMacControlH)
    ForEachDataBrowserItem(mMacControlH, kDataBrowserNoItem, true, kDataBrowserItemIsSelected,
                           &CollectSelected, &first);
  return first;
}

LPane* LAMNAVDataBrowserimp::FindWindowPane(SInt32 paneID) const {
  // A framework window is searched first, since its panes are all known to it.
  LWindow* window = LWindow::FetchWindowObject(GetPaneWindow());
  if (window) return window->FindPaneByID(paneID);
  // A browser outside a framework window looks among its superviews.
  LView* top = mControlPane ? mControlPane->GetSuperView() : nullptr;
  while (top && top->GetSuperView()) top = top->GetSuperView();
  return top ? top->FindPaneByID(paneID) : nullptr;
}

LWindow* LAMNAVDataBrowserimp::Window() const {
  return LWindow::FetchWindowObject(GetPaneWindow());
}

void LAMNAVDataBrowserimp::ShowThroughChain(const FSSpec& place) {
  if (mMacControlH) {
    // The rows of the place shown before go (their records with them) before the new one
    // is listed.
    SetDataBrowserTarget(mMacControlH, kDataBrowserNoItem);
    RemoveDataBrowserItems(mMacControlH, kDataBrowserNoItem, 0, nullptr, kDataBrowserItemNoProperty);
  }
  // The item list lists the place into the control (when there is one); ReleaseStrays then runs on
  // the same control.
  mItems->ShowPlace(mMacControlH, place);
  mItems->ReleaseStrays(mMacControlH);
}

void LAMNAVDataBrowserimp::SetSpec(const FSSpec& spec) {
  StControlFocus focus(mControlPane);
  ShowThroughChain(spec);
  // The control tells no target change that the program makes itself: the new place has
  // nothing selected, so the default button is back in place of the one that enters a folder,
  // as after a target change to a place with no selection.
  if (!FirstSelectedItem() && FindWindowPane(kDefaultButton) && FindWindowPane(kOpenFolderButton)) {
    ShowHide(kDefaultButton, true, false);
    ShowHide(kOpenFolderButton, false, true);
  }
  // Redrawn, the path popup refilled, and the places list required.
  filedialogs::FinishShow(mControlPane, spec);
}

// The history object does the work; these methods only forward to it.
void LAMNAVDataBrowserimp::SetFSSpec(FSSpec spec) { mHistory.SetFSSpec(spec); }
void LAMNAVDataBrowserimp::TheNewSpec(const FSSpec& spec) { mHistory.TheNewSpec(spec); }
void LAMNAVDataBrowserimp::TheNextSpec() { mHistory.TheNextSpec(); }
void LAMNAVDataBrowserimp::ThePreviousSpec() { mHistory.ThePreviousSpec(); }
void LAMNAVDataBrowserimp::DelRefNum(SInt16 volume) { mHistory.DelRefNum(volume); }

void LAMNAVDataBrowserimp::SetVRefNum(SInt32 volume) {
  // The volume is kept here as well as in the history.
  mVRefNum = volume;
  mHistory.SetVRefNum(volume);
}

void LAMNAVDataBrowserimp::SetupPopup(const FSSpec& spec) {
  filedialogs::SetupBrowserPopup(mControlPane, spec);
}

void LAMNAVDataBrowserimp::DeclareListColumns() {
  UInt32 count = 0;
  // A name column already present means the columns were added on an earlier switch, and adding
  // them again would show each twice.
  GetDataBrowserTableViewColumnCount(mMacControlH, &count);
  for (UInt32 i = 0; i < count; ++i) {
    DataBrowserTableViewColumnID id = 0;
    if (GetDataBrowserTableViewColumnProperty(mMacControlH, i, &id) == noErr && id == kNameProperty)
      return;  // declared by an earlier switch
  }
  auto column = [this](DataBrowserPropertyID property, DataBrowserPropertyType type,
                       DataBrowserPropertyFlags flags, UInt16 minimum, UInt16 maximum,
                       const char* title, SInt16 just) {
    DataBrowserListViewColumnDesc d;
    d.propertyDesc.propertyID = property;
    d.propertyDesc.propertyType = type;
    d.propertyDesc.propertyFlags = flags;
    d.headerBtnDesc.minimumWidth = minimum;
    d.headerBtnDesc.maximumWidth = maximum;
    d.headerBtnDesc.titleOffset = 0;
    d.headerBtnDesc.titleString = title;
    d.headerBtnDesc.btnFontStyle.flags = kControlUseFontMask | kControlUseJustMask;
    d.headerBtnDesc.btnFontStyle.font = kControlFontViewSystemFont;
    d.headerBtnDesc.btnFontStyle.just = just;
    d.headerBtnDesc.btnContentInfo.contentType = kControlContentIconRef;
    d.headerBtnDesc.btnContentInfo.u.iconRef = nullptr;
    AddDataBrowserListViewColumn(mMacControlH, &d, kDataBrowserListViewAppendColumn);
  };
  // Name column up to 480 pixels wide, with the tree's disclosure triangles; the date column
  // follows at 100 to 280.
  column(kNameProperty, kDataBrowserIconAndTextType, 0x00050001, 0, 480, "Nom", 0);
  column(kDateProperty, kDataBrowserDateTimeType, 0x00040100, 100, 280, "Date de modification",
         -2);
  // Records that the list columns now exist.
  mColumnsDeclared = true;
}

void LAMNAVDataBrowserimp::Toogle() {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  // The place: the folder of the first selected item, else the current target.
  FSSpec place{};
  bool havePlace = false;
  // A selected item gives its holding folder, or the item itself when HoldingFolder finds none.
  if (DataBrowserItemID selected = FirstSelectedItem()) {
    if (!filedialogs::HoldingFolder(*NavBrowserItems::ItemOf(selected), place))
      place = *NavBrowserItems::ItemOf(selected);
    havePlace = true;
  } else if (FSSpec* target = Target()) {
    place = *target;
    havePlace = true;
  }
  // The target is cleared before the style changes, so the old rows go before the new view lists
  // anything.
  SetDataBrowserTarget(mMacControlH, kDataBrowserNoItem);
  Rect inset{};
  GetDataBrowserScrollBarInset(mMacControlH, &inset);
  // Only the right inset changes, to 15 pixels; the others stay as read.
  inset.right = 15;
  SetDataBrowserScrollBarInset(mMacControlH, &inset);
  DataBrowserViewStyle style = 0;
  GetDataBrowserViewStyle(mMacControlH, &style);
  if (style == kDataBrowserColumnView) {
    SetDataBrowserViewStyle(mMacControlH, kDataBrowserListView);
    SetDataBrowserTableViewHiliteStyle(mMacControlH, kDataBrowserTableViewFillHilite);
    DeclareListColumns();
    SetDataBrowserListViewDisclosureColumn(mMacControlH, kNameProperty, false);
  } else if (style == kDataBrowserListView) {
    SetDataBrowserViewStyle(mMacControlH, kDataBrowserColumnView);
  }
  // After the switch nothing is selected, so the default button shows and the folder button hides.
  ShowHide(kDefaultButton, true, false);
  ShowHide(kOpenFolderButton, false, true);
  // With neither selection nor target there is no place to list and the control stays empty.
  if (!havePlace) return;
  ShowThroughChain(place);
  SetupPopup(place);
  // The shown folder is selected only when it is its own row (a volume's root).
  if (FSSpec* target = mItems->Target(); target && !mItems->ChainTargeted()) {
    DataBrowserItemID id = NavBrowserItems::IDOf(target);
    SetDataBrowserSelectedItems(mMacControlH, 1, &id, kDataBrowserItemsAdd);
  }
  if (mControlPane) mControlPane->Refresh();
}

void LAMNAVDataBrowserimp::EnableFocusRing(Boolean on) {
  // Acts only on a change, so the moves below stay balanced: each grow is undone by one shrink.
  if (on == mFocusRingInside) return;
  mFocusRingInside = on;
  SInt32 outset = 4;
  // A failed read falls back to 4: on then moves the pane 4 up and left and grows it by 8 both
  // ways; off does the reverse.
  if (GetThemeMetric(kThemeMetricFocusRectOutset, &outset) != noErr) outset = 4;
  if (mControlPane) {
    const SInt16 o = SInt16(outset);
    if (on) {
      mControlPane->MoveBy(-o, -o, true);
      mControlPane->ResizeFrameBy(SInt16(2 * o), SInt16(2 * o), true);
    } else {
      mControlPane->MoveBy(o, o, true);
      mControlPane->ResizeFrameBy(SInt16(-2 * o), SInt16(-2 * o), true);
    }
  }
  // The control is told whether to draw its border.
  if (mMacControlH) SetControlData(mMacControlH, 0, FourCC("brdr"), sizeof(Boolean), &on);
}

// ---- Panes of the window --------------------------------------------------------------------

void LAMNAVDataBrowserimp::ShowHide(SInt32 paneID, bool show, bool required) {
  LPane* pane = FindWindowPane(paneID);
  if (!pane) {
    // A missing required pane throws err_NilPointer; a missing optional one is passed over.
    if (required) Throw_(err_NilPointer);
    return;
  }
  if (show) pane->Show();
  else pane->Hide();
}

void LAMNAVDataBrowserimp::EnableDisable(SInt32 paneID, bool enable) {
  if (LPane* pane = FindWindowPane(paneID)) pane->SetEnabled(enable);
}

// ---- The control's callbacks ----------------------------------------------------------------

LAMNAVDataBrowserimp* LAMNAVDataBrowserimp::FetchImp(ControlRef browser) {
  // A dead control gives null, and a reference of 0 left by the destructor gives null too, so
  // every callback returns early.
  if (!browser || !toolbox::controls::IsValidControl(browser)) return nullptr;
  return reinterpret_cast<LAMNAVDataBrowserimp*>(GetControlReference(browser));
}

// Nothing thrown inside an answer crosses into the control.
OSStatus LAMNAVDataBrowserimp::DBCallbackGetSetItemData(ControlRef browser, DataBrowserItemID item,
                                                        DataBrowserPropertyID property,
                                                        DataBrowserItemDataRef itemData,
                                                        Boolean setValue) {
  LAMNAVDataBrowserimp* imp = FetchImp(browser);
  if (!imp) return errDataBrowserPropertyNotSupported;
  try {
    return imp->GetSetItemData(item, property, itemData, setValue);
  } catch (const LException& e) {
    // A framework exception hands its error code to the control as the status.
    return OSStatus(e.GetErrorCode());
  } catch (...) {
    return errDataBrowserPropertyNotSupported;
  }
}

Boolean LAMNAVDataBrowserimp::DBCallbackCompare(ControlRef browser, DataBrowserItemID itemOne,
                                                DataBrowserItemID itemTwo,
                                                DataBrowserPropertyID sortProperty) {
  LAMNAVDataBrowserimp* imp = FetchImp(browser);
  // Date sorts use the cached dates; every other property, or a control with no browser left, goes
  // to the item list's comparison.
  if (imp && sortProperty == kDateProperty) return imp->DateBefore(itemOne, itemTwo);
  return NavBrowserItems::Compare(itemOne, itemTwo, sortProperty);
}

void LAMNAVDataBrowserimp::DBCallbackItemNotification(ControlRef browser, DataBrowserItemID item,
                                                      DataBrowserItemNotification message) {
  LAMNAVDataBrowserimp* imp = FetchImp(browser);
  if (!imp) return;
  try {
    imp->ItemNotification(item, message);
  } catch (...) {
    // Reported by the debugging alert where it was thrown; the control goes on.
  }
}

Boolean LAMNAVDataBrowserimp::DBCallbackAddDragItem(ControlRef, DragRef theDrag,
                                                    DataBrowserItemID item, DragItemRef* itemRef) {
  if (item == kDataBrowserNoItem || !itemRef) return false;
  const FSSpec& spec = *NavBrowserItems::ItemOf(item);
  // The 80-byte flavor holds the type at 0, the creator at 4, the Finder flags at 8 and 9, all
  // big-endian, then the FSSpec from byte 10; without Finder info the first ten bytes stay zero.
  UInt8 flavor[80] = {};
  FInfo info{};
  if (FSpGetFInfo(&spec, &info) == noErr) {
    auto put32 = [&](int at, UInt32 v) {
      for (int i = 0; i < 4; ++i) flavor[at + i] = UInt8(v >> (24 - 8 * i));
    };
    put32(0, info.fdType);
    put32(4, info.fdCreator);
    flavor[8] = UInt8(info.fdFlags >> 8);
    flavor[9] = UInt8(info.fdFlags);
  }
  std::memcpy(flavor + 10, &spec, sizeof(FSSpec));
  // Only this program receives the flavor; other programs do not see it.
  return AddDragItemFlavor(theDrag, *itemRef, FourCC("hfs "), flavor, sizeof flavor,
                           flavorSenderOnly) == noErr;
}

void LAMNAVDataBrowserimp::DBCallbackPostProcessDrag(ControlRef browser, DragRef, OSStatus) {
  LAMNAVDataBrowserimp* imp = FetchImp(browser);
  if (!imp || !imp->mControlPane) return;
  // The pane is focused before it is drawn, so the redraw after the drag lands in the control's
  // own port.
  imp->mControlPane->FocusDraw();
  imp->mControlPane->Draw(nullptr);
}

void LAMNAVDataBrowserimp::DBCallbackGetHelpContent(ControlRef browser, DataBrowserItemID item,
                                                    DataBrowserPropertyID property,
                                                    HMContentRequest inRequest,
                                                    HMContentProvidedType* outContentProvided,
                                                    HMHelpContentPtr ioHelpContent) {
  if (LAMNAVDataBrowserimp* imp = FetchImp(browser))
    imp->GetHelpContent(item, property, inRequest, outContentProvided, ioHelpContent);
}

void LAMNAVDataBrowserimp::DBCustomDrawProc(ControlRef browser, DataBrowserItemID item,
                                            DataBrowserPropertyID property,
                                            DataBrowserItemState itemState, const Rect* theRect,
                                            SInt16, Boolean) {
  LAMNAVDataBrowserimp* imp = FetchImp(browser);
  if (!imp || !theRect) return;
  try {
    imp->DrawCell(item, property, itemState, *theRect);
  } catch (...) {
  }
}

Boolean LAMNAVDataBrowserimp::DBCustomHitTestProc(ControlRef, DataBrowserItemID,
                                                  DataBrowserPropertyID, const Rect*,
                                                  const Rect*) {
  // Every point in a custom cell counts as a hit.
  return true;
}

DataBrowserTrackingResult LAMNAVDataBrowserimp::DBCustomTrackingProc(ControlRef,
                                                                     DataBrowserItemID,
                                                                     DataBrowserPropertyID,
                                                                     const Rect*, Point,
                                                                     EventModifiers) {
  // Every click in a custom cell is reported as a hit on its content.
  return kDataBrowserContentHit;
}

// ---- Answers --------------------------------------------------------------------------------

IconRef LAMNAVDataBrowserimp::GenericDocumentIcon() {
  // Fetched on first use and kept until the destructor releases it.
  if (!mGenericDocument) GetIconRef(0, kSystemIconsCreator, kGenericDocumentIcon, &mGenericDocument);
  return mGenericDocument;
}

OSStatus LAMNAVDataBrowserimp::GetSetItemData(DataBrowserItemID item,
                                              DataBrowserPropertyID property,
                                              DataBrowserItemDataRef itemData, Boolean setValue) {
  // The browser's items are read only: every set request is refused, as is a request for no item.
  if (setValue || item == kDataBrowserNoItem) return errDataBrowserPropertyNotSupported;
  const FSSpec& spec = *NavBrowserItems::ItemOf(item);
  switch (property) {
    case kNameProperty:
    case kDataBrowserItemSelfIdentityProperty: {
      FSRef ref;
      // An item with no file-system reference shows its stored name with the generic document
      // icon.
      if (FSpMakeFSRef(&spec, &ref) != noErr) {
        SetDataBrowserItemDataText(itemData, StoredName(spec).c_str());
        return SetDataBrowserItemDataIcon(itemData, GenericDocumentIcon());
      }
      HFSUniStr255 uni;
      // A catalogue error goes back to the control as the request's status.
      if (OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &uni, nullptr, nullptr))
        return err;
      SetDataBrowserItemDataText(itemData, Utf8Of(uni).c_str());
      // The icon stays alive in Icon Services' own list while the control draws it.
      IconRef icon = nullptr;
      if (GetIconRefFromFileInfo(&ref, 0, nullptr, kFSCatInfoNone, nullptr,
                                 kIconServicesNormalUsageFlag, &icon, nullptr) == noErr) {
        SetDataBrowserItemDataIcon(itemData, icon);
        ReleaseIconRef(icon);
      }
      return noErr;
    }
    case kDateProperty: {
      FSRef ref;
      FSCatalogInfo info;
      if (FSpMakeFSRef(&spec, &ref) != noErr ||
          FSGetCatalogInfo(&ref, kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr) != noErr)
        return noErr;  // no date to show
      // A long date-time counts local time; the catalogue's date is universal time.
      return SetDataBrowserItemDataLongDateTime(
          itemData, LocalSecondsOf(info.contentModDate.lowSeconds));
    }
    case kDataBrowserItemParentContainerProperty:
      // Every row is reported with no parent item.
      return SetDataBrowserItemDataItemID(itemData, kDataBrowserNoItem);
    case kDataBrowserColumnViewPreviewProperty:
      // The preview is drawn by the custom drawing; it asks for nothing here, and makes no
      // sound on each request.
      return noErr;
    // Every other property is answered by the item list.
    default: return mItems->GetSetItemData(item, property, itemData, setValue);
  }
}

Boolean LAMNAVDataBrowserimp::DateBefore(DataBrowserItemID one, DataBrowserItemID two) {
  // A missing item never sorts before another.
  if (one == kDataBrowserNoItem || two == kDataBrowserNoItem) return false;
  return ModificationDateOf(one) < ModificationDateOf(two);
}

UInt32 LAMNAVDataBrowserimp::ModificationDateOf(DataBrowserItemID item) {
  // One catalogue read per item and sort: a sort compares each item many times. The dates
  // are read afresh for each sort the control announces and for each listing.
  auto cached = mDateCache.find(item);
  if (cached != mDateCache.end()) return cached->second;
  // The catalogue's content date is the item's modification time: read from the item alone,
  // without the rest of its catalogue record.
  std::string path;
  toolbox::files::Item found;
  UInt32 date = 0;
  // An item that cannot be located has date 0 and so sorts before every dated one.
  if (toolbox::files::LocateSpec(*NavBrowserItems::ItemOf(item), path, found) == noErr)
    date = toolbox::files::MacSecondsUTC(found.info.st_mtim);
  // Cached until the next sort, listing, folder change or the item's removal clears it.
  mDateCache.emplace(item, date);
  return date;
}

void LAMNAVDataBrowserimp::GetHelpContent(DataBrowserItemID item, DataBrowserPropertyID property,
                                          HMContentRequest request,
                                          HMContentProvidedType* provided,
                                          HMHelpContentPtr content) {
  // Help is given only for name cells and only when content is asked for.
  if ((property != kNameProperty && property != kDataBrowserItemSelfIdentityProperty) ||
      request != kHMSupplyContent || item == kDataBrowserNoItem || !content)
    return;
  const FSSpec& spec = *NavBrowserItems::ItemOf(item);
  std::string name;
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) {
    name = StoredName(spec);
  } else {
    HFSUniStr255 uni;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &uni, nullptr, nullptr) != noErr) return;
    name = Utf8Of(uni);
  }
  // The name fills the content slot at kHMMaximumContentIndex.
  content->content[kHMMaximumContentIndex].contentType = kHMCFStringContent;
  content->content[kHMMaximumContentIndex].text = name;
  if (provided) *provided = kHMContentProvided;
}

// ---- Notifications --------------------------------------------------------------------------

void LAMNAVDataBrowserimp::ItemNotification(DataBrowserItemID item,
                                            DataBrowserItemNotification message) {
  // A sort clears the cache before the no-item return, since the sort notice may carry no item.
  if (message == kDataBrowserContainerSorting) mDateCache.clear();
  if (item == kDataBrowserNoItem) return;
  switch (message) {
    case kDataBrowserItemAdded: mItems->ItemAdded(item); break;
    case kDataBrowserItemRemoved:
      // A removed row stops being watched and loses its cached date before the item list lets its
      // record go.
      mWatch->Unwatch(item);
      mDateCache.erase(item);
      mItems->ItemRemoved(item);
      break;
    case kDataBrowserItemSelected: ItemSelected(item); break;
    case kDataBrowserItemDoubleClicked: ItemDoubleClicked(item); break;
    case kDataBrowserContainerOpened: ContainerOpened(item); break;
    case kDataBrowserContainerClosed: mWatch->Unwatch(item); break;
    case kDataBrowserTargetChanged: TargetChanged(item); break;
    default: break;
  }
}

void LAMNAVDataBrowserimp::ItemSelected(DataBrowserItemID item) {
  FSSpec resolved;
  Boolean isFolder = false;
  // Aliases are resolved first; an item that does not resolve keeps isFolder false and counts as a
  // file.
  NavBrowserItems::ResolveItem(*NavBrowserItems::ItemOf(item), resolved, isFolder);
  ShowHide(kDefaultButton, !isFolder, false);
  // The folder button is required, so a window without it throws here.
  ShowHide(kOpenFolderButton, isFolder, true);
  // A file chosen in the open window can be opened with its button. The column view keeps
  // the folder that holds the file as its target, and the list view never moves its target
  // on a selection, so no target change comes to enable the button. In the save sheet the
  // button saves, and the name field and the folder decide.
  LWindow* window = Window();
  if (!isFolder && !(window && window->GetPaneID() == kSaveSheetID))
    EnableDisable(kDefaultButton, true);
}

bool LAMNAVDataBrowserimp::SendOpenDocumentsEvent(const FSSpec& file) {
  // The event goes to this same process, which opens the file as if it had been opened from the
  // Finder.
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  if (AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address) != noErr) return false;
  AppleEvent event;
  bool sent = false;
  if (AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, &address, kAutoGenerateReturnID,
                         kAnyTransactionID, &event) == noErr) {
    // The file goes as the direct object, an FSSpec; without it nothing is sent.
    if (AEPutParamPtr(&event, keyDirectObject, typeFSS, &file, sizeof(FSSpec)) == noErr)
      sent = AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr,
                    nullptr) == noErr;
    // The event and the address are disposed on every path once created.
    AEDisposeDesc(&event);
  }
  AEDisposeDesc(&address);
  return sent;
}

void LAMNAVDataBrowserimp::ItemDoubleClicked(DataBrowserItemID item) {
  FSSpec resolved;
  Boolean isFolder = false;
  const bool ok = NavBrowserItems::ResolveItem(*NavBrowserItems::ItemOf(item), resolved, isFolder);
  if (ok && !isFolder) {
    bool sent = false;
    try {
      // A hook set in mSendOpenDocuments replaces the event; a throw from it counts as not sent.
      sent = mSendOpenDocuments ? mSendOpenDocuments(resolved) : SendOpenDocumentsEvent(resolved);
    } catch (...) {
      sent = false;
    }
    // The window stays for another try when the file could not be handed over.
    if (sent) {
      // The framework's window is hidden when there is one, else the bare window.
      if (LWindow* window = Window()) window->Hide();
      else if (WindowRef w = GetPaneWindow()) HideWindow(w);
    }
    return;
  }
  // A folder, or an alias to one, opens in list view; the column view opens it itself. An
  // item that does not resolve is no folder to show.
  if (ok && !IsColumnView()) SetFSSpec(resolved);
  // After a folder opens nothing is selected, so the default button is back.
  ShowHide(kDefaultButton, true, false);
  ShowHide(kOpenFolderButton, false, true);
}

void LAMNAVDataBrowserimp::ContainerOpened(DataBrowserItemID item) {
  // Opening a container relists it, so every cached date is read afresh.
  mDateCache.clear();
  std::vector<FSSpec*> rows;
  std::vector<DataBrowserItemID> containers;
  // A big folder that takes long shows how far its listing is; the bar goes with the
  // listing's end, once its rows are in.
  filedialogs::NavListingProgress progress(mControlPane, mShowWindowForListing);
  const NavBrowserItems::ProgressProc step = [&progress](std::size_t done, std::size_t total) {
    progress.Step(done, total);
  };
  // ListContainer reports each new row with its container, in order, and advances the progress bar
  // through step.
  mItems->ListContainer(
      [&](DataBrowserItemID container, FSSpec* row) {
        containers.push_back(container);
        rows.push_back(row);
      },
      item, IsColumnView(), &step);
  // One addition per container, so that the control sorts once.
  for (size_t start = 0; start < rows.size();) {
    size_t end = start;
    std::vector<DataBrowserItemID> ids;
    while (end < rows.size() && containers[end] == containers[start])
      ids.push_back(NavBrowserItems::IDOf(rows[end++]));
    if (mMacControlH)
      AddDataBrowserItems(mMacControlH, containers[start], UInt32(ids.size()), ids.data(),
                          kDataBrowserItemNoProperty);
    start = end;
  }
  FSSpec folder;
  Boolean isFolder = false;
  // An item that does not resolve to a folder is watched and judged under its own spec.
  if (!NavBrowserItems::ResolveItem(*NavBrowserItems::ItemOf(item), folder, isFolder) || !isFolder)
    folder = *NavBrowserItems::ItemOf(item);
  std::string path;
  // The folder is watched only when its path can be found.
  if (toolbox::files::PathOfSpec(folder, path) == noErr) mWatch->Watch(item, path);
  // The pump starts with the first watched folder and stops in PumpFolderChanges when none is
  // left.
  if (mWatch->Count() && !mWatchPump->IsIdling()) mWatchPump->StartIdling();
  ApplyOpenSaveRule(folder);
}

void LAMNAVDataBrowserimp::ApplyOpenSaveRule(const FSSpec& folder) {
  LPane* button = FindWindowPane(kDefaultButton);
  // The button starts enabled; each rule below may disable it.
  if (button) button->Enable();
  FSRef ref;
  const bool haveRef = FSpMakeFSRef(&folder, &ref) == noErr;
  // A locked folder disables the button whatever else holds.
  if (haveRef && FSCheckLock(&ref) != noErr) {
    if (button) button->Disable();
    return;
  }
  // Rights that cannot be read count as no write access.
  SInt32 rights = 0;
  if (!haveRef || FSGetDirAccess(&ref, nullptr, nullptr, &rights) != noErr ||
      !(UInt32(rights) & kWriteAccess)) {
    if (button) button->Disable();
    return;
  }
  if (!button) return;
  LWindow* window = Window();
  // In the save sheet the button saves only with a name typed, as the field's length byte shows.
  if (window && window->GetPaneID() == kSaveSheetID) {
    LPane* field = FindWindowPane(kNameField);
    // The save sheet must hold the name field; its absence throws.
    ThrowIfNil_(field);
    Str255 text;
    field->GetDescriptor(text);
    button->SetEnabled(text[0] > 0);
  } else {
    // In the open window the button waits for a file selection, which ItemSelected enables.
    button->Disable();
  }
}

void LAMNAVDataBrowserimp::TargetChanged(DataBrowserItemID item) {
  FSSpec place{};
  // A selected row decides the place; only with no selection does the new target stand in.
  if (DataBrowserItemID selected = FirstSelectedItem()) {
    place = *NavBrowserItems::ItemOf(selected);
  } else {
    // The buttons swap only when both are in the window.
    if (FindWindowPane(kDefaultButton) && FindWindowPane(kOpenFolderButton)) {
      ShowHide(kDefaultButton, true, false);
      ShowHide(kOpenFolderButton, false, true);
    }
    place = *NavBrowserItems::ItemOf(item);
  }
  FSSpec resolved;
  Boolean isFolder = false;
  NavBrowserItems::ResolveItem(place, resolved, isFolder);
  // A place that is not a folder can be opened, so the default button is enabled.
  if (!isFolder) EnableDisable(kDefaultButton, true);
  // Only the column view records the place in the history and the popup.
  if (!IsColumnView()) return;
  // The history keeps folders, once each, and leaves out the targets its own shows set.
  TheNewSpec(place);
  SetupPopup(place);
}

// ---- Drawing --------------------------------------------------------------------------------

void LAMNAVDataBrowserimp::DrawCell(DataBrowserItemID item, DataBrowserPropertyID property,
                                    DataBrowserItemState itemState, const Rect& cell) {
  // Date cells are drawn by the control itself; a row with no item draws nothing.
  if (item == kDataBrowserNoItem || property == kDateProperty) return;
  if (property != kNameProperty) {
    DrawPreview(item, cell);
    return;
  }
  if (itemState & kDataBrowserItemIsSelected) {
    SInt32 version = 0;
    Gestalt(gestaltSystemVersion, &version);
    const bool inactive = mMacControlH && !IsControlActive(mMacControlH);
    // From system version 0x1030 on, a selection in an inactive control uses the secondary
    // highlight.
    SetThemeBackground(version >= 0x1030 && inactive ? kThemeBrushSecondaryHighlightColor
                                                     : kThemeBrushPrimaryHighlightColor,
                       32, true);
    EraseRect(&cell);
  }
  const FSSpec& spec = *NavBrowserItems::ItemOf(item);
  // The icon is a square as wide as the row is tall, at the cell's left.
  const SInt16 side = SInt16(cell.bottom - cell.top);
  Rect iconBox{cell.top, cell.left, cell.bottom, SInt16(cell.left + side)};
  RGBBackColor(&kWhite);
  FSSpec resolved;
  Boolean isFolder = false;
  NavBrowserItems::ResolveItem(spec, resolved, isFolder);
  // Folders always draw active; files are dimmed when the item list's filter rejects them.
  const bool active = isFolder || mItems->PassesFilter(spec);
  RGBForeColor(active ? &kBlack : &kDimmed);
  FSRef ref;
  IconRef icon = nullptr;
  std::string name;
  if (FSpMakeFSRef(&spec, &ref) == noErr &&
      GetIconRefFromFileInfo(&ref, 0, nullptr, kFSCatInfoNone, nullptr,
                             kIconServicesNormalUsageFlag, &icon, nullptr) == noErr) {
    PlotIconRef(&iconBox, kAlignNone, active ? kTransformNone : kTransformDisabled,
                kIconServicesNormalUsageFlag, icon);
    ReleaseIconRef(icon);
    // A name that cannot be read in Unicode falls back to the stored name.
    if (!UnicodeNameOf(spec, name)) name = StoredName(spec);
  } else {
    PlotIconRef(&iconBox, kAlignNone, active ? kTransformNone : kTransformDisabled,
                kIconServicesNormalUsageFlag, GenericDocumentIcon());
    name = StoredName(spec);
  }
  RGBForeColor(active ? &kBlack : &kDimmed);
  // The name as the file system gives it, whatever its characters.
  auto measure = [](const std::uint8_t* text, std::size_t length) {
    return int(toolbox::quickdraw::UTF8TextWidth(
        std::string_view(reinterpret_cast<const char*>(text), length)));
  };
  // The name is cut in the middle to fit between the icon's 10-pixel gap and the cell's right
  // edge.
  toolbox::textutils::TruncateUTF8ToWidth(name, cell.right - iconBox.right - 10,
                                          toolbox::textutils::TruncWhere::kMiddle, measure);
  // The baseline sits 5 pixels above the cell's bottom.
  MoveTo(SInt16(iconBox.right + 10), SInt16(cell.bottom - 5));
  toolbox::quickdraw::DrawUTF8Text(name);
  // Black is restored for the control's next drawing.
  RGBForeColor(&kBlack);
}

void LAMNAVDataBrowserimp::DrawPreview(DataBrowserItemID item, const Rect& cell) {
  if (item == kDataBrowserNoItem) return;
  const FSSpec& spec = *NavBrowserItems::ItemOf(item);
  std::string name;
  FSCatalogInfo info;
  FSRef ref;
  // An item whose name or catalogue record cannot be read has no preview.
  if (!UnicodeNameOf(spec, name, &info, &ref)) return;
  Rect iconBox;
  // A 128-pixel icon centred across the cell, 12 pixels below its top.
  iconBox.left = SInt16((cell.left + cell.right) / 2 - 64);
  iconBox.top = SInt16(cell.top + 12);
  iconBox.right = SInt16(iconBox.left + 128);
  iconBox.bottom = SInt16(iconBox.top + 128);
  IconRef icon = nullptr;
  if (GetIconRefFromFileInfo(&ref, 0, nullptr, kFSCatInfoNone, nullptr,
                             kIconServicesNormalUsageFlag, &icon, nullptr) == noErr) {
    PlotIconRef(&iconBox, kAlignNone, kTransformNone, kIconServicesNormalUsageFlag, icon);
    ReleaseIconRef(icon);
  }
  RGBBackColor(&kWhite);
  RGBForeColor(&kBlack);
  TextFont(systemFont);
  TextSize(0);
  // Labels and values are UTF-8: the name is drawn as the file system gives it.
  auto line = [&](SInt16 below, const char* label, SInt16 valueLeft, const std::string& value) {
    const SInt16 baseline = SInt16(iconBox.bottom + below);
    MoveTo(SInt16(cell.left + 4), baseline);
    toolbox::quickdraw::DrawUTF8Text(label);
    MoveTo(SInt16(cell.left + valueLeft), baseline);
    toolbox::quickdraw::DrawUTF8Text(value);
  };
  auto dateText = [](const UTCDateTime& when) {
    Str255 date;
    DateString(when.lowSeconds, shortDate, date, nullptr);
    return toolbox::text::MacRomanToUTF8(
        std::string_view(reinterpret_cast<const char*>(date + 1), date[0]));
  };
  // Baselines 35, 52 and 70 pixels below the icon: name, creation date and modification date.
  line(35, "Type : ", 50, name);
  line(52, "créé le : ", 60, dateText(info.createDate));
  line(70, "Modifiéé le : ", 80, dateText(info.contentModDate));
}

// ---- Folders changed by other programs ------------------------------------------------------

bool LAMNAVDataBrowserimp::PumpFolderChanges() {
  const bool changed = mWatch->Pump();
  // With nothing watched the pump stops idling until ContainerOpened starts it again.
  if (!mWatch->Count() && mWatchPump->IsIdling()) mWatchPump->StopIdling();
  return changed;
}

bool LAMNAVDataBrowserimp::IsWatching(DataBrowserItemID container) const {
  return mWatch->IsWatching(container);
}

void LAMNAVDataBrowserimp::FolderChanged(DataBrowserItemID opened) {
  if (!mMacControlH) return;
  mDateCache.clear();
  const FSSpec& item = *NavBrowserItems::ItemOf(opened);
  // A volume's root lists its rows at the top level, which the control knows as no item.
  const DataBrowserItemID container = item.parID == fsRtParID ? kDataBrowserNoItem : opened;
  // The rows there now, by name.
  Handle held = NewHandle(0);
  // The handle grows to hold the IDs of the container's direct rows.
  GetDataBrowserItems(mMacControlH, container, false, kDataBrowserItemAnyState, held);
  const size_t count = size_t(GetHandleSize(held)) / sizeof(DataBrowserItemID);
  std::map<std::string, DataBrowserItemID> rows;
  for (size_t i = 0; i < count; ++i) {
    DataBrowserItemID id = reinterpret_cast<DataBrowserItemID*>(*held)[i];
    const FSSpec& row = *NavBrowserItems::ItemOf(id);
    // Rows are keyed by the stored name's bytes, length byte included.
    rows.emplace(std::string(reinterpret_cast<const char*>(row.name), row.name[0] + 1u), id);
  }
  DisposeHandle(held);
  // The folder's entries now: new ones become rows, rows with no entry go.
  std::vector<DataBrowserItemID> added;
  mItems->ListContainer(
      [&](DataBrowserItemID, FSSpec* record) {
        auto found = rows.find(std::string(reinterpret_cast<const char*>(record->name),
                                           record->name[0] + 1u));
        if (found != rows.end()) {
          // A row already shown keeps its record; the fresh record the listing made for it is
          // disposed.
          if (NavBrowserItems::ItemOf(found->second) != record) mItems->Dispose(record);
          // Rows matched here stay; whatever is left afterwards has no entry in the folder.
          rows.erase(found);
        } else {
          added.push_back(NavBrowserItems::IDOf(record));
        }
      },
      opened, IsColumnView());
  std::vector<DataBrowserItemID> gone;
  for (const auto& [name, id] : rows)
    if (NavBrowserItems::ItemOf(id) != mItems->Target()) gone.push_back(id);
  StControlFocus focus(mControlPane);
  // Gone rows are removed before new ones are added.
  if (!gone.empty())
    RemoveDataBrowserItems(mMacControlH, container, UInt32(gone.size()), gone.data(),
                           kDataBrowserItemNoProperty);
  if (!added.empty())
    AddDataBrowserItems(mMacControlH, container, UInt32(added.size()), added.data(),
                        kDataBrowserItemNoProperty);
  if ((!gone.empty() || !added.empty()) && mControlPane) mControlPane->Refresh();
}
