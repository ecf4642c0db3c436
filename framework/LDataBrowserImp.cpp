/*
 * Builds a toolbox Data Browser control from layout data and routes its callbacks to the owning
 * pane. Init reads the view style, selection flags, row height, disclosure column and columns into
 * members. CreateToolboxControl turns those members into the control and its list-view columns,
 * and FinishCreateSelf installs the callback table. Each callback procedure looks the pane up
 * through LDataBrowser::FetchBrowser, forwards to its virtual member, and turns an exception into
 * a fallback result so none crosses into the toolbox. The table is one static that MakeCallbacks
 * rebuilds from a view style, so it is rebuilt just before being handed to a control.
 */
#include "framework/LDataBrowserImp.h"

#include <cstring>

#include "framework/LControlPane.h"
#include "framework/LDataBrowser.h"
#include "framework/LStream.h"
#include "framework/StColorPenState.h"
#include "framework/UDebugging.h"
#include "framework/UTexturedLook.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/quickdraw/QuickDraw.h"

// One table for every browser: each MakeCallbacks call overwrites it, so it holds the procedures
// of the style passed last.
DataBrowserCallbacks LDataBrowserImp::sCallbacks;

namespace {

// The callbacks find the pane through the control's framework property; anything thrown
// inside a subclass's answer stops at the toolbox boundary.
OSStatus ItemDataProc(ControlRef control, DataBrowserItemID item, DataBrowserPropertyID property,
                      DataBrowserItemDataRef itemData, Boolean setValue) {
  // A control with no pane answers "property not supported". An LException returns its own error
  // code as the OSStatus, and any other exception returns the not-supported code.
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return errDataBrowserPropertyNotSupported;
  try {
    return pane->ItemData(item, property, itemData, setValue);
  } catch (const LException& e) {
    return OSStatus(e.GetErrorCode());
  } catch (...) {
    return errDataBrowserPropertyNotSupported;
  }
}

// Answers false when there is no pane or when the comparison throws.
Boolean CompareProc(ControlRef control, DataBrowserItemID one, DataBrowserItemID two,
                    DataBrowserPropertyID property) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return false;
  try {
    return pane->CompareItems(one, two, property);
  } catch (...) {
    return false;
  }
}

// The notification procedure returns nothing, so a throw is simply swallowed.
void NotificationProc(ControlRef control, DataBrowserItemID item,
                      DataBrowserItemNotification message) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return;
  try {
    pane->ItemNotification(item, message);
  } catch (...) {
  }
}

// The drag procedures below answer false when there is no pane or the pane throws.
Boolean AddDragItemProc(ControlRef control, DragRef drag, DataBrowserItemID item,
                        DragItemRef* itemRef) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return false;
  try {
    return pane->AddDragItem(drag, item, itemRef);
  } catch (...) {
    return false;
  }
}

Boolean AcceptDragProc(ControlRef control, DragRef drag, DataBrowserItemID item) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return false;
  try {
    return pane->AcceptDrag(drag, item);
  } catch (...) {
    return false;
  }
}

Boolean ReceiveDragProc(ControlRef control, DragRef drag, DataBrowserItemID item) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return false;
  try {
    return pane->ReceiveDrag(drag, item);
  } catch (...) {
    return false;
  }
}

// A throw after the drag is dropped, since there is nothing to return it through.
void PostProcessDragProc(ControlRef control, DragRef drag, OSStatus result) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return;
  try {
    pane->PostProcessDrag(drag, result);
  } catch (...) {
  }
}

// Help content is left to the pane; with no pane or on a throw, the request is left unanswered.
void HelpContentProc(ControlRef control, DataBrowserItemID item, DataBrowserPropertyID property,
                     HMContentRequest request, HMContentProvidedType* provided,
                     HMHelpContentPtr content) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return;
  try {
    pane->HelpContent(item, property, request, provided, content);
  } catch (...) {
  }
}

// The string and the last pointer are ignored; only the menu and help-type out-parameters reach
// the pane.
void GetContextualMenuProc(ControlRef control, MenuRef* menu, UInt32* helpType, std::string*,
                           void*) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return;
  try {
    pane->GetContextualMenu(menu, helpType);
  } catch (...) {
  }
}

