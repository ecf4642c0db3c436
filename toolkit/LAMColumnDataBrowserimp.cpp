/*
 * Builds a column-view Data Browser for an LDataColumnBrowser pane and connects the two.
 * MakeMacControl creates the control. FinishCreateSelf then stores this object as the control's
 * reference and installs the four class-wide callback procedures that the constructor creates. The
 * callbacks read the reference back through FromControl and pass each request to the pane, turning
 * exceptions into status codes or dropping them. The item methods keep each item's links to its
 * browser and container and add, remove or update rows by item ID. The destructor switches the
 * callbacks off before it detaches and disposes of the control.
 */
#include "toolkit/LAMColumnDataBrowserimp.h"

#include "framework/LControlPane.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolkit/LDataColumnBrowser.h"
#include "toolkit/LDataColumnBrowserItem.h"
#include "toolkit/UToolboxControl.h"

namespace {

constexpr const char* kSource = "LAMColumnDataBrowserimp";
// The property RemoveItem passes along with the removed item's ID.
constexpr DataBrowserPropertyID kIndexProperty = FourCC("indx");

// A null item stands for the Data Browser's root container, so InsertItem(item, nullptr) adds a
// top-level row.
DataBrowserItemID IDOf(const LDataColumnBrowserItem* item) {
  return item ? item->GetItemID() : kDataBrowserNoItem;
}

}  // namespace

// One set of procedures serves every instance: each constructor assigns all four anew, and
// FinishCreateSelf hands the current ones to its control.
DataBrowserItemDataUPP LAMColumnDataBrowserimp::sCallbackGetSetItemData = nullptr;
DataBrowserItemCompareUPP LAMColumnDataBrowserimp::sCallbackCompare = nullptr;
DataBrowserItemNotificationUPP LAMColumnDataBrowserimp::sCallbackItemNotification = nullptr;
DataBrowserItemHelpContentUPP LAMColumnDataBrowserimp::sCallbackGetHelpContent = nullptr;
// Counts live objects: raised in the constructor, lowered in the destructor, reported by
// GetInstanceCount.
SInt32 LAMColumnDataBrowserimp::sInstanceCount = 0;

LAMColumnDataBrowserimp::LAMColumnDataBrowserimp(LStream* stream) : LAMControlImp(stream) {
  sCallbackGetSetItemData = NewDataBrowserItemDataUPP(&ItemDataCallback);
  sCallbackCompare = NewDataBrowserItemCompareUPP(&CompareCallback);
  sCallbackItemNotification = NewDataBrowserItemNotificationUPP(&ItemNotificationCallback);
  sCallbackGetHelpContent = NewDataBrowserItemHelpContentUPP(&HelpContentCallback);
  ++sInstanceCount;
}

LAMColumnDataBrowserimp::~LAMColumnDataBrowserimp() {
  // Whatever the control still sends while it goes away finds the callbacks off; the
  // control goes with this object, so nothing can reach it afterwards.
  DisableCallbacks();
  // The validity check skips a control that is already gone. Clearing the reference makes
  // FromControl return nil for any callback still under way. Removing the framework's two
  // properties leaves nothing that maps the control back to this object or its pane.
  if (mMacControlH && toolbox::controls::IsValidControl(mMacControlH)) {
    SetControlReference(mMacControlH, 0);
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagImp);
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagPane);
    DisposeControl(mMacControlH);
  }
  mMacControlH = nullptr;
  --sInstanceCount;
}

void LAMColumnDataBrowserimp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LAMColumnDataBrowserimp>(id);
}

void LAMColumnDataBrowserimp::Init(LControlPane* controlPane, LStream* stream) {
  // Kind, text traits and title; the kind is not used, the control is always a column view.
  LAMControlImp::Init(controlPane, stream);
}

void LAMColumnDataBrowserimp::MakeMacControl(ConstStringPtr, SInt32) {
  // Without a pane there is nothing to size or attach the control to, so no control is made.
  if (!mControlPane) return;
  Rect bounds = toolkit::ToolboxControlBounds(mControlPane);
  toolkit::StFocusAndClipIfHidden focus(mControlPane);
  WindowRef window = toolkit::WindowOrCurrentPort(GetPaneWindow());
  toolkit::EnsureRootControl(window, kSource, 313);
  ControlRef control = nullptr;
  const OSStatus err = CreateDataBrowserControl(window, &bounds, kDataBrowserColumnView, &control);
  if (err != noErr) UDebugging::DebugThrowAt(err, "MakeMacControl", kSource, 324);
  if (!control) UDebugging::DebugThrowAt(err_NilPointer, "MakeMacControl", kSource, 325);
  AttachMacControl(control);  // the framework's links, and inactive until the pane is
  // Deactivating first and reactivating only for an active pane leaves the control's state
  // matching the pane's.
  DeactivateControl(control);
  if (mControlPane->IsActive()) ActivateControl(control);
}

