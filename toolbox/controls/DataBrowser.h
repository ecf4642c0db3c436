// The Data Browser control: a list view (rows and columns, with a tree of containers opened
// through disclosure triangles) or a column view (one column per container on the path to
// the target, and a preview column for a selected item that holds nothing). The client owns
// the items: the browser keeps pointer-sized item IDs per container and asks the client for
// what it shows through the item-data callback, orders them through the compare callback and
// reports what happens through the notification callback.
//
// Texts handed through item data are UTF-8 strings (DataBrowserText); the browser draws them
// in Mac Roman. There is no CFString layer in this toolbox.
//
// Drops: the window of a browser has one Drag Manager tracking handler and one receive
// handler for all its browsers (gone with the window's last browser). Over a browser that is
// shown and enabled (and active, unless its window is in the back), the accept-drag callback
// is asked about the item under the mouse when that item is a container or its custom cell's
// accept-drag callback takes the drag; the item then becomes the drop target (state
// kDataBrowserItemIsDragTarget, drawn highlighted). Otherwise it is asked about
// kDataBrowserNoItem and, when it agrees, the whole browser gets the drag hilite. The list
// scrolls while the mouse rests near its top or bottom edge. On the drop the receive-drag
// callback (or the custom cell's receive-drag callback) decides the result. A browser without
// an accept-drag callback takes no drop.
//
// Contextual menus: HandleControlContextualMenuClick (and HandleControlClick with Control
// held) selects the item under the click when it is not selected, asks the get-contextual-
// menu callback for a menu, shows it there and passes the choice to the select-contextual-
// menu callback (item 0 when nothing was chosen).
#pragma once
#include <cstdint>
#include <string>

#include "toolbox/base/MacTypes.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/memory/MacMemory.h"

using DataBrowserItemID = std::uintptr_t;
using DataBrowserPropertyID = UInt32;
using DataBrowserPropertyType = OSType;
using DataBrowserPropertyFlags = UInt32;
using DataBrowserViewStyle = OSType;
using DataBrowserItemState = UInt32;
using DataBrowserItemNotification = UInt32;
using DataBrowserSortOrder = UInt16;
using DataBrowserSelectionFlags = UInt32;
using DataBrowserSetOption = UInt32;
using DataBrowserRevealOptions = UInt8;
using DataBrowserTableViewColumnID = DataBrowserPropertyID;
using DataBrowserTableViewRowIndex = UInt32;
using DataBrowserTableViewColumnIndex = UInt32;
using DataBrowserTableViewHiliteStyle = UInt32;
using DataBrowserTrackingResult = SInt16;
using DataBrowserDragFlags = UInt32;
using DataBrowserText = const char*;  // UTF-8, NUL-terminated
// This type is only declared and never defined, so clients can hold DataBrowserItemDataRef
// pointers but cannot look inside them. They read and write item data only through the
// Set/GetDataBrowserItemData functions at the end of this header.
struct OpaqueDataBrowserItemDataRef;
using DataBrowserItemDataRef = OpaqueDataBrowserItemDataRef*;

// Item IDs are std::uintptr_t, so a client can store a pointer or an index as an ID. Zero is
// reserved as the "no item" value, so real items need nonzero IDs.
inline constexpr DataBrowserItemID kDataBrowserNoItem = 0;

// View styles.
inline constexpr DataBrowserViewStyle kDataBrowserNoView = FourCC("????");
// The view style is passed to CreateDataBrowserControl and SetDataBrowserViewStyle. List view and
// column view are the two real styles; kDataBrowserNoView shares its four-character code with
// kDataBrowserCustomType.
inline constexpr DataBrowserViewStyle kDataBrowserListView = FourCC("lstv");
// Column view shows one column per container on the path to the target set by
// SetDataBrowserTarget.
inline constexpr DataBrowserViewStyle kDataBrowserColumnView = FourCC("clmv");

// Part codes: the browser as a whole (keyboard focus) and a click that became a drag.
inline constexpr ControlPartCode kControlDataBrowserPart = 24;
// Both part codes share the ControlPartCode type with the Control Manager's other parts, so 24 and
// 25 must stay distinct from the part codes a caller compares against.
inline constexpr ControlPartCode kControlDataBrowserDraggedPart = 25;

// The browser's own properties; the client's columns use four-character codes.
inline constexpr DataBrowserPropertyID kDataBrowserItemNoProperty = 0;
// Properties 1 through 11 are small integers, well apart from the client's four-character column
// codes. They reach the item-data callback through its property argument, like any column.
inline constexpr DataBrowserPropertyID kDataBrowserItemIsActiveProperty = 1;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsSelectableProperty = 2;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsEditableProperty = 3;
// A yes/no property per item, paired with the Boolean setter SetDataBrowserItemDataIsContainer
// below.
inline constexpr DataBrowserPropertyID kDataBrowserItemIsContainerProperty = 4;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsOpenableProperty = 5;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsClosableProperty = 6;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsSortableProperty = 7;
inline constexpr DataBrowserPropertyID kDataBrowserItemSelfIdentityProperty = 8;
inline constexpr DataBrowserPropertyID kDataBrowserContainerAliasIDProperty = 9;
// Column view only: the property of the preview column shown for a selected item that is not a
// container.
inline constexpr DataBrowserPropertyID kDataBrowserColumnViewPreviewProperty = 10;
// Used to learn an item's parent container. SetDataBrowserTarget needs parents for items the
// browser does not yet hold.
inline constexpr DataBrowserPropertyID kDataBrowserItemParentContainerProperty = 11;

