// A sheet keeps the target it found when it came up and the one it had inside when it went,
// to make them the target again later. Either may be deleted in between: its window closed
// while the sheet was up, the outer sheet of a nested pair deleted first, the focused pane
// of a hidden sheet deleted. A commander that is gone is never made the target again.
#include "framework/CommanderRef.h"
#include "tests/toolkit/SheetDrawerFixture.h"

namespace sheet_test {
namespace {

class SheetTargetLifetimeTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    parent = MakeParent();
    ASSERT_NE(parent, nullptr);
  }
  LWindow* parent = nullptr;
};

TEST_F(SheetTargetLifetimeTest, ARefEmptiesWhenItsCommanderIsDeleted) {
  auto* commander = new LCommander(app.get());
  framework::CommanderRef ref(commander);
  framework::CommanderRef copy = ref;
  EXPECT_EQ(ref.Get(), commander);
  delete commander;
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_FALSE(ref);
  // A ref that goes first leaves nothing behind in its commander.
  auto* other = new LCommander(app.get());
  { framework::CommanderRef shortLived(other); }
  delete other;
}

TEST_F(SheetTargetLifetimeTest, TheParentClosedWhileItsSheetIsUp) {
  LWindowSheet* sheet = MakeSheet();
  LCommander::SwitchTarget(parent);
  sheet->Show();
  ASSERT_EQ(sheet->GetSavedTarget(), parent);
  const void* gone = parent;
  parent->DoClose();
  parent = nullptr;
  EXPECT_EQ(sheet->GetSavedTarget(), nullptr);
  sheet->Hide();
  EXPECT_NE(static_cast<const void*>(LCommander::GetTarget()), gone);
  EXPECT_FALSE(sheet->IsVisible());
}

TEST_F(SheetTargetLifetimeTest, TheOuterOfNestedSheetsDeletedBeforeTheInnerHides) {
  LWindowSheet* outer = MakeSheet();
  outer->Show();
  auto* focus = dynamic_cast<FocusPane*>(outer->FindPaneByID(3));
  ASSERT_NE(focus, nullptr);
  LCommander::SwitchTarget(focus);
  LWindowSheet* inner = MakeSheet(137);
  inner->SetParent(outer);
  inner->Show();
  ASSERT_EQ(inner->GetSavedTarget(), focus);
  delete outer;
  EXPECT_EQ(inner->GetSavedTarget(), nullptr);
  inner->Hide();
  EXPECT_NE(static_cast<void*>(LCommander::GetTarget()), static_cast<void*>(focus));
  delete inner;
}

TEST_F(SheetTargetLifetimeTest, TheFocusedPaneOfAHiddenSheetDeletedBeforeItShowsAgain) {
  LWindowSheet* sheet = MakeSheet();
  LCommander::SwitchTarget(parent);
  sheet->Show();
  auto* focus = dynamic_cast<FocusPane*>(sheet->FindPaneByID(3));
  ASSERT_NE(focus, nullptr);
  LCommander::SwitchTarget(focus);
  sheet->Hide();
  ASSERT_EQ(sheet->GetLastTarget(), focus);
  delete focus;
  EXPECT_EQ(sheet->GetLastTarget(), nullptr);
  sheet->Show();
  EXPECT_NE(static_cast<void*>(LCommander::GetTarget()), static_cast<void*>(focus));
  EXPECT_TRUE(sheet->IsVisible());
  sheet->Hide();
  EXPECT_EQ(LCommander::GetTarget(), parent);
}

}  // namespace
}  // namespace sheet_test
