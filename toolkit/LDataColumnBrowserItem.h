// One row of a column browser: the browser asks the row object for what it shows and tells it
// what happened to it. The row's Data Browser item ID is the object's address.
#pragma once

#include "toolbox/controls/DataBrowser.h"

class LDataColumnBrowser;

class LDataColumnBrowserItem {
 public:
  LDataColumnBrowserItem() = default;
  virtual ~LDataColumnBrowserItem();

  // The property's value asked (setValue false) or given (true); the default answers none.
  virtual OSStatus GetSetItemData(DataBrowserPropertyID property,
                                  DataBrowserItemDataRef itemData, Boolean setValue);
  // A notification of the browser about this row; the default ignores it.
  virtual void ItemNotification(DataBrowserItemNotification message);

  DataBrowserItemID GetItemID() const { return reinterpret_cast<DataBrowserItemID>(this); }
  static LDataColumnBrowserItem* FromItemID(DataBrowserItemID id) {
    return reinterpret_cast<LDataColumnBrowserItem*>(id);
  }

  LDataColumnBrowser* mBrowser = nullptr;
  LDataColumnBrowserItem* mContainer = nullptr;  // the parent row, nil at the top level
};