// Property (column) types.
inline constexpr DataBrowserPropertyType kDataBrowserCustomType = FourCC("????");
// Each column has one of these types, set in DataBrowserPropertyDesc.propertyType. The type
// decides which item-data setter and getter fit that column.
inline constexpr DataBrowserPropertyType kDataBrowserIconType = FourCC("icnr");
inline constexpr DataBrowserPropertyType kDataBrowserTextType = FourCC("text");
inline constexpr DataBrowserPropertyType kDataBrowserDateTimeType = FourCC("date");
inline constexpr DataBrowserPropertyType kDataBrowserCheckboxType = FourCC("chbx");
// Holds both an icon and text, so both SetDataBrowserItemDataIcon and SetDataBrowserItemDataText
// apply to it.
inline constexpr DataBrowserPropertyType kDataBrowserIconAndTextType = FourCC("ticn");

// Property flags.
inline constexpr DataBrowserPropertyFlags kDataBrowserDefaultPropertyFlags = 0;
// Editable and mutable are the same bit (1u << 0), so testing either flag matches both. Bits 8 and
// 16 to 18 hold the other flags.
inline constexpr DataBrowserPropertyFlags kDataBrowserPropertyIsEditable = 1u << 0;
inline constexpr DataBrowserPropertyFlags kDataBrowserPropertyIsMutable = 1u << 0;
// Only has a meaning for columns of kDataBrowserDateTimeType.
inline constexpr DataBrowserPropertyFlags kDataBrowserDateTimeRelative = 1u << 8;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewSelectionColumn = 1u << 16;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewMovableColumn = 1u << 17;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewSortableColumn = 1u << 18;
// Movable plus sortable: (1u << 17) | (1u << 18) = 0x60000. It does not include the
// selection-column bit 16.
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewDefaultColumnFlags =
    kDataBrowserListViewMovableColumn | kDataBrowserListViewSortableColumn;

// Item states.
inline constexpr DataBrowserItemState kDataBrowserItemNoState = 0;
// All 32 bits are set, so it covers every state bit defined below. The state arguments of
// GetDataBrowserItemCount, GetDataBrowserItems and ForEachDataBrowserItem take this same
// DataBrowserItemState type.
inline constexpr DataBrowserItemState kDataBrowserItemAnyState = 0xFFFFFFFFu;
// States are single bits and can combine. For example, a selected, open container has the state 1
// | 2 = 3, as read back through GetDataBrowserItemState.
inline constexpr DataBrowserItemState kDataBrowserItemIsSelected = 1u << 0;
inline constexpr DataBrowserItemState kDataBrowserContainerIsOpen = 1u << 1;
// A drop target gets this state (bit 2) and is drawn highlighted. Having its own bit means the
// selected and open bits are kept while a drag passes over.
inline constexpr DataBrowserItemState kDataBrowserItemIsDragTarget = 1u << 2;

// Notifications.
inline constexpr DataBrowserItemNotification kDataBrowserItemAdded = 1;
// Notifications are plain numbers from 1 to 16, not bits. The notification callback gets exactly
// one message value per call, together with the item concerned.
inline constexpr DataBrowserItemNotification kDataBrowserItemRemoved = 2;
inline constexpr DataBrowserItemNotification kDataBrowserEditStarted = 3;
inline constexpr DataBrowserItemNotification kDataBrowserEditStopped = 4;
inline constexpr DataBrowserItemNotification kDataBrowserItemSelected = 5;
inline constexpr DataBrowserItemNotification kDataBrowserItemDeselected = 6;
inline constexpr DataBrowserItemNotification kDataBrowserItemDoubleClicked = 7;
inline constexpr DataBrowserItemNotification kDataBrowserContainerOpened = 8;
inline constexpr DataBrowserItemNotification kDataBrowserContainerClosing = 9;
inline constexpr DataBrowserItemNotification kDataBrowserContainerClosed = 10;
inline constexpr DataBrowserItemNotification kDataBrowserContainerSorting = 11;
inline constexpr DataBrowserItemNotification kDataBrowserContainerSorted = 12;
inline constexpr DataBrowserItemNotification kDataBrowserUserStateChanged = 13;
// The target changes through SetDataBrowserTarget or through the user. This notification follows
// only the user's clicks and keys.
inline constexpr DataBrowserItemNotification kDataBrowserTargetChanged = 14;
inline constexpr DataBrowserItemNotification kDataBrowserSelectionSetChanged = 15;
// Sent for a container the user opened or closed, as distinct from OpenDataBrowserContainer and
// CloseDataBrowserContainer called by the client.
inline constexpr DataBrowserItemNotification kDataBrowserUserToggledContainer = 16;

// Sort orders.
inline constexpr DataBrowserSortOrder kDataBrowserOrderUndefined = 0;
// Sort orders are read and written with Set/GetDataBrowserSortOrder. A column's header also starts
// with one, in initialOrder.
inline constexpr DataBrowserSortOrder kDataBrowserOrderIncreasing = 1;
inline constexpr DataBrowserSortOrder kDataBrowserOrderDecreasing = 2;