void LAMColumnDataBrowserimp::FinishCreateSelf() {
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", "FinishCreateSelf", kSource, 79);
    return;
  }
  LAMControlImp::FinishCreateSelf();
  // The reference must be in place before the callbacks are installed, since FromControl reads it
  // in every callback the control makes from then on.
  SetControlReference(mMacControlH, reinterpret_cast<RefCon>(this));
  DataBrowserCallbacks callbacks;
  InitDataBrowserCallbacks(&callbacks);
  callbacks.u.itemDataCallback = sCallbackGetSetItemData;
  callbacks.u.itemCompareCallback = sCallbackCompare;
  callbacks.u.itemNotificationCallback = sCallbackItemNotification;
  callbacks.u.itemHelpContentCallback = sCallbackGetHelpContent;
  SetDataBrowserCallbacks(mMacControlH, &callbacks);
}

OSStatus LAMColumnDataBrowserimp::InsertItem(LDataColumnBrowserItem* item,
                                             LDataColumnBrowserItem* container) {
  // Each item method raises an alert and answers errDataBrowserNotConfigured when no control
  // exists.
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", "InsertItem", kSource, __LINE__);
    return errDataBrowserNotConfigured;
  }
  if (!item) return paramErr;
  // The links are set before the row is added, since the control may ask for the new item's data
  // during AddDataBrowserItems, and RemoveItem later reads mContainer. mBrowser is nil when the
  // pane is not an LDataColumnBrowser.
  item->mBrowser = dynamic_cast<LDataColumnBrowser*>(mControlPane);
  item->mContainer = container;
  const DataBrowserItemID id = item->GetItemID();
  return AddDataBrowserItems(mMacControlH, IDOf(container), 1, &id, kDataBrowserItemNoProperty);
}

OSStatus LAMColumnDataBrowserimp::InsertItems(const std::vector<LDataColumnBrowserItem*>* items,
                                              LDataColumnBrowserItem* container) {
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", "InsertItems", kSource, __LINE__);
    return errDataBrowserNotConfigured;
  }
  // A null vector is only signalled and counts as success; an empty vector adds nothing.
  if (!items) {
    UDebugging::AlertSignalAt("!(hdl != 0)", "InsertItems", kSource, 490);
    return noErr;
  }
  auto* browser = dynamic_cast<LDataColumnBrowser*>(mControlPane);
  std::vector<DataBrowserItemID> ids;
  ids.reserve(items->size());
  // Example: {a, nullptr, b} gives two IDs, a's then b's, and only those two items get their
  // links.
  for (LDataColumnBrowserItem* item : *items) {
    if (!item) continue;  // a hole in the array is no row
    item->mBrowser = browser;
    item->mContainer = container;
    ids.push_back(item->GetItemID());
  }
  return AddDataBrowserItems(mMacControlH, IDOf(container), UInt32(ids.size()), ids.data(),
                             kDataBrowserItemNoProperty);
}

OSStatus LAMColumnDataBrowserimp::RemoveItem(LDataColumnBrowserItem* item) {
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", "RemoveItem", kSource, __LINE__);
    return errDataBrowserNotConfigured;
  }
  // Removing nothing succeeds. The container comes from the item's own link, so an item that never
  // went through InsertItem or InsertItems is removed from the root.
  if (!item) return noErr;
  const DataBrowserItemID id = item->GetItemID();
  return RemoveDataBrowserItems(mMacControlH, IDOf(item->mContainer), 1, &id, kIndexProperty);
}

