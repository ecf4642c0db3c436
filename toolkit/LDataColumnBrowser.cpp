/*
 * Bridges Data Browser callbacks to row objects. Each item ID the control passes is turned back
 * into an LDataColumnBrowserItem pointer, and that row answers item data and receives
 * notifications. Sorting compares item IDs through a comparator. FinishCreateSelf sets the shared
 * long comparator when none is set, and a comparator is deleted only when the browser owns it.
 * Inserts, removals and updates go to the implementation object when it is an
 * LAMColumnDataBrowserimp, and otherwise fail with errDataBrowserNotConfigured.
 */
#include "toolkit/LDataColumnBrowser.h"

#include "framework/LComparator.h"
#include "framework/LLongComparator.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "toolkit/LAMColumnDataBrowserimp.h"
#include "toolkit/LDataColumnBrowserItem.h"

namespace {

// The selected rows of the top level, each told the message.
void NotifyOneItem(DataBrowserItemID item, DataBrowserItemState, void* clientData) {
  // clientData is the address of NotifySelectedItems's local copy of the message, which stays
  // valid while the iteration runs.
  const auto message = *static_cast<const DataBrowserItemNotification*>(clientData);
  // An item ID of 0 gives a null row and is skipped.
  if (LDataColumnBrowserItem* row = LDataColumnBrowserItem::FromItemID(item))
    row->ItemNotification(message);
}

}  // namespace

LDataColumnBrowser::LDataColumnBrowser(LStream* stream, ClassIDT impID)
    : LControlPane(stream, impID) {}

LDataColumnBrowser::~LDataColumnBrowser() {
  // A borrowed comparator, such as the shared default, is left alone.
  if (mOwnsComparator) delete mComparator;
}

void LDataColumnBrowser::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClassWithImp<LDataColumnBrowser>(id, imp_class_ID);
}

void LDataColumnBrowser::FinishCreateSelf() {
  LControlPane::FinishCreateSelf();
  // A comparator set before creation finishes is kept; otherwise the shared one is borrowed.
  if (!mComparator) {
    mComparator = LLongComparator::GetComparator();
    mOwnsComparator = false;
  }
}

void LDataColumnBrowser::SetComparator(LComparator* comparator, Boolean owns) {
  // Passing the current comparator again only changes ownership, so it isn't deleted while still
  // in use.
  if (mOwnsComparator && mComparator != comparator) delete mComparator;
  mComparator = comparator;
  mOwnsComparator = owns;
}

ControlRef LDataColumnBrowser::GetMacControl() const { return LControlPane::GetMacControl(); }

OSStatus LDataColumnBrowser::GetSetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                                            DataBrowserItemDataRef itemData, Boolean setValue) {
  LDataColumnBrowserItem* row = LDataColumnBrowserItem::FromItemID(item);
  if (!row) return errDataBrowserItemNotFound;
  return row->GetSetItemData(property, itemData, setValue);
}

Boolean LDataColumnBrowser::CompareItems(DataBrowserItemID itemOne, DataBrowserItemID itemTwo,
                                         DataBrowserPropertyID) {
  if (!mComparator) {
    // Without a comparator nothing sorts before anything.
    UDebugging::AlertSignalAt("!(mComparator != 0)", "CompareItems", "LDataColumnBrowser", 129);
    return false;
  }
  // A negative comparison means itemOne sorts first; both sides are the raw bytes of the IDs,
  // which are row addresses.
  return mComparator->Compare(&itemOne, &itemTwo, sizeof itemOne, sizeof itemTwo) < 0;
}

void LDataColumnBrowser::ItemNotification(DataBrowserItemID item,
                                          DataBrowserItemNotification message) {
  LDataColumnBrowserItem* row = LDataColumnBrowserItem::FromItemID(item);
  if (!row) return;
  // A double-click goes to every selected top-level row rather than only the clicked one, so the
  // clicked row hears it only if it is selected.
  if (message == kDataBrowserItemDoubleClicked) {
    NotifySelectedItems(message);
  } else {
    // An added row learns its browser here, before its own handler runs.
    if (message == kDataBrowserItemAdded) row->mBrowser = this;
    row->ItemNotification(message);
  }
  // Reached only when the item ID names a row; the notification constant itself is the broadcast
  // message.
  BroadcastMessage(static_cast<MessageT>(message), nullptr);
}

void LDataColumnBrowser::NotifySelectedItems(DataBrowserItemNotification message) {
  ControlRef control = GetMacControl();
  if (!control) return;
  // kDataBrowserNoItem with recursion off limits the walk to the top level, and only selected
  // items reach NotifyOneItem.
  ForEachDataBrowserItem(control, kDataBrowserNoItem, false, kDataBrowserItemIsSelected,
                         NewDataBrowserItemUPP(&NotifyOneItem), &message);
}

void LDataColumnBrowser::GetHelpContent(DataBrowserItemID, DataBrowserPropertyID,
                                        HMContentRequest, HMContentProvidedType*,
                                        HMHelpContentPtr) {}

OSStatus LDataColumnBrowser::InsertItem(LDataColumnBrowserItem* item,
                                        LDataColumnBrowserItem* container) {
  // Item changes need the column implementation; any other implementation type gives
  // errDataBrowserNotConfigured.
  auto* imp = dynamic_cast<LAMColumnDataBrowserimp*>(GetControlImp());
  return imp ? imp->InsertItem(item, container) : errDataBrowserNotConfigured;
}

OSStatus LDataColumnBrowser::InsertItems(const std::vector<LDataColumnBrowserItem*>* items,
                                         LDataColumnBrowserItem* container) {
  auto* imp = dynamic_cast<LAMColumnDataBrowserimp*>(GetControlImp());
  return imp ? imp->InsertItems(items, container) : errDataBrowserNotConfigured;
}

OSStatus LDataColumnBrowser::RemoveItem(LDataColumnBrowserItem* item) {
  auto* imp = dynamic_cast<LAMColumnDataBrowserimp*>(GetControlImp());
  return imp ? imp->RemoveItem(item) : errDataBrowserNotConfigured;
}

OSStatus LDataColumnBrowser::UpdateItem(LDataColumnBrowserItem* item,
                                        LDataColumnBrowserItem* container,
                                        DataBrowserPropertyID property) {
  auto* imp = dynamic_cast<LAMColumnDataBrowserimp*>(GetControlImp());
  return imp ? imp->UpdateItem(item, container, property) : errDataBrowserNotConfigured;
}