// Selection rules.
inline constexpr DataBrowserSelectionFlags kDataBrowserSelectOnlyOne = 1u << 0;
// Selection flags are separate bits (0 to 6) and combine. For example, kDataBrowserSelectOnlyOne |
// kDataBrowserNeverEmptySelectionSet = 0x01 | 0x40 = 0x41 for SetDataBrowserSelectionFlags.
inline constexpr DataBrowserSelectionFlags kDataBrowserResetSelection = 1u << 1;
inline constexpr DataBrowserSelectionFlags kDataBrowserNoDisjointSelection = 1u << 2;
inline constexpr DataBrowserSelectionFlags kDataBrowserDragSelect = 1u << 3;
inline constexpr DataBrowserSelectionFlags kDataBrowserAlwaysExtendSelection = 1u << 4;
inline constexpr DataBrowserSelectionFlags kDataBrowserCmdTogglesSelection = 1u << 5;
inline constexpr DataBrowserSelectionFlags kDataBrowserNeverEmptySelectionSet = 1u << 6;

// Selection changes.
inline constexpr DataBrowserSetOption kDataBrowserItemsAdd = 0;
// Set options are numbered values, not bits, and must not be combined. kDataBrowserItemsAssign |
// kDataBrowserItemsToggle = 1 | 2 = 3, which is kDataBrowserItemsRemove.
inline constexpr DataBrowserSetOption kDataBrowserItemsAssign = 1;
inline constexpr DataBrowserSetOption kDataBrowserItemsToggle = 2;
inline constexpr DataBrowserSetOption kDataBrowserItemsRemove = 3;

inline constexpr DataBrowserRevealOptions kDataBrowserRevealOnly = 0;
// This is the only bit among the reveal options. kDataBrowserRevealOnly is the value with no bit
// set.
inline constexpr DataBrowserRevealOptions kDataBrowserRevealAndCenterInView = 1 << 0;

inline constexpr DataBrowserTableViewHiliteStyle kDataBrowserTableViewMinimalHilite = 0;
// Passed to SetDataBrowserTableViewHiliteStyle. Only the values 0 and 1 are defined.
inline constexpr DataBrowserTableViewHiliteStyle kDataBrowserTableViewFillHilite = 1;

// This is the largest 32-bit index, used as the position for AddDataBrowserListViewColumn. No real
// column index can be equal to it.
inline constexpr DataBrowserTableViewColumnIndex kDataBrowserListViewAppendColumn = 0xFFFFFFFFu;

// Custom tracking results.
inline constexpr DataBrowserTrackingResult kDataBrowserContentHit = 1;
// These are return values of a custom cell's tracking callback. DataBrowserTrackingResult is a
// signed 16-bit type, so -1 (stop tracking) fits beside 0 and 1.
inline constexpr DataBrowserTrackingResult kDataBrowserNothingHit = 0;
inline constexpr DataBrowserTrackingResult kDataBrowserStopTracking = -1;

// Result codes.
inline constexpr OSStatus errDataBrowserNotConfigured = -4970;
// The codes run from -4970 to -4975, plus -4979. Note that ItemNotAdded (-4975) comes after
// PropertyInvalid data (-4974), so the codes are not listed in numeric order.
inline constexpr OSStatus errDataBrowserItemNotFound = -4971;
inline constexpr OSStatus errDataBrowserItemNotAdded = -4975;
inline constexpr OSStatus errDataBrowserPropertyNotFound = -4972;
inline constexpr OSStatus errDataBrowserInvalidPropertyPart = -4973;
inline constexpr OSStatus errDataBrowserInvalidPropertyData = -4974;
inline constexpr OSStatus errDataBrowserPropertyNotSupported = -4979;

// ---- Help tags -----------------------------------------------------------------------------
using HMContentRequest = SInt16;
// This is the request argument of the help-content callback.
inline constexpr HMContentRequest kHMSupplyContent = 0;
inline constexpr HMContentRequest kHMDisposeContent = 1;
using HMContentProvidedType = UInt32;
// The callback writes one of these three values to outContentProvided to say whether it gave help
// content.
inline constexpr HMContentProvidedType kHMContentProvided = 0;
inline constexpr HMContentProvidedType kHMContentNotProvided = 1;
inline constexpr HMContentProvidedType kHMContentNotProvidedDontPropagate = 2;
using HMTagDisplaySide = SInt16;
using HMContentType = UInt32;
inline constexpr HMContentType kHMNoContent = FourCC("none");
// Despite its code, this content type carries UTF-8 text in HMHelpContent.text, not an object
// reference.
inline constexpr HMContentType kHMCFStringContent = FourCC("cfst");  // here: UTF-8 text
inline constexpr SInt16 kHMMinimumContentIndex = 0;
// Indexes into HMHelpContentRec.content. Index 0 is the minimum content and index 1 is the maximum
// content.
inline constexpr SInt16 kHMMaximumContentIndex = 1;
struct HMHelpContent {
  // The default type is none, with empty text, so a record left untouched by the callback carries
  // no content.
  HMContentType contentType = kHMNoContent;
  // The text is only meaningful when contentType is kHMCFStringContent.
  std::string text;  // UTF-8
};
// The help-content callback fills this record through its ioHelpContent pointer.
struct HMHelpContentRec {
  SInt32 version = 0;
  // The hot rect's coordinates are absolute, by the field's name. A default record has an all-zero
  // rect.
  Rect absHotRect{};
  HMTagDisplaySide tagSide = 0;
  // There are exactly two entries, matching the indexes 0 and 1 of kHMMinimumContentIndex and
  // kHMMaximumContentIndex.
  HMHelpContent content[2];
};
using HMHelpContentPtr = HMHelpContentRec*;