void SelectContextualMenuProc(ControlRef control, MenuRef menu, UInt32 selectionType,
                              SInt16 menuID, UInt16 menuItem) {
  LDataBrowser* pane = LDataBrowser::FetchBrowser(control);
  if (!pane) return;
  try {
    pane->SelectContextualMenu(menu, selectionType, menuID, menuItem);
  } catch (...) {
  }
}

}  // namespace

// InitDataBrowserCallbacks resets the whole table first, so a column-view call also drops the drag
// and menu slots an earlier list-view call had filled.
void LDataBrowserImp::MakeCallbacks(DataBrowserViewStyle style) {
  InitDataBrowserCallbacks(&sCallbacks);
  sCallbacks.u.itemDataCallback = NewDataBrowserItemDataUPP(&ItemDataProc);
  sCallbacks.u.itemCompareCallback = NewDataBrowserItemCompareUPP(&CompareProc);
  sCallbacks.u.itemNotificationCallback = NewDataBrowserItemNotificationUPP(&NotificationProc);
  sCallbacks.u.postProcessDragCallback = NewDataBrowserPostProcessDragUPP(&PostProcessDragProc);
  sCallbacks.u.itemHelpContentCallback = NewDataBrowserItemHelpContentUPP(&HelpContentProc);
  // Column view gets only the five procedures above; the drag-adding, accept, receive and
  // contextual-menu slots stay as InitDataBrowserCallbacks left them.
  if (style == kDataBrowserColumnView) return;
  sCallbacks.u.addDragItemCallback = NewDataBrowserAddDragItemUPP(&AddDragItemProc);
  sCallbacks.u.acceptDragCallback = NewDataBrowserAcceptDragUPP(&AcceptDragProc);
  sCallbacks.u.receiveDragCallback = NewDataBrowserReceiveDragUPP(&ReceiveDragProc);
  sCallbacks.u.getContextualMenuCallback =
      NewDataBrowserGetContextualMenuUPP(&GetContextualMenuProc);
  sCallbacks.u.selectContextualMenuCallback =
      NewDataBrowserSelectContextualMenuUPP(&SelectContextualMenuProc);
}

LDataBrowserImp::LDataBrowserImp(LStream* stream) : LAMControlImp(stream) {
  // Init has not run yet, so mViewStyle is still its list-view default and this builds the
  // list-view set.
  MakeCallbacks(mViewStyle);
}

LDataBrowserImp::~LDataBrowserImp() = default;

// The read order must match the layout record: kind, text traits ID and title; then style as an
// OSType, selection flags, row height and disclosure column; then an SInt16 column count. Each
// column follows as property, type, flags, minimum width, maximum width and a Pascal title.
void LDataBrowserImp::Init(LControlPane* controlPane, LStream* stream) {
  SInt16 kind = 0;
  ResIDT textTraitsID = 0;
  Str255 title = {0};
  *stream >> kind >> textTraitsID >> title;
  OSType style = kDataBrowserListView;
  *stream >> style >> mSelectionFlags >> mRowHeight >> mDisclosureColumn;
  // Any style other than column view, including an unknown code, is taken as list view.
  mViewStyle = style == kDataBrowserColumnView ? kDataBrowserColumnView : kDataBrowserListView;
  SInt16 count = 0;
  *stream >> count;
  // Cleared first so that a second Init does not add its columns to the first one's.
  mColumns.clear();
  // A count of zero or below reads no columns.
  for (SInt16 i = 0; i < count; ++i) {
    ColumnData c;
    *stream >> c.property >> c.type >> c.flags >> c.minimumWidth >> c.maximumWidth >> c.title;
    mColumns.push_back(c);
  }
  // The procedures follow the style the layout names.
  MakeCallbacks(mViewStyle);
  // Called last because CreateToolboxControl builds the control from the members read above.
  LControlImp::Init(controlPane, kind, title, textTraitsID, 0);
}