OSStatus LAMColumnDataBrowserimp::UpdateItem(LDataColumnBrowserItem* item,
                                             LDataColumnBrowserItem* container,
                                             DataBrowserPropertyID property) {
  if (!mMacControlH) {
    UDebugging::AlertSignalAt("!(mMacControlH != 0)", "UpdateItem", kSource, __LINE__);
    return errDataBrowserNotConfigured;
  }
  // With a null item the ID is kDataBrowserNoItem.
  const DataBrowserItemID id = IDOf(item);
  OSStatus err = UpdateDataBrowserItems(mMacControlH, IDOf(container), 1, &id,
                                        kDataBrowserItemNoProperty, property);
  if (err != noErr) UDebugging::DebugThrowAt(err, "UpdateItem", kSource, 437);
  // The container is re-sorted with its children (true), so a changed sort value moves the row.
  // Failures of either step go to DebugThrowAt instead of into the returned status.
  err = SortDataBrowserContainer(mMacControlH, IDOf(container), true);
  if (err != noErr) UDebugging::DebugThrowAt(err, "UpdateItem", kSource, 440);
  return noErr;
}

// ---- Callbacks ---------------------------------------------------------------------------

LAMColumnDataBrowserimp* LAMColumnDataBrowserimp::FromControl(ControlRef control) {
  // Nil once the destructor has cleared the reference; from FinishCreateSelf on, it is this
  // object.
  return reinterpret_cast<LAMColumnDataBrowserimp*>(GetControlReference(control));
}

OSStatus LAMColumnDataBrowserimp::ItemDataCallback(ControlRef browser, DataBrowserItemID item,
                                                   DataBrowserPropertyID property,
                                                   DataBrowserItemDataRef itemData,
                                                   Boolean setValue) {
  LAMColumnDataBrowserimp* imp = FromControl(browser);
  if (!imp) return errDataBrowserPropertyNotSupported;
  // The answers come in this order: no object gives errDataBrowserPropertyNotSupported, and
  // callbacks off or the empty item ID give errDataBrowserItemNotFound; otherwise the pane
  // answers.
  if (!imp->mCallbacksEnabled || item == kDataBrowserNoItem) return errDataBrowserItemNotFound;
  auto* pane = dynamic_cast<LDataColumnBrowser*>(imp->mControlPane);
  if (!pane) return errDataBrowserItemNotFound;
  // No exception may unwind through the toolbox that called this. An LException becomes its own
  // error code, and anything else becomes errDataBrowserPropertyNotSupported.
  try {
    return pane->GetSetItemData(item, property, itemData, setValue);
  } catch (const LException& e) {
    return OSStatus(e.GetErrorCode());
  } catch (...) {
    return errDataBrowserPropertyNotSupported;
  }
}

Boolean LAMColumnDataBrowserimp::CompareCallback(ControlRef browser, DataBrowserItemID itemOne,
                                                 DataBrowserItemID itemTwo,
                                                 DataBrowserPropertyID sortProperty) {
  LAMColumnDataBrowserimp* imp = FromControl(browser);
  // Any failure, a thrown exception included, answers false, so itemOne is taken as not sorting
  // before itemTwo.
  if (!imp || !imp->mCallbacksEnabled || itemOne == kDataBrowserNoItem ||
      itemTwo == kDataBrowserNoItem)
    return false;
  auto* pane = dynamic_cast<LDataColumnBrowser*>(imp->mControlPane);
  if (!pane) return false;
  try {
    return pane->CompareItems(itemOne, itemTwo, sortProperty);
  } catch (...) {
    return false;
  }
}

void LAMColumnDataBrowserimp::ItemNotificationCallback(ControlRef browser, DataBrowserItemID item,
                                                       DataBrowserItemNotification message) {
  LAMColumnDataBrowserimp* imp = FromControl(browser);
  if (!imp || !imp->mCallbacksEnabled) return;
  auto* pane = dynamic_cast<LDataColumnBrowser*>(imp->mControlPane);
  if (!pane) return;
  // A notification has no result, so exceptions are dropped here rather than let out into the
  // toolbox.
  try {
    pane->ItemNotification(item, message);
  } catch (...) {
  }
}

void LAMColumnDataBrowserimp::HelpContentCallback(ControlRef browser, DataBrowserItemID item,
                                                  DataBrowserPropertyID property,
                                                  HMContentRequest request,
                                                  HMContentProvidedType* outContentProvided,
                                                  HMHelpContentPtr ioHelpContent) {
  LAMColumnDataBrowserimp* imp = FromControl(browser);
  if (!imp || !imp->mCallbacksEnabled) return;
  auto* pane = dynamic_cast<LDataColumnBrowser*>(imp->mControlPane);
  if (!pane) return;
  // As with notifications, exceptions from the pane's help request are dropped.
  try {
    pane->GetHelpContent(item, property, request, outContentProvided, ioHelpContent);
  } catch (...) {
  }
}
