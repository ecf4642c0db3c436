/*
 * A data browser that creates its item comparator while it finishes creation and answers the
 * browser's sort requests through that comparator.
 */
#include "application/CDemoDataBrowser.h"

CDemoDataBrowser::CDemoDataBrowser(LStream* stream, ClassIDT impID) : LDataBrowser(stream, impID) {}

CDemoDataBrowser::~CDemoDataBrowser() = default;

void CDemoDataBrowser::FinishCreateSelf() {
  // The comparator is made before the base finishes, so any comparison made during that step
  // already finds it.
  mComparator = std::make_unique<CDemoDataItemComparator>();
  LDataBrowser::FinishCreateSelf();
}

Boolean CDemoDataBrowser::CompareItems(DataBrowserItemID itemOne, DataBrowserItemID itemTwo,
                                       DataBrowserPropertyID sortProperty) {
  // Without a comparator, every pair answers not-less.
  if (!mComparator) return false;
  const auto* one = reinterpret_cast<const SDemoDataItem*>(itemOne);
  const auto* two = reinterpret_cast<const SDemoDataItem*>(itemTwo);
  mComparator->CompareToKey(&one, sizeof(one),
                            reinterpret_cast<const void*>(uintptr_t(sortProperty)));
  // The comparator reads items through pointers to item pointers, hence the addresses of one and
  // two. A true result means itemOne sorts first.
  return mComparator->Compare(&one, &two, sizeof(one), sizeof(two)) < 0;
}

Boolean CDemoDataBrowser::ItemIsAcceptable(DragRef, DragItemRef) { return true; }

Boolean CDemoDataBrowser::ReceiveDragItem(DragRef, DragItemRef) { return false; }
