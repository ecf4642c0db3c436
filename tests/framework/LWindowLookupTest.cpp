// Finding windows: the object of a Mac window, a window's sheet and drawer, the open save
// sheets, windows by title; the class-wide list keeps creation order.
#include <cstdlib>

#include "framework/UWindows.h"
#include "tests/framework/WindowFrameworkFixture.h"

namespace window_test {
namespace {

// Stand-ins for the window kinds of the higher layers: they answer the kind queries.
class KindWindow : public LWindow {
 public:
  // Each child answers true to exactly one of the three kind queries, chosen by this value.
  enum Kind { kSheet, kDrawer, kSave };
  // The parent pointer is only stored and handed back by GetParent; the child does not own it.
  KindWindow(Kind kind, LWindow* parent, const SWindowInfo& info, LCommander* super)
      : LWindow(info, super), mKind(kind), mParent(parent) {}
  Boolean IsSheetWindow() const override { return mKind == kSheet; }
  Boolean IsDrawerWindow() const override { return mKind == kDrawer; }
  Boolean IsNavSaveWindow() const override { return mKind == kSave; }
  // The sheet, drawer and save-sheet lookups tie a child to its parent only through this answer.
  LWindow* GetParent() const override { return mParent; }

 private:
  Kind mKind;
  LWindow* mParent;
};

class LWindowLookupTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    // WIND 100 and 103 carry the titles "Doc" and "Other" that FindNamedWindow looks for; 101 and
    // 102 are used as frames for the child windows.
    Load(R"(
resource 'WIND' 100 { bounds = [100, 100, 300, 400] title = "Doc" }
resource 'WIND' 101 { bounds = [100, 100, 200, 300] procID = 68 }
resource 'WIND' 102 { bounds = [100, 100, 200, 300] procID = 1106 }
resource 'WIND' 103 { bounds = [60, 60, 160, 260] title = "Other" }
)");
  }
  // Drawers are built from WIND 102 and every other kind from WIND 101. The window stays hidden
  // unless visible is set, and the test never deletes it.
  KindWindow* Child(KindWindow::Kind kind, LWindow* parent, bool visible) {
    SWindowInfo info;
    info.WINDid = kind == KindWindow::kDrawer ? 102 : 101;
    auto* w = new KindWindow(kind, parent, info, app.get());
    if (visible) w->Show();
    return w;
  }
};

// Only a window that an LWindow created maps back to its object; null, foreign and disposed
// windows give nullptr.
TEST_F(LWindowLookupTest, FetchWindowObjectKnowsOnlyFrameworkWindows) {
  LWindow* w = Make(100, windLayer_Regular, 0);
  EXPECT_EQ(LWindow::FetchWindowObject(w->GetMacWindow()), w);
  EXPECT_EQ(LWindow::FetchWindowObject(nullptr), nullptr);
  // A window made outside the framework, even one whose reference constant looks like an
  // LWindow, is not one.
  WindowRef foreign = nullptr;
  Rect b = R(10, 40, 110, 140);
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &b, &foreign), noErr);
  EXPECT_EQ(LWindow::FetchWindowObject(foreign), nullptr);
  // Pointing the foreign window's reference constant at a real LWindow still gives nullptr, so the
  // lookup does not rely on the reference constant alone.
  SetWRefCon(foreign, reinterpret_cast<RefCon>(w));
  EXPECT_EQ(LWindow::FetchWindowObject(foreign), nullptr);
  WindowRef mac = w->GetMacWindow();
  // After the object is deleted, its old WindowRef no longer maps to anything.
  delete w;
  EXPECT_EQ(LWindow::FetchWindowObject(mac), nullptr);
  // The foreign window was made by this test, so this test disposes of it.
  DisposeWindow(foreign);
}

// The floating layer and the Select call change the order on screen, but the list stays a, b, c as
// created.
TEST_F(LWindowLookupTest, WindowListKeepsCreationOrderWhateverTheScreenOrder) {
  LWindow* a = Make(100, windLayer_Regular, 0);
  LWindow* b = Make(103, windLayer_Floating, 0);
  LWindow* c = Make(100, windLayer_Regular, 0);
  a->Show();
  b->Show();
  c->Show();
  a->Select();
  const std::vector<WindowRef> expected{a->GetMacWindow(), b->GetMacWindow(), c->GetMacWindow()};
  EXPECT_EQ(LWindow::GetWindowList(), expected);
  // Deleting a window removes only its own entry, and the others keep their order.
  delete b;
  const std::vector<WindowRef> after{a->GetMacWindow(), c->GetMacWindow()};
  EXPECT_EQ(LWindow::GetWindowList(), after);
}

