// A control pane over the toolbox's Data Browser control. The control's callbacks arrive here
// as virtual functions that subclasses override (the items' data, their order, notifications,
// drags and help tags); the item operations pass through to the control.
#pragma once

#include "framework/LControlPane.h"
#include "toolbox/controls/DataBrowser.h"

class LDataBrowser : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("dbrw");
  static constexpr ClassIDT imp_class_ID = FourCC("idbr");

  LDataBrowser(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LDataBrowser() override;

  // ---- What the control asks (the defaults answer nothing) ----
  virtual OSStatus ItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                            DataBrowserItemDataRef itemData, Boolean setValue);
  // True when itemOne sorts before itemTwo by the property; the default keeps the order in
  // which the items were added (nothing sorts before anything).
  virtual Boolean CompareItems(DataBrowserItemID itemOne, DataBrowserItemID itemTwo,
                               DataBrowserPropertyID sortProperty);
  // Broadcasts the message number (no parameter) for every item notification.
  virtual void ItemNotification(DataBrowserItemID item, DataBrowserItemNotification message);
  virtual Boolean AddDragItem(DragRef drag, DataBrowserItemID item, DragItemRef* itemRef);
  // A drag is acceptable when every one of its items is (ItemIsAcceptable).
  virtual Boolean AcceptDrag(DragRef drag, DataBrowserItemID item);
  // Receives each item of the drag (ReceiveDragItem); true when one was taken.
  virtual Boolean ReceiveDrag(DragRef drag, DataBrowserItemID item);
  virtual void PostProcessDrag(DragRef drag, OSStatus trackDragResult);
  virtual void HelpContent(DataBrowserItemID item, DataBrowserPropertyID property,
                           HMContentRequest request, HMContentProvidedType* outContentProvided,
                           HMHelpContentPtr ioHelpContent);
  virtual void GetContextualMenu(MenuRef* outMenu, UInt32* outHelpType);
  virtual void SelectContextualMenu(MenuRef menu, UInt32 selectionType, SInt16 menuID,
                                    UInt16 menuItem);
  virtual Boolean ItemIsAcceptable(DragRef drag, DragItemRef item);
  virtual Boolean ReceiveDragItem(DragRef drag, DragItemRef item);

  // ---- Operations on the control (results are the Data Browser's) ----
  OSStatus AddItems(DataBrowserItemID container, UInt32 count, const DataBrowserItemID* items,
                    DataBrowserPropertyID preSortProperty = kDataBrowserItemNoProperty);
  OSStatus RemoveItems(DataBrowserItemID container, UInt32 count, const DataBrowserItemID* items,
                       DataBrowserPropertyID preSortProperty = kDataBrowserItemNoProperty);
  OSStatus UpdateItems(DataBrowserItemID container, UInt32 count, const DataBrowserItemID* items,
                       DataBrowserPropertyID propertyID);
  OSStatus SetTarget(DataBrowserItemID target);
  DataBrowserItemID GetTarget() const;
  OSStatus SetSortProperty(DataBrowserPropertyID property);
  DataBrowserPropertyID GetSortProperty() const;
  OSStatus SetSortOrder(DataBrowserSortOrder order);
  OSStatus SortContainer(DataBrowserItemID container, Boolean sortChildren);
  OSStatus OpenContainer(DataBrowserItemID container);
  OSStatus CloseContainer(DataBrowserItemID container);
  OSStatus SetSelectedItems(UInt32 count, const DataBrowserItemID* items,
                            DataBrowserSetOption operation);
  Boolean IsItemSelected(DataBrowserItemID item) const;
  UInt32 CountItems(DataBrowserItemID container, Boolean recurse,
                    DataBrowserItemState state = kDataBrowserItemAnyState) const;
  // Empties the browser (see LDataBrowserImp::RemoveAllRows).
  void RemoveAllRows();

  // A contextual-menu click goes to the control's contextual menu (GetContextualMenu, then
  // SelectContextualMenu with the choice) and nothing else happens; other clicks are tracked
  // by the control.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

  // The pane a Data Browser control belongs to, or nullptr.
  static LDataBrowser* FetchBrowser(ControlRef control);
};
