// The implementation behind the file browser pane (LDataNAVBrowser, CNavDataBrowser): the
// toolbox data browser in column view or list view, its items (one heap FSSpec record per
// row, see NavBrowserItems), the callbacks it answers, the history and path popup of the
// places it shows, and what an item notification does to the panes of its window (the
// default button 12, the open-folder button 15, the name field 3, the path popup 5 and the
// history buttons 6 and 7). While a folder is shown, changes made to it by other programs
// show up in the browser.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "filedialogs/NavBrowserHistory.h"
#include "filedialogs/NavBrowserItems.h"
#include "framework/LAMControlImp.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/files/Files.h"

class LPane;
class LWindow;

namespace filedialogs {
class NavBrowserWatch;
}

class LAMNAVDataBrowserimp : public LAMControlImp, private filedialogs::NavBrowserHistory::Host {
 public:
  static constexpr ClassIDT class_ID = FourCC("inav");

  // The browser's columns: the name (icon and name) and the modification date.
  static constexpr DataBrowserPropertyID kNameProperty = FourCC("flvr");
  static constexpr DataBrowserPropertyID kDateProperty = FourCC("date");

  // Reads the filter settings of the layout (files enabled, show invisibles, creator, the
  // type count and the types); a null stream gives a browser of folders only.
  explicit LAMNAVDataBrowserimp(LStream* stream = nullptr);
  ~LAMNAVDataBrowserimp() override;
  static void RegisterClass(ClassIDT id);

  // Makes the data browser control in column view, deactivated; errors are thrown.
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  // Empties the chain and the history and installs the callbacks.
  void FinishCreateSelf() override;
  // Tab, Return, Enter, Escape and Command keys are declined; the rest go to the control.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;

  // ---- Operations the browser pane forwards ----
  // Shows a place and records it in the history, unless it is the current entry.
  void SetFSSpec(FSSpec spec);
  // Shows a place without touching the history.
  void SetSpec(const FSSpec& spec) override;
  // Records a place as the new current history entry.
  void TheNewSpec(const FSSpec& spec);
  void TheNextSpec();
  void ThePreviousSpec();
  // A volume went away: its history entries go and the new current entry is shown.
  void DelRefNum(SInt16 volume);
  // Shows and records the root folder of that volume (nothing for an unknown volume).
  void SetVRefNum(SInt32 volume);
  // Switches between column view and list view.
  void Toogle();
  // Refills the path popup (pane 5) for a place, with the items' icons.
  void SetupPopup(const FSSpec& spec);
  // Grows the pane by the focus-ring outset (or shrinks it back) and tells the control.
  void EnableFocusRing(Boolean on);

  // ---- State ----
  Boolean IsColumnView() const;
  Boolean FocusRingInside() const { return mFocusRingInside; }
  filedialogs::NavBrowserItems& Items() { return *mItems; }
  const filedialogs::NavBrowserHistory& History() const { return mHistory; }
  // The browser's current target record (the shown folder), or null.
  FSSpec* Target() const;
  // The first selected item from the top level down, all depths; kDataBrowserNoItem when none.
  DataBrowserItemID FirstSelectedItem() const;
  // A pane of the browser's window by pane ID, or null.
  LPane* FindWindowPane(SInt32 paneID) const;

  // The open-documents event for a double-clicked file; returns whether it was sent. The
  // default sends 'aevt'/'odoc' to the program itself without waiting for a reply.
  using OpenDocumentsSender = std::function<bool(const FSSpec& file)>;
  void SetOpenDocumentsSender(OpenDocumentsSender sender) { mSendOpenDocuments = std::move(sender); }
  static bool SendOpenDocumentsEvent(const FSSpec& file);