// ---- Callbacks -----------------------------------------------------------------------------
using DataBrowserItemDataProcPtr = OSStatus (*)(ControlRef browser, DataBrowserItemID item,
                                                DataBrowserPropertyID property,
                                                DataBrowserItemDataRef itemData,
                                                Boolean setValue);
using DataBrowserItemCompareProcPtr = Boolean (*)(ControlRef browser, DataBrowserItemID itemOne,
                                                  DataBrowserItemID itemTwo,
                                                  DataBrowserPropertyID sortProperty);
using DataBrowserItemNotificationProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                                    DataBrowserItemNotification message);
using DataBrowserAddDragItemProcPtr = Boolean (*)(ControlRef browser, DragRef theDrag,
                                                  DataBrowserItemID item,
                                                  DragItemRef* itemRef);
using DataBrowserAcceptDragProcPtr = Boolean (*)(ControlRef browser, DragRef theDrag,
                                                 DataBrowserItemID item);
using DataBrowserReceiveDragProcPtr = Boolean (*)(ControlRef browser, DragRef theDrag,
                                                  DataBrowserItemID item);
using DataBrowserPostProcessDragProcPtr = void (*)(ControlRef browser, DragRef theDrag,
                                                   OSStatus trackDragResult);
using DataBrowserGetContextualMenuProcPtr = void (*)(ControlRef browser, MenuRef* menu,
                                                     UInt32* helpType,
                                                     std::string* helpItemString,
                                                     void* selection);
using DataBrowserSelectContextualMenuProcPtr = void (*)(ControlRef browser, MenuRef menu,
                                                        UInt32 selectionType, SInt16 menuID,
                                                        UInt16 menuItem);
using DataBrowserItemHelpContentProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                                   DataBrowserPropertyID property,
                                                   HMContentRequest inRequest,
                                                   HMContentProvidedType* outContentProvided,
                                                   HMHelpContentPtr ioHelpContent);
using DataBrowserItemDataUPP = DataBrowserItemDataProcPtr;
using DataBrowserItemCompareUPP = DataBrowserItemCompareProcPtr;
using DataBrowserItemNotificationUPP = DataBrowserItemNotificationProcPtr;
using DataBrowserAddDragItemUPP = DataBrowserAddDragItemProcPtr;
using DataBrowserAcceptDragUPP = DataBrowserAcceptDragProcPtr;
using DataBrowserReceiveDragUPP = DataBrowserReceiveDragProcPtr;
using DataBrowserPostProcessDragUPP = DataBrowserPostProcessDragProcPtr;
using DataBrowserGetContextualMenuUPP = DataBrowserGetContextualMenuProcPtr;
using DataBrowserSelectContextualMenuUPP = DataBrowserSelectContextualMenuProcPtr;
using DataBrowserItemHelpContentUPP = DataBrowserItemHelpContentProcPtr;
// Every UPP type in this header is an alias of its ProcPtr type, so each New...UPP function
// returns the same function pointer it was given. Nothing is allocated.
inline DataBrowserItemDataUPP NewDataBrowserItemDataUPP(DataBrowserItemDataProcPtr p) { return p; }
inline DataBrowserItemCompareUPP NewDataBrowserItemCompareUPP(DataBrowserItemCompareProcPtr p) {
  return p;
}
inline DataBrowserItemNotificationUPP NewDataBrowserItemNotificationUPP(
    DataBrowserItemNotificationProcPtr p) {
  return p;
}
inline DataBrowserAddDragItemUPP NewDataBrowserAddDragItemUPP(DataBrowserAddDragItemProcPtr p) {
  return p;
}
inline DataBrowserAcceptDragUPP NewDataBrowserAcceptDragUPP(DataBrowserAcceptDragProcPtr p) {
  return p;
}
inline DataBrowserReceiveDragUPP NewDataBrowserReceiveDragUPP(DataBrowserReceiveDragProcPtr p) {
  return p;
}
inline DataBrowserPostProcessDragUPP NewDataBrowserPostProcessDragUPP(
    DataBrowserPostProcessDragProcPtr p) {
  return p;
}
inline DataBrowserGetContextualMenuUPP NewDataBrowserGetContextualMenuUPP(
    DataBrowserGetContextualMenuProcPtr p) {
  return p;
}
inline DataBrowserSelectContextualMenuUPP NewDataBrowserSelectContextualMenuUPP(
    DataBrowserSelectContextualMenuProcPtr p) {
  return p;
}
inline DataBrowserItemHelpContentUPP NewDataBrowserItemHelpContentUPP(
    DataBrowserItemHelpContentProcPtr p) {
  return p;
}
// The template body is empty for every UPP type. The pointer passed in stays callable afterward,
// and calling this function is never required.
template <typename UPP>
inline void DisposeDataBrowserUPP(UPP) {}

