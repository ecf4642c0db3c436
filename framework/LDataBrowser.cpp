/*
 * Connects the pane to the toolbox Data Browser control. Item operations fetch GetMacControl() and
 * pass their arguments straight to the matching Data Browser call, returning its status, while the
 * callback methods give default answers for subclasses to replace. FetchBrowser maps a control
 * back to its pane through a control property that holds the pane pointer. Drag acceptance and
 * receipt loop over the drag's items and defer each one to ItemIsAcceptable or ReceiveDragItem. A
 * contextual-menu click is offered to the control first, and the ordinary click path runs only
 * when the control did not handle it.
 */
#include "framework/LDataBrowser.h"

#include "framework/LAMControlImp.h"
#include "framework/LDataBrowserImp.h"
#include "framework/StControlFocus.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"

LDataBrowser::LDataBrowser(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {}

LDataBrowser::~LDataBrowser() = default;

LDataBrowser* LDataBrowser::FetchBrowser(ControlRef control) {
  if (!control) return nullptr;
  LControlPane* pane = nullptr;
  UInt32 actual = 0;
  // The property must exist and hold exactly one pointer's worth of bytes; anything else is not
  // taken as a pane.
  if (GetControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagPane,
                         sizeof pane, &actual, &pane) != noErr ||
      actual != sizeof pane)
    return nullptr;
  // dynamic_cast gives null when the control belongs to some other kind of control pane.
  return dynamic_cast<LDataBrowser*>(pane);
}

void LDataBrowser::ClickSelf(const SMouseDownEvent& mouseDown) {
  ControlRef control = GetMacControl();
  if (control && IsShowContextualMenuClick(&mouseDown.macEvent)) {
    Point where = mouseDown.whereLocal;
    // The control's contextual-menu call takes port coordinates, so the local point is converted
    // first.
    LocalToPortPoint(where);
    Boolean shown = false;
    OSStatus handled = eventNotHandledErr;
    {
      // The focus object lives only for the contextual-menu call; its block ends before any
      // fallback runs.
      StControlFocus focus(this);
      handled = HandleControlContextualMenuClick(control, where, &shown);
    }
    // Any other status, including the initial eventNotHandledErr, lets the click fall through to
    // ordinary handling.
    if (handled == noErr) return;
  }
  LControlPane::ClickSelf(mouseDown);
}

OSStatus LDataBrowser::ItemData(DataBrowserItemID, DataBrowserPropertyID,
                                DataBrowserItemDataRef, Boolean) {
  return errDataBrowserPropertyNotSupported;
}

Boolean LDataBrowser::CompareItems(DataBrowserItemID, DataBrowserItemID,
                                   DataBrowserPropertyID) {
  return false;
}

void LDataBrowser::ItemNotification(DataBrowserItemID, DataBrowserItemNotification message) {
  // The notification number itself becomes the message, so listeners compare it against the Data
  // Browser notification constants.
  BroadcastMessage(static_cast<MessageT>(message), nullptr);
}

Boolean LDataBrowser::AddDragItem(DragRef, DataBrowserItemID, DragItemRef*) { return false; }

Boolean LDataBrowser::AcceptDrag(DragRef drag, DataBrowserItemID) {
  UInt16 count = 0;
  // A null drag, a failed count or an empty drag is refused.
  if (!drag || CountDragItems(drag, &count) != noErr || count == 0) return false;
  for (UInt16 i = 1; i <= count; ++i) {
    DragItemRef ref = 0;
    // One failed lookup or one unacceptable item refuses the whole drag; with the default
    // ItemIsAcceptable, every drag is refused.
    if (GetDragItemReferenceNumber(drag, i, &ref) != noErr || !ItemIsAcceptable(drag, ref))
      return false;
  }
  return true;
}

Boolean LDataBrowser::ReceiveDrag(DragRef drag, DataBrowserItemID) {
  UInt16 count = 0;
  if (!drag || CountDragItems(drag, &count) != noErr) return false;
  Boolean any = false;
  for (UInt16 i = 1; i <= count; ++i) {
    DragItemRef ref = 0;
    // A failure skips only that item; e.g. of three items, only the second taken still returns
    // true.
    if (GetDragItemReferenceNumber(drag, i, &ref) == noErr && ReceiveDragItem(drag, ref))
      any = true;
  }
  return any;
}

void LDataBrowser::PostProcessDrag(DragRef, OSStatus) {}

