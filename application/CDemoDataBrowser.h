// The gallery's data browser: its items are demonstration items (SDemoDataItem) ordered by
// CDemoDataItemComparator, which it owns. It shows any drag as acceptable and takes none.
#pragma once

#include <memory>

#include "application/CDemoDataItemComparator.h"
#include "framework/LDataBrowser.h"

class CDemoDataBrowser : public LDataBrowser {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("DBRW");

  explicit CDemoDataBrowser(LStream* stream, ClassIDT impID = imp_class_ID);
  ~CDemoDataBrowser() override;

  CDemoDataItemComparator* GetComparator() const { return mComparator.get(); }

  // The item IDs are SDemoDataItem pointers; the comparator is told the column first.
  Boolean CompareItems(DataBrowserItemID itemOne, DataBrowserItemID itemTwo,
                       DataBrowserPropertyID sortProperty) override;
  Boolean ItemIsAcceptable(DragRef drag, DragItemRef item) override;
  Boolean ReceiveDragItem(DragRef drag, DragItemRef item) override;

 protected:
  void FinishCreateSelf() override;

 private:
  std::unique_ptr<CDemoDataItemComparator> mComparator;
};
