// The Appearance implementation of LDataBrowser: makes the toolbox Data Browser control in
// the view style of its layout data, declares the layout's columns, and routes the control's
// callbacks to the pane. The callback procedures are shared by all instances; a column view
// gets no drag-adding, drop or contextual-menu procedures.
#pragma once

#include <vector>

#include "framework/LAMControlImp.h"
#include "toolbox/controls/DataBrowser.h"

class LDataBrowserImp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("idbr");

  explicit LDataBrowserImp(LStream* stream = nullptr);
  ~LDataBrowserImp() override;

  // Reads the implementation record, then the browser's own data (view style, selection
  // rule, row height, disclosure column, columns); then makes the control.
  void Init(LControlPane* controlPane, LStream* stream) override;
  void FinishCreateSelf() override;
  void DrawSelf() override;

  DataBrowserViewStyle GetViewStyle() const { return mViewStyle; }
  // Column view: removes the columns only. Otherwise removes every item of the root
  // container; failures are reported through DebugThrow and caught here.
  virtual void RemoveAllRows();
  virtual void RemoveAllColumns();

  // The class-wide callback procedures as they stand (for tests and subclasses).
  static const DataBrowserCallbacks& SharedCallbacks() { return sCallbacks; }

 protected:
  ControlRef CreateToolboxControl(WindowRef window, const Rect& bounds, ConstStringPtr title,
                                  SInt32 refCon) override;
  // Clears all the shared procedures and makes those of the view style anew.
  static void MakeCallbacks(DataBrowserViewStyle style);

  struct ColumnData {
    DataBrowserPropertyID property = 0;
    DataBrowserPropertyType type = kDataBrowserTextType;
    DataBrowserPropertyFlags flags = 0;
    UInt16 minimumWidth = 0;
    UInt16 maximumWidth = 0;
    Str255 title = {0};
  };

  DataBrowserViewStyle mViewStyle = kDataBrowserListView;
  DataBrowserSelectionFlags mSelectionFlags = 0;
  UInt16 mRowHeight = 0;
  DataBrowserPropertyID mDisclosureColumn = 0;
  std::vector<ColumnData> mColumns;

  static DataBrowserCallbacks sCallbacks;
};