void LDataBrowser::HelpContent(DataBrowserItemID, DataBrowserPropertyID, HMContentRequest,
                               HMContentProvidedType* outContentProvided, HMHelpContentPtr) {
  if (outContentProvided) *outContentProvided = kHMContentNotProvided;
}

void LDataBrowser::GetContextualMenu(MenuRef* outMenu, UInt32*) {
  // A null menu tells the caller there is no contextual menu.
  if (outMenu) *outMenu = nullptr;
}

void LDataBrowser::SelectContextualMenu(MenuRef, UInt32, SInt16, UInt16) {}

Boolean LDataBrowser::ItemIsAcceptable(DragRef, DragItemRef) { return false; }

Boolean LDataBrowser::ReceiveDragItem(DragRef, DragItemRef) { return false; }

OSStatus LDataBrowser::AddItems(DataBrowserItemID container, UInt32 count,
                                const DataBrowserItemID* items,
                                DataBrowserPropertyID preSortProperty) {
  return AddDataBrowserItems(GetMacControl(), container, count, items, preSortProperty);
}

OSStatus LDataBrowser::RemoveItems(DataBrowserItemID container, UInt32 count,
                                   const DataBrowserItemID* items,
                                   DataBrowserPropertyID preSortProperty) {
  return RemoveDataBrowserItems(GetMacControl(), container, count, items, preSortProperty);
}

OSStatus LDataBrowser::UpdateItems(DataBrowserItemID container, UInt32 count,
                                   const DataBrowserItemID* items,
                                   DataBrowserPropertyID propertyID) {
  // kDataBrowserItemNoProperty is passed as the pre-sort property, so the update asks for no
  // sorting.
  return UpdateDataBrowserItems(GetMacControl(), container, count, items,
                                kDataBrowserItemNoProperty, propertyID);
}

OSStatus LDataBrowser::SetTarget(DataBrowserItemID target) {
  return SetDataBrowserTarget(GetMacControl(), target);
}

DataBrowserItemID LDataBrowser::GetTarget() const {
  DataBrowserItemID t = kDataBrowserNoItem;
  // t starts as kDataBrowserNoItem, so a call that stores nothing returns no item.
  GetDataBrowserTarget(GetMacControl(), &t);
  return t;
}

OSStatus LDataBrowser::SetSortProperty(DataBrowserPropertyID property) {
  return SetDataBrowserSortProperty(GetMacControl(), property);
}

DataBrowserPropertyID LDataBrowser::GetSortProperty() const {
  // p starts at 0, which is what is returned if the call stores nothing.
  DataBrowserPropertyID p = 0;
  GetDataBrowserSortProperty(GetMacControl(), &p);
  return p;
}

OSStatus LDataBrowser::SetSortOrder(DataBrowserSortOrder order) {
  return SetDataBrowserSortOrder(GetMacControl(), order);
}

OSStatus LDataBrowser::SortContainer(DataBrowserItemID container, Boolean sortChildren) {
  return SortDataBrowserContainer(GetMacControl(), container, sortChildren);
}

OSStatus LDataBrowser::OpenContainer(DataBrowserItemID container) {
  return OpenDataBrowserContainer(GetMacControl(), container);
}

OSStatus LDataBrowser::CloseContainer(DataBrowserItemID container) {
  return CloseDataBrowserContainer(GetMacControl(), container);
}

OSStatus LDataBrowser::SetSelectedItems(UInt32 count, const DataBrowserItemID* items,
                                        DataBrowserSetOption operation) {
  return SetDataBrowserSelectedItems(GetMacControl(), count, items, operation);
}

Boolean LDataBrowser::IsItemSelected(DataBrowserItemID item) const {
  return IsDataBrowserItemSelected(GetMacControl(), item);
}

UInt32 LDataBrowser::CountItems(DataBrowserItemID container, Boolean recurse,
                                DataBrowserItemState state) const {
  UInt32 n = 0;
  // n starts at 0, so a call that stores nothing counts no items.
  GetDataBrowserItemCount(GetMacControl(), container, recurse, state, &n);
  return n;
}

void LDataBrowser::RemoveAllRows() {
  // Only an LDataBrowserImp implementation can empty the rows; with any other implementation, or
  // none, the call does nothing.
  if (auto* imp = dynamic_cast<LDataBrowserImp*>(GetControlImp())) imp->RemoveAllRows();
}
