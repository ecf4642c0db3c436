// A control pane showing a Data Browser control in column view, whose rows are objects
// derived from LDataColumnBrowserItem: each row answers its own data and receives its own
// notifications. The implementation object (LAMColumnDataBrowserimp) makes the control
// and routes its callbacks here. No drags, no contextual menu, no columns of its own.
#pragma once

#include <vector>

#include "framework/LControlPane.h"
#include "toolbox/controls/DataBrowser.h"

class LComparator;
class LDataColumnBrowserItem;

class LDataColumnBrowser : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("dbrc");
  static constexpr ClassIDT imp_class_ID = FourCC("idbc");

  LDataColumnBrowser(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LDataColumnBrowser() override;

  // Registers the class ID with the implementation its layout names (else 'idbc').
  static void RegisterClass(ClassIDT id = class_ID);

  // Passes the message to every selected row of the top level.
  virtual void NotifySelectedItems(DataBrowserItemNotification message);
  // True when itemOne sorts before itemTwo: the comparator orders the two item IDs.
  virtual Boolean CompareItems(DataBrowserItemID itemOne, DataBrowserItemID itemTwo,
                               DataBrowserPropertyID sortProperty);
  // Routes a notification to its row and broadcasts the message number.
  virtual void ItemNotification(DataBrowserItemID item, DataBrowserItemNotification message);
  virtual void GetHelpContent(DataBrowserItemID item, DataBrowserPropertyID property,
                              HMContentRequest request, HMContentProvidedType* outContentProvided,
                              HMHelpContentPtr ioHelpContent);
  virtual ControlRef GetMacControl() const;
  virtual OSStatus UpdateItem(LDataColumnBrowserItem* item, LDataColumnBrowserItem* container,
                              DataBrowserPropertyID property);
  virtual OSStatus InsertItem(LDataColumnBrowserItem* item, LDataColumnBrowserItem* container);
  virtual OSStatus InsertItems(const std::vector<LDataColumnBrowserItem*>* items,
                               LDataColumnBrowserItem* container);
  virtual OSStatus RemoveItem(LDataColumnBrowserItem* item);

  // The row's answer to the item-data callback.
  OSStatus GetSetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                          DataBrowserItemDataRef itemData, Boolean setValue);

  LComparator* GetComparator() const { return mComparator; }
  // Replaces the comparator; with `owns` the browser deletes it.
  void SetComparator(LComparator* comparator, Boolean owns);

 protected:
  void FinishCreateSelf() override;

  LComparator* mComparator = nullptr;
  Boolean mOwnsComparator = false;
};