// The title argument is unused. Creation failure returns nullptr; on success the refCon becomes
// the control reference.
ControlRef LDataBrowserImp::CreateToolboxControl(WindowRef window, const Rect& bounds,
                                                 ConstStringPtr, SInt32 refCon) {
  ControlRef control = nullptr;
  if (CreateDataBrowserControl(window, &bounds, mViewStyle, &control) != noErr) return nullptr;
  SetControlReference(control, refCon);
  SetDataBrowserSelectionFlags(control, mSelectionFlags);
  // A row height of 0 keeps the control's own height.
  if (mRowHeight) SetDataBrowserTableViewRowHeight(control, mRowHeight);
  for (const ColumnData& c : mColumns) {
    DataBrowserListViewColumnDesc d;
    d.propertyDesc.propertyID = c.property;
    d.propertyDesc.propertyType = c.type;
    d.propertyDesc.propertyFlags = c.flags;
    d.headerBtnDesc.minimumWidth = c.minimumWidth;
    d.headerBtnDesc.maximumWidth = c.maximumWidth;
    // The Pascal title is split into its length byte and its bytes. A title of length 4 followed
    // by "Name" gives a 4-byte string, which is converted from MacRoman to UTF-8.
    d.headerBtnDesc.titleString = toolbox::text::MacRomanToUTF8(
        std::string(reinterpret_cast<const char*>(c.title + 1), c.title[0]));
    // Columns are appended, so they appear in the order the layout lists them.
    AddDataBrowserListViewColumn(control, &d, kDataBrowserListViewAppendColumn);
  }
  // A disclosure column of 0 means none is set.
  if (mDisclosureColumn) SetDataBrowserListViewDisclosureColumn(control, mDisclosureColumn, true);
  return control;
}

void LDataBrowserImp::FinishCreateSelf() {
  // The base runs first so that mMacControlH exists before the callbacks are installed.
  LAMControlImp::FinishCreateSelf();
  // The shared procedures are those of the last browser read from a layout: a list view
  // finishing after a column view was read would otherwise get the column view's set.
  MakeCallbacks(mViewStyle);
  // With no control, nothing is installed and the rebuilt table just waits for the next browser.
  if (mMacControlH) SetDataBrowserCallbacks(mMacControlH, &sCallbacks);
}

void LDataBrowserImp::DrawSelf() {
  // Restores the pen and colours when this scope ends, so the textured colour set does not leak
  // into later drawing.
  StColorPenState colourState;
  if (mControlPane && IsOnTexturedWindow()) {
    // The textured window's greys and stripes behind the browser.
    framework::textured::SetColourSet(framework::textured::kSetD);
    Rect frame;
    mControlPane->CalcLocalFrameRect(frame);
    EraseRect(&frame);
  }
  LAMControlImp::DrawSelf();
}

// Removes columns from the last index down, so the indices still to be visited stay valid. A count
// of 3 removes index 2, then 1, then 0. The first failed lookup or removal stops the loop and
// leaves the remaining columns.
void LDataBrowserImp::RemoveAllColumns() {
  if (!mMacControlH) return;
  UInt32 count = 0;
  GetDataBrowserTableViewColumnCount(mMacControlH, &count);
  while (count > 0) {
    DataBrowserTableViewColumnID id = 0;
    if (GetDataBrowserTableViewColumnProperty(mMacControlH, count - 1, &id) != noErr ||
        RemoveDataBrowserTableViewColumn(mMacControlH, id) != noErr)
      break;
    --count;
  }
}

void LDataBrowserImp::RemoveAllRows() {
  // A column view has no rows of its own here; clearing it means clearing its columns.
  if (mViewStyle == kDataBrowserColumnView) {
    RemoveAllColumns();
    return;
  }
  try {
    if (!mMacControlH)
      UDebugging::DebugThrowAt(err_NilPointer, "RemoveAllRows", "LDataBrowserImp", 1075);
    // An item count of 0 with a null list, in the kDataBrowserNoItem container, asks the Data
    // Browser to remove all items of the root container.
    const OSStatus err = RemoveDataBrowserItems(mMacControlH, kDataBrowserNoItem, 0, nullptr,
                                                kDataBrowserItemNoProperty);
    if (err != noErr) UDebugging::DebugThrowAt(err, "RemoveAllRows", "LDataBrowserImp", 1081);
  } catch (const LException&) {
    // Reported by the throw; the browser stays as it was.
  }
}
