/*
 * Gives rows their defaults: item data supports no property, and notifications are ignored until a
 * subclass overrides them.
 */
#include "toolkit/LDataColumnBrowserItem.h"

LDataColumnBrowserItem::~LDataColumnBrowserItem() = default;

OSStatus LDataColumnBrowserItem::GetSetItemData(DataBrowserPropertyID, DataBrowserItemDataRef,
                                                Boolean) {
  return errDataBrowserPropertyNotSupported;
}

void LDataColumnBrowserItem::ItemNotification(DataBrowserItemNotification) {}