  // ---- Callbacks of the control (found through the control's reference) ----
  static LAMNAVDataBrowserimp* FetchImp(ControlRef browser);
  static OSStatus DBCallbackGetSetItemData(ControlRef browser, DataBrowserItemID item,
                                           DataBrowserPropertyID property,
                                           DataBrowserItemDataRef itemData, Boolean setValue);
  static Boolean DBCallbackCompare(ControlRef browser, DataBrowserItemID itemOne,
                                   DataBrowserItemID itemTwo, DataBrowserPropertyID sortProperty);
  static void DBCallbackItemNotification(ControlRef browser, DataBrowserItemID item,
                                         DataBrowserItemNotification message);
  static Boolean DBCallbackAddDragItem(ControlRef browser, DragRef theDrag,
                                       DataBrowserItemID item, DragItemRef* itemRef);
  static void DBCallbackPostProcessDrag(ControlRef browser, DragRef theDrag,
                                        OSStatus trackDragResult);
  static void DBCallbackGetHelpContent(ControlRef browser, DataBrowserItemID item,
                                       DataBrowserPropertyID property, HMContentRequest inRequest,
                                       HMContentProvidedType* outContentProvided,
                                       HMHelpContentPtr ioHelpContent);
  static void DBCustomDrawProc(ControlRef browser, DataBrowserItemID item,
                               DataBrowserPropertyID property, DataBrowserItemState itemState,
                               const Rect* theRect, SInt16 gdDepth, Boolean colorDevice);
  static Boolean DBCustomHitTestProc(ControlRef browser, DataBrowserItemID itemID,
                                     DataBrowserPropertyID property, const Rect* theRect,
                                     const Rect* mouseRect);
  static DataBrowserTrackingResult DBCustomTrackingProc(ControlRef browser,
                                                        DataBrowserItemID itemID,
                                                        DataBrowserPropertyID property,
                                                        const Rect* theRect, Point startPt,
                                                        EventModifiers modifiers);

  // ---- What the callbacks do, per instance ----
  OSStatus GetSetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                          DataBrowserItemDataRef itemData, Boolean setValue);
  void ItemNotification(DataBrowserItemID item, DataBrowserItemNotification message);
  void GetHelpContent(DataBrowserItemID item, DataBrowserPropertyID property,
                      HMContentRequest request, HMContentProvidedType* provided,
                      HMHelpContentPtr content);
  void DrawCell(DataBrowserItemID item, DataBrowserPropertyID property,
                DataBrowserItemState itemState, const Rect& cell);
  void DrawPreview(DataBrowserItemID item, const Rect& cell);

  // Shows the browser's window when a listing takes long while the window is hidden (set
  // by a window that shows itself as soon as it is made, for its start folder); none: the
  // window stays as it is and the watch cursor alone shows the work.
  void SetShowWindowForListing(std::function<void()> show) {
    mShowWindowForListing = std::move(show);
  }

  // Lists a folder the control opened into it, watches it, then applies the default
  // button's rule; a listing that takes long shows its progress (NavListingProgress).
  void ContainerOpened(DataBrowserItemID item);
  // A folder being shown changed on disk: rows are added or removed to match it.
  void FolderChanged(DataBrowserItemID opened);
  // Takes in what the folder monitors reported (the run loop's idler does this); answers
  // whether a shown folder changed.
  bool PumpFolderChanges();
  bool IsWatching(DataBrowserItemID container) const;
  // Whether item one's modification date is before item two's.
  Boolean DateBefore(DataBrowserItemID one, DataBrowserItemID two);

 private:
  class WatchPump;
  LPane* FindHistoryPane(SInt32 paneID) override { return FindWindowPane(paneID); }
  LWindow* Window() const;
  // The list view's two columns, declared once.
  void DeclareListColumns();
  // Replaces the rows by those of a place: the chain is built, its first entry (or the
  // place's own record) becomes the target, the chain is freed.
  void ShowThroughChain(const FSSpec& place);
  IconRef GenericDocumentIcon();
  UInt32 ModificationDateOf(DataBrowserItemID item);
  void ItemSelected(DataBrowserItemID item);
  void ItemDoubleClicked(DataBrowserItemID item);
  void TargetChanged(DataBrowserItemID item);
  void ApplyOpenSaveRule(const FSSpec& folder);
  void ShowHide(SInt32 paneID, bool show, bool required);
  void EnableDisable(SInt32 paneID, bool enable);

  std::unique_ptr<filedialogs::NavBrowserItems> mItems;
  filedialogs::NavBrowserHistory mHistory{*this};
  std::unique_ptr<filedialogs::NavBrowserWatch> mWatch;
  std::unique_ptr<WatchPump> mWatchPump;
  OpenDocumentsSender mSendOpenDocuments;
  std::function<void()> mShowWindowForListing;
  Boolean mFocusRingInside = true;
  Boolean mColumnsDeclared = false;
  SInt32 mVRefNum = 0;
  IconRef mGenericDocument = nullptr;
  std::unordered_map<DataBrowserItemID, UInt32> mDateCache;  // modification dates of one sort
};