// Zero is the only callbacks version defined here. It is also the default of
// DataBrowserCallbacks.version.
inline constexpr UInt32 kDataBrowserLatestCallbacks = 0;
// A default-constructed struct already has version 0 and every callback null. Per the comments
// above, a browser left with a null accept-drag callback takes no drop.
struct DataBrowserCallbacks {
  UInt32 version = kDataBrowserLatestCallbacks;
  struct {
    // This callback receives a DataBrowserItemDataRef. Inside the callback, the client uses the
    // matching Set/GetDataBrowserItemData function for the property's type.
    DataBrowserItemDataUPP itemDataCallback = nullptr;
    // This callback returns one Boolean for an ordered pair of items under sortProperty. That
    // single answer is all the browser gets to order a container's items.
    DataBrowserItemCompareUPP itemCompareCallback = nullptr;
    DataBrowserItemNotificationUPP itemNotificationCallback = nullptr;
    // The callback adds an item to theDrag for a browser item and reports the new drag item
    // through the itemRef out-parameter.
    DataBrowserAddDragItemUPP addDragItemCallback = nullptr;
    DataBrowserAcceptDragUPP acceptDragCallback = nullptr;
    DataBrowserReceiveDragUPP receiveDragCallback = nullptr;
    // This callback receives the OSStatus of drag tracking, so it learns how the drag ended.
    DataBrowserPostProcessDragUPP postProcessDragCallback = nullptr;
    // CopyDataBrowserItemHelpText calls this callback. It also receives a request of
    // kHMSupplyContent or kHMDisposeContent.
    DataBrowserItemHelpContentUPP itemHelpContentCallback = nullptr;
    // The client returns a menu through the MenuRef* out-parameter. The helpType and
    // helpItemString parameters are further out-parameters.
    DataBrowserGetContextualMenuUPP getContextualMenuCallback = nullptr;
    // This callback receives the menu together with its menuID and the chosen menuItem.
    DataBrowserSelectContextualMenuUPP selectContextualMenuCallback = nullptr;
  } u;
};

// Custom callbacks: cells of custom type and the column-view preview.
using DataBrowserDrawItemProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                            DataBrowserPropertyID property,
                                            DataBrowserItemState itemState, const Rect* theRect,
                                            SInt16 gdDepth, Boolean colorDevice);
using DataBrowserEditItemProcPtr = Boolean (*)(ControlRef browser, DataBrowserItemID item,
                                               DataBrowserPropertyID property,
                                               std::string* theString, Rect* maxEditTextRect,
                                               Boolean* shrinkToFit);
using DataBrowserHitTestProcPtr = Boolean (*)(ControlRef browser, DataBrowserItemID itemID,
                                              DataBrowserPropertyID property,
                                              const Rect* theRect, const Rect* mouseRect);
using DataBrowserTrackingProcPtr = DataBrowserTrackingResult (*)(
    ControlRef browser, DataBrowserItemID itemID, DataBrowserPropertyID property,
    const Rect* theRect, Point startPt, EventModifiers modifiers);
using DataBrowserItemDragRgnProcPtr = void (*)(ControlRef browser, DataBrowserItemID itemID,
                                               DataBrowserPropertyID property,
                                               const Rect* theRect, RgnHandle dragRgn);
using DataBrowserItemAcceptDragProcPtr = DataBrowserDragFlags (*)(
    ControlRef browser, DataBrowserItemID itemID, DataBrowserPropertyID property,
    const Rect* theRect, DragRef theDrag);
using DataBrowserItemReceiveDragProcPtr = Boolean (*)(ControlRef browser,
                                                      DataBrowserItemID itemID,
                                                      DataBrowserPropertyID property,
                                                      DataBrowserDragFlags dragFlags,
                                                      DragRef theDrag);
using DataBrowserDrawItemUPP = DataBrowserDrawItemProcPtr;
using DataBrowserEditItemUPP = DataBrowserEditItemProcPtr;
using DataBrowserHitTestUPP = DataBrowserHitTestProcPtr;
using DataBrowserTrackingUPP = DataBrowserTrackingProcPtr;
using DataBrowserItemDragRgnUPP = DataBrowserItemDragRgnProcPtr;
using DataBrowserItemAcceptDragUPP = DataBrowserItemAcceptDragProcPtr;
using DataBrowserItemReceiveDragUPP = DataBrowserItemReceiveDragProcPtr;
inline DataBrowserDrawItemUPP NewDataBrowserDrawItemUPP(DataBrowserDrawItemProcPtr p) { return p; }
inline DataBrowserHitTestUPP NewDataBrowserHitTestUPP(DataBrowserHitTestProcPtr p) { return p; }
inline DataBrowserTrackingUPP NewDataBrowserTrackingUPP(DataBrowserTrackingProcPtr p) { return p; }

