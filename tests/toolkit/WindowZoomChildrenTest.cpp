// A zoomed window's sheet and drawer: the drawer keeps its top and its share of the height
// on the window's right edge, the sheet hangs centred from the window's top, and the groups
// are the same afterwards as before.
#include <cmath>
#include <vector>

#include "tests/toolkit/SheetDrawerFixture.h"

namespace sheet_test {
namespace {

class WindowZoomChildrenTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    parent = MakeParent();
    drawer = MakeDrawer();
    sheet = MakeSheet();
    ASSERT_TRUE(parent && drawer && sheet);
  }
  // Where the drawer goes after a zoom from `before` to `after`, from its bounds `e` once the
  // window's move has carried it along.
  static Rect DrawerAfter(const Rect& e, const Rect& before, const Rect& after) {
    const float bottom = std::round(float(e.top) + float(after.bottom - after.top) *
                                                       float(e.bottom - e.top) /
                                                       float(before.bottom - before.top));
    const int left = after.right - 2;
    return R(left, e.top, left + (e.right - e.left), int(bottom));
  }
  LWindow* parent = nullptr;
  LWindowDrawer* drawer = nullptr;
  LWindowSheet* sheet = nullptr;
};

struct ZoomCase {
  const char* name;
  bool withDrawer;
  bool withSheet;
};

TEST_F(WindowZoomChildrenTest, ChildrenFollowTheZoomBothWays) {
  const ZoomCase cases[] = {
      {"drawer only", true, false},
      {"sheet only", false, true},
      {"drawer and sheet", true, true},
  };
  for (const ZoomCase& c : cases) {
    for (const bool toStandard : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (toStandard ? ", out" : ", back in"));
      if (toStandard) {
        if (c.withDrawer) drawer->Show();
        if (c.withSheet) sheet->Show();
      }
      const Rect before = Bounds(parent);
      const Rect e = Bounds(drawer);
      parent->DoSetZoom(toStandard);
      const Rect after = Bounds(parent);
      ASSERT_FALSE(EqualRect(&before, &after));
      const SInt16 dv = SInt16(after.top - before.top), dh = SInt16(after.left - before.left);
      if (c.withDrawer) {
        // Carried along by the window's move first, then placed.
        const Rect carried = R(e.left + dh, e.top + dv, e.right + dh, e.bottom + dv);
        EXPECT_EQ(Bounds(drawer), DrawerAfter(carried, before, after));
      }
      if (c.withSheet) {
        EXPECT_EQ(Bounds(sheet), R((after.left + after.right - 300) / 2, after.top,
                                   (after.left + after.right - 300) / 2 + 300, after.top + 150));
      }
      if (c.withSheet && c.withDrawer) {
        EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
        EXPECT_EQ(Members(sheet->GetSheetWindowGroup()),
                  (std::vector<WindowRef>{sheet->GetMacWindow(), parent->GetMacWindow(),
                                          drawer->GetMacWindow()}));
      } else if (c.withSheet) {
        EXPECT_EQ(Members(sheet->GetSheetWindowGroup()),
                  (std::vector<WindowRef>{sheet->GetMacWindow(), parent->GetMacWindow()}));
      } else {
        EXPECT_EQ(Members(drawer->GetDrawerWindowGroup()),
                  (std::vector<WindowRef>{parent->GetMacWindow(), drawer->GetMacWindow()}));
      }
    }
    if (c.withSheet) sheet->Hide();
    if (c.withDrawer) drawer->Hide();
  }
}

TEST_F(WindowZoomChildrenTest, ZoomingToWhereTheWindowIsLeavesTheChildrenAlone) {
  parent->DoSetZoom(true);
  drawer->Show();
  sheet->Show();
  // Children put somewhere a zoom would not put them.
  sheet->ReleaseWindowGroup();
  drawer->ReleaseWindowGroup();
  drawer->DoSetBounds(R(900, 300, 1000, 400));
  sheet->DoSetBounds(R(10, 400, 110, 450));
  parent->DoSetZoom(true);
  EXPECT_EQ(Bounds(drawer), R(900, 300, 1000, 400));
  EXPECT_EQ(Bounds(sheet), R(10, 400, 110, 450));
  EXPECT_EQ(sheet->GetSheetWindowGroup(), nullptr);
  EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
}

TEST_F(WindowZoomChildrenTest, ANotZoomableWindowThrowsBeforeAnythingMoves) {
  LWindow* other = MakeParent(141);
  drawer->SetParent(other);
  drawer->Show();
  const Rect d = Bounds(drawer);
  EXPECT_ANY_THROW(other->DoSetZoom(true));
  EXPECT_EQ(Bounds(drawer), d);
  EXPECT_NE(drawer->GetDrawerWindowGroup(), nullptr);
}

}  // namespace
}  // namespace sheet_test