TEST_F(LWindowLookupTest, SheetChildIsTheFirstVisibleSheetOfThisParent) {
  LWindow* parent = Make(100, windLayer_Regular, 0);
  LWindow* other = Make(100, windLayer_Regular, 0);
  parent->Show();
  EXPECT_EQ(parent->GetSheetChild(), nullptr);
  // Each of these three children fails one rule: it is hidden, it belongs to another parent, or it
  // is not a sheet.
  Child(KindWindow::kSheet, parent, false);                  // hidden: ignored
  Child(KindWindow::kSheet, other, true);                    // another parent: ignored
  Child(KindWindow::kDrawer, parent, true);                  // a drawer is not a sheet
  EXPECT_EQ(parent->GetSheetChild(), nullptr);
  KindWindow* first = Child(KindWindow::kSheet, parent, true);
  KindWindow* second = Child(KindWindow::kSheet, parent, true);
  // Select puts second in front, yet first is still returned, so the choice follows creation
  // order, not screen order.
  second->Select();  // in front, but created later
  EXPECT_EQ(parent->GetSheetChild(), first);
  // Once first is hidden it is skipped, and the next visible sheet of this parent is returned.
  first->Hide();
  EXPECT_EQ(parent->GetSheetChild(), second);
}

TEST_F(LWindowLookupTest, DrawerChildFollowsTheSameRules) {
  LWindow* parent = Make(100, windLayer_Regular, 0);
  LWindow* other = Make(100, windLayer_Regular, 0);
  Child(KindWindow::kDrawer, parent, false);
  Child(KindWindow::kDrawer, other, true);
  Child(KindWindow::kSheet, parent, true);
  EXPECT_EQ(parent->GetDrawerChild(), nullptr);
  KindWindow* drawer = Child(KindWindow::kDrawer, parent, true);
  // A second visible drawer of the same parent does not replace the one created earlier.
  Child(KindWindow::kDrawer, parent, true);
  EXPECT_EQ(parent->GetDrawerChild(), drawer);
}

TEST_F(LWindowLookupTest, NavWindowIsNilWithoutAVisibleSaveSheet) {
  EXPECT_EQ(LWindow::GetNavWindow(), nullptr);
  LWindow* parent = Make(100, windLayer_Regular, 0);
  // A hidden save sheet and a visible plain sheet both leave the result null.
  Child(KindWindow::kSave, parent, false);
  Child(KindWindow::kSheet, parent, true);
  EXPECT_EQ(LWindow::GetNavWindow(), nullptr);
}

TEST_F(LWindowLookupTest, NavWindowListsVisibleSaveSheetsInCreationOrderEndedByNil) {
  LWindow* parent = Make(100, windLayer_Regular, 0);
  KindWindow* a = Child(KindWindow::kSave, parent, true);
  Child(KindWindow::kSave, parent, false);
  KindWindow* b = Child(KindWindow::kSave, parent, true);
  a->Select();
  // The result is an array holding the visible save sheets in creation order with a null entry at
  // the end; the hidden one is left out.
  LWindow** list = LWindow::GetNavWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[1], b);
  EXPECT_EQ(list[2], nullptr);
  // The caller owns the array and releases it with std::free.
  std::free(list);
}

TEST_F(LWindowLookupTest, FindNamedWindowTakesTheFrontOneOfThatTitle) {
  LWindow* back = Make(100, windLayer_Regular, 0);
  LWindow* front = Make(100, windLayer_Regular, 0);
  LWindow* other = Make(103, windLayer_Regular, 0);
  back->Show();
  front->Show();
  other->Show();
  front->Select();
  // Titles are passed as Pascal strings, a length byte followed by the characters, for example
  // "\x03" followed by "Doc".
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x03" "Doc")), front);
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x05" "Other")), other);
  // "Do" is only a prefix of "Doc" and finds nothing, so the whole title must match.
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x02" "Do")), nullptr);
  back->Select();
  // Once back is selected, it is the front window titled "Doc".
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x03" "Doc")), back);
  // The descriptor is the title.
  back->SetDescriptor(reinterpret_cast<ConstStringPtr>("\x07" "Renamed"));
  Str255 title;
  back->GetDescriptor(title);
  // title[0] holds the length, and the characters follow it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Renamed");
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x07" "Renamed")), back);
  // After the rename, front is the only window still titled "Doc".
  EXPECT_EQ(UWindows::FindNamedWindow(reinterpret_cast<ConstStr255Param>("\x03" "Doc")), front);
}

}  // namespace
}  // namespace window_test