// Zero is the only custom-callbacks version. Like DataBrowserCallbacks, a default-constructed
// struct has every callback null.
inline constexpr UInt32 kDataBrowserLatestCustomCallbacks = 0;
struct DataBrowserCustomCallbacks {
  UInt32 version = kDataBrowserLatestCustomCallbacks;
  struct {
    // This callback is given the item's state bits, its cell rect, and the device's depth and
    // color flag, so it can draw selected or drop-target cells differently.
    DataBrowserDrawItemUPP drawItemCallback = nullptr;
    // This callback gets the text to edit as a std::string*, a Rect* that bounds the edit box, and
    // a Boolean* named shrinkToFit, all of which it can change.
    DataBrowserEditItemUPP editTextCallback = nullptr;
    // This callback gets the cell rect and a mouse rect, and returns whether the mouse hits the
    // cell's content.
    DataBrowserHitTestUPP hitTestCallback = nullptr;
    // This callback returns one of the tracking results kDataBrowserContentHit,
    // kDataBrowserNothingHit or kDataBrowserStopTracking.
    DataBrowserTrackingUPP trackingCallback = nullptr;
    // This callback receives a RgnHandle to fill with the cell's outline for the drag.
    DataBrowserItemDragRgnUPP dragRegionCallback = nullptr;
    // This callback returns DataBrowserDragFlags, the same type that the custom receive-drag
    // callback takes as its dragFlags argument.
    DataBrowserItemAcceptDragUPP acceptDragCallback = nullptr;
    DataBrowserItemReceiveDragUPP receiveDragCallback = nullptr;
  } u;
};

// ---- Columns -------------------------------------------------------------------------------
struct DataBrowserPropertyDesc {
  // The default ID, 0, equals kDataBrowserItemNoProperty, so a real column must be given its own
  // four-character ID.
  DataBrowserPropertyID propertyID = 0;
  // New columns default to text. The type decides which item-data functions apply to the column.
  DataBrowserPropertyType propertyType = kDataBrowserTextType;
  // The flags combine the bits from kDataBrowserPropertyIsEditable through
  // kDataBrowserListViewSortableColumn. The default, 0, gives a column that is neither editable,
  // movable nor sortable.
  DataBrowserPropertyFlags propertyFlags = 0;
};
using DataBrowserTableViewColumnDesc = DataBrowserPropertyDesc;
// Zero is the only header-description version defined here.
inline constexpr UInt32 kDataBrowserListViewLatestHeaderDesc = 0;
struct DataBrowserListViewHeaderDesc {
  UInt32 version = kDataBrowserListViewLatestHeaderDesc;
  // Both width limits default to 0 and are 16-bit, so a width above 65535 pixels cannot be stated.
  UInt16 minimumWidth = 0;
  UInt16 maximumWidth = 0;
  SInt16 titleOffset = 0;
  // The header title is UTF-8, like the rest of the client's texts.
  std::string titleString;  // UTF-8
  // The column's starting sort order defaults to increasing.
  DataBrowserSortOrder initialOrder = kDataBrowserOrderIncreasing;
  ControlFontStyleRec btnFontStyle;
  ControlButtonContentInfo btnContentInfo;
};
// One column is its property description plus its header-button description.
// AddDataBrowserListViewColumn takes it by non-const pointer.
struct DataBrowserListViewColumnDesc {
  DataBrowserTableViewColumnDesc propertyDesc;
  DataBrowserListViewHeaderDesc headerBtnDesc;
};

using DataBrowserItemProcPtr = void (*)(DataBrowserItemID item, DataBrowserItemState state,
                                        void* clientData);
using DataBrowserItemUPP = DataBrowserItemProcPtr;
// The ForEachDataBrowserItem callback gets each item with its state and a void* of the same type
// as ForEachDataBrowserItem's clientData argument.
inline DataBrowserItemUPP NewDataBrowserItemUPP(DataBrowserItemProcPtr p) { return p; }

// ---- Creation and configuration ------------------------------------------------------------
OSStatus CreateDataBrowserControl(WindowRef window, const Rect* boundsRect,
                                  DataBrowserViewStyle style, ControlRef* outControl);
// This returns bool rather than an OSStatus, so it can be asked about any ControlRef.
bool IsDataBrowserControl(ControlRef control);
OSStatus SetDataBrowserViewStyle(ControlRef browser, DataBrowserViewStyle style);
OSStatus GetDataBrowserViewStyle(ControlRef browser, DataBrowserViewStyle* style);
// Both Init functions take the struct to fill. The default member initializers above already give
// version 0 and null callbacks.
OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks);
OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* callbacks);
// The callbacks are passed by const pointer, so the caller's struct is only read.
OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks);
OSStatus InitDataBrowserCustomCallbacks(DataBrowserCustomCallbacks* callbacks);
OSStatus GetDataBrowserCustomCallbacks(ControlRef browser, DataBrowserCustomCallbacks* callbacks);
OSStatus SetDataBrowserCustomCallbacks(ControlRef browser,
                                       const DataBrowserCustomCallbacks* callbacks);
