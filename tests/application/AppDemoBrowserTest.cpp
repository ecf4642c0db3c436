// The demo data browser's order: each column's sort value, ties broken by the items'
// addresses, the higher one first, by three-way comparison (never by a difference that 32
// bits cannot hold), and
// the browser that shows every drag as acceptable and takes none.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <string>

#include "application/CDemoDataBrowser.h"
#include "application/CDemoDataItemComparator.h"
#include "framework/UWindows.h"
#include "tests/application/AppTestSupport.h"

namespace {

using app_test::RecordingApp;

class AppDemoBrowser : public app_test::AppTest {
 protected:
  SInt32 Compare(UInt32 column, const SDemoDataItem& a, const SDemoDataItem& b) {
    const SDemoDataItem* pa = &a;
    const SDemoDataItem* pb = &b;
    comparator.CompareToKey(&pa, sizeof pa, reinterpret_cast<const void*>(uintptr_t(column)));
    return comparator.Compare(&pa, &pb, sizeof pa, sizeof pb);
  }
  CDemoDataItemComparator comparator;
};

struct OrderCase {
  const char* name;
  const char* column;
  SInt16 indexA;
  UInt8 checkedA;
  SInt16 indexB;
  UInt8 checkedB;
  int order;  // -1: A first, 1: B first, 0: by address (the higher one first)
};

TEST_F(AppDemoBrowser, EachColumnSortsByItsValue) {
  const OrderCase cases[] = {
      {"checked first", "cbox", 5, 1, 2, 0, -1},
      {"unchecked after", "cbox", 2, 0, 5, 1, 1},
      {"index 10 after 9", "indx", 10, 0, 9, 0, 1},
      {"item as index", "item", 10, 0, 9, 0, 1},
      {"index 3 and 13 tie", "indx", 3, 0, 13, 0, 0},
      {"sixth: 10 before 1", "col6", 10, 0, 1, 0, -1},
      {"flavour 3 and 13 tie", "flvr", 3, 0, 13, 0, 0},
      // Chocolat (2) before Vanille (1); Bleu (5) before Rouge (1).
      {"flavours by name", "flvr", 2, 0, 1, 0, -1},
      {"colours by name", "colr", 5, 0, 1, 0, -1},
      {"an unknown column", "????", 1, 0, 2, 0, 0},
  };
  SDemoDataItem items[2];
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    items[0] = {c.indexA, c.checkedA};
    items[1] = {c.indexB, c.checkedB};
    const SInt32 ab = Compare(app_test::CodeOf(c.column), items[0], items[1]);
    const SInt32 ba = Compare(app_test::CodeOf(c.column), items[1], items[0]);
    const int expected = c.order != 0 ? c.order : 1;  // items[1] lies higher in memory
    EXPECT_EQ(ab < 0 ? -1 : 1, expected);
    EXPECT_EQ(ba < 0 ? -1 : 1, -expected);
    EXPECT_NE(ab, 0);
  }
}

// Two items exactly 2^31 bytes apart: a 32-bit difference of their addresses has the wrong
// sign, a three-way comparison does not. The higher one sorts first.
TEST_F(AppDemoBrowser, TiesFollowTheAddressesHoweverFarApart) {
  const size_t page = 4096;
  void* base = reinterpret_cast<void*>(uintptr_t(0x7e0000000000));
  void* low = mmap(base, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  void* high = mmap(static_cast<char*>(base) + 0x80000000ul, page, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (low == MAP_FAILED || high == MAP_FAILED) {
    if (low != MAP_FAILED) munmap(low, page);
    if (high != MAP_FAILED) munmap(high, page);
    GTEST_SKIP() << "the two pages could not be placed";
  }
  auto* a = new (low) SDemoDataItem{3, 0};
  auto* b = new (high) SDemoDataItem{13, 0};
  EXPECT_GT(Compare(FourCC("indx"), *a, *b), 0);
  EXPECT_LT(Compare(FourCC("indx"), *b, *a), 0);
  munmap(low, page);
  munmap(high, page);
}

TEST_F(AppDemoBrowser, TheGallerysBrowserSortsWithItsComparatorAndTakesNoDrop) {
  RecordingApp app;
  app.ObeyCommand(cmd_AppearanceGallery, nullptr);
  LWindow* w = UWindows::FindNamedWindow(str_AMWindowTitle);
  ASSERT_NE(w, nullptr);
  auto* browser = dynamic_cast<CDemoDataBrowser*>(w->FindPaneByID(FourCC("DBRW")));
  ASSERT_NE(browser, nullptr);
  ASSERT_NE(browser->GetComparator(), nullptr);
  SDemoDataItem nine{9, 0}, ten{10, 0};
  EXPECT_TRUE(browser->CompareItems(DataBrowserItemID(&nine), DataBrowserItemID(&ten), FourCC("indx")));
  EXPECT_FALSE(browser->CompareItems(DataBrowserItemID(&nine), DataBrowserItemID(&ten), FourCC("col6")));
  EXPECT_TRUE(browser->ItemIsAcceptable(nullptr, 0));
  EXPECT_FALSE(browser->ReceiveDragItem(nullptr, 0));
}

}  // namespace
