// The implementation of LDataColumnBrowser: makes the column-view Data Browser control on
// the pane's window and routes its item-data, compare, notification and help callbacks to
// the pane. The callbacks find this object through the control's reference; they answer
// nothing once the object is being destroyed.
#pragma once

#include <vector>

#include "framework/LAMControlImp.h"
#include "toolbox/controls/DataBrowser.h"

class LDataColumnBrowserItem;

class LAMColumnDataBrowserimp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("idbc");

  explicit LAMColumnDataBrowserimp(LStream* stream = nullptr);
  ~LAMColumnDataBrowserimp() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void Init(LControlPane* controlPane, LStream* stream) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  void FinishCreateSelf() override;

  OSStatus InsertItem(LDataColumnBrowserItem* item, LDataColumnBrowserItem* container);
  OSStatus InsertItems(const std::vector<LDataColumnBrowserItem*>* items,
                       LDataColumnBrowserItem* container);
  OSStatus RemoveItem(LDataColumnBrowserItem* item);
  OSStatus UpdateItem(LDataColumnBrowserItem* item, LDataColumnBrowserItem* container,
                      DataBrowserPropertyID property);

  Boolean CallbacksEnabled() const { return mCallbacksEnabled; }
  static SInt32 GetInstanceCount() { return sInstanceCount; }

  // The class-wide callback procedures.
  static DataBrowserItemDataUPP sCallbackGetSetItemData;
  static DataBrowserItemCompareUPP sCallbackCompare;
  static DataBrowserItemNotificationUPP sCallbackItemNotification;
  static DataBrowserItemHelpContentUPP sCallbackGetHelpContent;

 protected:
  // From here on the callbacks answer nothing; the destructor begins with it.
  void DisableCallbacks() { mCallbacksEnabled = false; }

 private:
  // The implementation a callback's control belongs to, or nil.
  static LAMColumnDataBrowserimp* FromControl(ControlRef control);
  static OSStatus ItemDataCallback(ControlRef browser, DataBrowserItemID item,
                                   DataBrowserPropertyID property,
                                   DataBrowserItemDataRef itemData, Boolean setValue);
  static Boolean CompareCallback(ControlRef browser, DataBrowserItemID itemOne,
                                 DataBrowserItemID itemTwo, DataBrowserPropertyID sortProperty);
  static void ItemNotificationCallback(ControlRef browser, DataBrowserItemID item,
                                       DataBrowserItemNotification message);
  static void HelpContentCallback(ControlRef browser, DataBrowserItemID item,
                                  DataBrowserPropertyID property, HMContentRequest request,
                                  HMContentProvidedType* outContentProvided,
                                  HMHelpContentPtr ioHelpContent);

  Boolean mCallbacksEnabled = true;
  static SInt32 sInstanceCount;
};