// Takes the bit set built from the flags kDataBrowserSelectOnlyOne through
// kDataBrowserNeverEmptySelectionSet.
OSStatus SetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags flags);
OSStatus GetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags* flags);
// Scroll bars are controlled per axis: horiz and vert are separate Booleans.
OSStatus SetDataBrowserHasScrollBars(ControlRef browser, Boolean horiz, Boolean vert);
OSStatus GetDataBrowserHasScrollBars(ControlRef browser, Boolean* horiz, Boolean* vert);
// Both the setter and the getter take a non-const Rect*.
OSStatus SetDataBrowserScrollBarInset(ControlRef browser, Rect* insetRect);
OSStatus GetDataBrowserScrollBarInset(ControlRef browser, Rect* insetRect);
OSStatus SetDataBrowserTableViewHiliteStyle(ControlRef browser,
                                            DataBrowserTableViewHiliteStyle style);
// The row height is a 16-bit unsigned value in both the setter and the getter.
OSStatus SetDataBrowserTableViewRowHeight(ControlRef browser, UInt16 height);
OSStatus GetDataBrowserTableViewRowHeight(ControlRef browser, UInt16* height);

// ---- Items ---------------------------------------------------------------------------------
OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                             const DataBrowserItemID* items,
                             DataBrowserPropertyID preSortProperty);
// numItems 0 removes every item of the container.
OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                                const DataBrowserItemID* items,
                                DataBrowserPropertyID preSortProperty);
// Beyond the pre-sort property, this function takes a propertyID naming which property of the
// listed items to refresh.
OSStatus UpdateDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                                const DataBrowserItemID* items,
                                DataBrowserPropertyID preSortProperty,
                                DataBrowserPropertyID propertyID);
// Counts within container. recurse takes in deeper levels, and state filters by the item-state
// bits. Passing kDataBrowserItemAnyState sets every bit.
OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID container,
                                 Boolean recurse, DataBrowserItemState state,
                                 UInt32* numItems);
// The items as an array of DataBrowserItemID in the handle (resized).
OSStatus GetDataBrowserItems(ControlRef browser, DataBrowserItemID container, Boolean recurse,
                             DataBrowserItemState state, Handle items);
// Uses the same container, recurse and state arguments as GetDataBrowserItemCount, but calls
// callback once per item instead of counting.
OSStatus ForEachDataBrowserItem(ControlRef browser, DataBrowserItemID container, Boolean recurse,
                                DataBrowserItemState state, DataBrowserItemUPP callback,
                                void* clientData);
// The state comes back as the bit set from kDataBrowserItemIsSelected through
// kDataBrowserItemIsDragTarget.
OSStatus GetDataBrowserItemState(ControlRef browser, DataBrowserItemID item,
                                 DataBrowserItemState* state);
// Opening a container by call is the client's counterpart to the disclosure triangle.
OSStatus OpenDataBrowserContainer(ControlRef browser, DataBrowserItemID container);
OSStatus CloseDataBrowserContainer(ControlRef browser, DataBrowserItemID container);
// sortChildren is a separate Boolean, so a caller can sort one container alone or include the
// levels under it.
OSStatus SortDataBrowserContainer(ControlRef browser, DataBrowserItemID container,
                                  Boolean sortChildren);
// This returns a Boolean, not an OSStatus, so an unknown item cannot be told apart from an
// unselected one by this call.
Boolean IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item);
// The operation takes one kDataBrowserItems... value. These values must not be OR-ed together (see
// kDataBrowserItemsAssign).
OSStatus SetDataBrowserSelectedItems(ControlRef browser, UInt32 numItems,
                                     const DataBrowserItemID* items,
                                     DataBrowserSetOption operation);
// The anchor comes back as two item IDs, first and last.
OSStatus GetDataBrowserSelectionAnchor(ControlRef browser, DataBrowserItemID* first,
                                       DataBrowserItemID* last);
// Options take kDataBrowserRevealOnly or kDataBrowserRevealAndCenterInView. The propertyID names a
// column along with the item.
OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item,
                               DataBrowserPropertyID propertyID,
                               DataBrowserRevealOptions options);
// The part is an OSType, chosen together with item and property, and the result goes to the bounds
// out-parameter.
OSStatus GetDataBrowserItemPartBounds(ControlRef browser, DataBrowserItemID item,
                                      DataBrowserPropertyID property, OSType part,
                                      Rect* bounds);

// ---- Sorting, target, scrolling -------------------------------------------------------------
OSStatus SetDataBrowserSortProperty(ControlRef browser, DataBrowserPropertyID property);
// The sort property is a column ID, and it pairs with the sort order set through
// SetDataBrowserSortOrder.
OSStatus GetDataBrowserSortProperty(ControlRef browser, DataBrowserPropertyID* property);
OSStatus SetDataBrowserSortOrder(ControlRef browser, DataBrowserSortOrder order);
OSStatus GetDataBrowserSortOrder(ControlRef browser, DataBrowserSortOrder* order);
// Column view: the container whose contents the last column shows. Setting it opens the
// containers on its path (asking the client for parents it does not hold) and sends no
// target-changed notification; only the user's clicks and keys do.
OSStatus SetDataBrowserTarget(ControlRef browser, DataBrowserItemID target);
// This returns the container whose contents the last column view column shows.
OSStatus GetDataBrowserTarget(ControlRef browser, DataBrowserItemID* target);
// The scroll position is given as top and left values, each an unsigned 32-bit number.
OSStatus GetDataBrowserScrollPosition(ControlRef browser, UInt32* top, UInt32* left);
OSStatus SetDataBrowserScrollPosition(ControlRef browser, UInt32 top, UInt32 left);

// ---- List view columns ---------------------------------------------------------------------
OSStatus AddDataBrowserListViewColumn(ControlRef browser, DataBrowserListViewColumnDesc* column,
                                      DataBrowserTableViewColumnIndex position);
// Columns are removed by their property ID, not by their index.
// GetDataBrowserTableViewColumnProperty maps an index to that ID.
OSStatus RemoveDataBrowserTableViewColumn(ControlRef browser, DataBrowserTableViewColumnID column);
OSStatus GetDataBrowserTableViewColumnCount(ControlRef browser, UInt32* numColumns);
// The index runs from 0 up to the count from GetDataBrowserTableViewColumnCount. The function
// returns the column's property ID, which the named-width calls below take.
OSStatus GetDataBrowserTableViewColumnProperty(ControlRef browser,
                                               DataBrowserTableViewColumnIndex index,
                                               DataBrowserTableViewColumnID* property);
// The width is 16-bit, like the limits in DataBrowserListViewHeaderDesc.
OSStatus SetDataBrowserTableViewNamedColumnWidth(ControlRef browser,
                                                 DataBrowserTableViewColumnID column,
                                                 UInt16 width);
OSStatus GetDataBrowserTableViewNamedColumnWidth(ControlRef browser,
                                                 DataBrowserTableViewColumnID column,
                                                 UInt16* width);
// This names the column that carries the disclosure triangles. expandableRows is passed along as a
// separate Boolean.
OSStatus SetDataBrowserListViewDisclosureColumn(ControlRef browser,
                                                DataBrowserTableViewColumnID column,
                                                Boolean expandableRows);
OSStatus GetDataBrowserListViewDisclosureColumn(ControlRef browser,
                                                DataBrowserTableViewColumnID* column,
                                                Boolean* expandableRows);
// The header-button height is a 16-bit value.
OSStatus SetDataBrowserListViewHeaderBtnHeight(ControlRef browser, UInt16 height);

// ---- Item data (inside the item-data callback) ---------------------------------------------
OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef itemData, DataBrowserText text);
// Text comes back as a UTF-8 std::string, the same encoding that SetDataBrowserItemDataText takes
// as DataBrowserText.
OSStatus GetDataBrowserItemDataText(DataBrowserItemDataRef itemData, std::string* text);
// Used for icon columns and icon-and-text columns.
OSStatus SetDataBrowserItemDataIcon(DataBrowserItemDataRef itemData, IconRef icon);
OSStatus GetDataBrowserItemDataIcon(DataBrowserItemDataRef itemData, IconRef* icon);
// Seconds since 1 January 1904, local time.
OSStatus SetDataBrowserItemDataDateTime(DataBrowserItemDataRef itemData, UInt32 dateTime);
OSStatus GetDataBrowserItemDataDateTime(DataBrowserItemDataRef itemData, UInt32* dateTime);
// This is a signed 64-bit value, so unlike the UInt32 seconds of SetDataBrowserItemDataDateTime it
// can hold negative values. It also reaches past the roughly 136 years that 2^32 seconds span.
OSStatus SetDataBrowserItemDataLongDateTime(DataBrowserItemDataRef itemData,
                                            SInt64 longDateTime);
// A ThemeButtonValue per item, paired with its getter below.
OSStatus SetDataBrowserItemDataButtonValue(DataBrowserItemDataRef itemData,
                                           ThemeButtonValue value);
OSStatus GetDataBrowserItemDataButtonValue(DataBrowserItemDataRef itemData,
                                           ThemeButtonValue* value);
// Signed 32-bit numeric data per item, paired with its getter below.
OSStatus SetDataBrowserItemDataValue(DataBrowserItemDataRef itemData, SInt32 value);
OSStatus GetDataBrowserItemDataValue(DataBrowserItemDataRef itemData, SInt32* value);
OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef itemData, Boolean value);
OSStatus GetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef itemData, Boolean* value);
// There is a setter only. No getter for this value is declared here.
OSStatus SetDataBrowserItemDataIsContainer(DataBrowserItemDataRef itemData, Boolean value);
OSStatus SetDataBrowserItemDataItemID(DataBrowserItemDataRef itemData, DataBrowserItemID item);
OSStatus GetDataBrowserItemDataItemID(DataBrowserItemDataRef itemData, DataBrowserItemID* item);
OSStatus SetDataBrowserItemDataProperty(DataBrowserItemDataRef itemData,
                                        DataBrowserPropertyID property);
OSStatus GetDataBrowserItemDataProperty(DataBrowserItemDataRef itemData,
                                        DataBrowserPropertyID* property);
// Sets a theme draw state for the item data. There is no getter declared for it.
OSStatus SetDataBrowserItemDataDrawState(DataBrowserItemDataRef itemData, ThemeDrawState state);

// ---- Help tags: what the browser shows over an item (the client's help-content answer) ----
// Asks the help-content callback for the item and property; false when none was provided.
bool CopyDataBrowserItemHelpText(ControlRef browser, DataBrowserItemID item,
                                 DataBrowserPropertyID property, std::string* text);
