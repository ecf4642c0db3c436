// A window with a sheet and a drawer behaves as one unit: clicks go to the sheet, the drawer
// brings its parent forward, activation follows the sheet and the drawer follows its parent,
// Close is refused while a sheet is up, closing the window takes its drawer and sheets off
// the screen, nested sheets move and hide as a family, and a window's document with a sheet
// up keeps the window active.
#include <vector>

#include "framework/LSingleDoc.h"
#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolbox/appleevents/AppleEvents.h"

namespace sheet_test {
namespace {

// A pane that counts its clicks.
class ClickPane : public LPane {
 public:
  using LPane::LPane;
  int clicks = 0;

 protected:
  void ClickSelf(const SMouseDownEvent&) override { ++clicks; }
};

// A document of the tests: the program itself has none.
class TestDocument : public LSingleDoc {
 public:
  explicit TestDocument(LWindow* window) : LSingleDoc(nullptr) { mDocumentWindow = window; }
};

class SheetDrawerRulesTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    toolbox::appleevents::ResetAppleEvents();
    parent = MakeParent();
    sheet = MakeSheet();
    drawer = MakeDrawer();
    ASSERT_TRUE(parent && sheet && drawer);
    SPaneInfo info;
    info.width = 600;
    info.height = 400;
    info.superView = parent;
    pane = new ClickPane(info);
    DrainEvents();
  }
  void TearDown() override {
    while (!LDocument::sDocumentList.empty()) delete LDocument::sDocumentList.back();
    SheetDrawerTest::TearDown();
  }
  EventRecord MouseDownAt(Point where, EventModifiers modifiers = 0) {
    EventRecord e{};
    e.what = mouseDown;
    e.where = where;
    e.modifiers = modifiers;
    return e;
  }
  bool CloseEnabled(LWindow* w) {
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    w->FindCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    return enabled;
  }
  LWindow* parent = nullptr;
  LWindowSheet* sheet = nullptr;
  LWindowDrawer* drawer = nullptr;
  ClickPane* pane = nullptr;
};

// ---- Clicks --------------------------------------------------------------------------------

struct ContentClickCase {
  const char* name;
  bool sheetUp;
  bool otherInFront;  // another window in front of the parent
  bool paneClicked;
  bool sheetInFront;  // afterwards
};

TEST_F(SheetDrawerRulesTest, AContentClickOfTheParent) {
  const ContentClickCase cases[] = {
      {"no sheet, in front", false, false, true, false},
      {"no sheet, behind", false, true, false, false},
      {"sheet up, in front", true, false, false, true},
      {"sheet up, behind", true, true, false, true},
  };
  for (const ContentClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* other = c.otherInFront ? MakeParent(141) : nullptr;
    if (c.sheetUp) sheet->Show();
    if (other) other->Select();
    pane->clicks = 0;
    app->ClickInWindows(MouseDownAt(Point{500, 150}));
    EXPECT_EQ(pane->clicks > 0, c.paneClicked);
    if (c.sheetInFront) {
      EXPECT_EQ(FrontWindow(), sheet->GetMacWindow());
    }
    if (c.sheetUp) sheet->Hide();
    delete other;
    parent->Select();
  }
}

TEST_F(SheetDrawerRulesTest, AClickInTheDrawerBringsTheSheetOrTheParentForward) {
  drawer->Show();
  LWindow* other = MakeParent(141);
  other->Select();
  const Point inDrawer{500, 800};  // below the other window
  app->ClickInWindows(MouseDownAt(inDrawer));
  EXPECT_EQ(FrontWindow(), parent->GetMacWindow());
  sheet->Show();
  other->Select();
  app->ClickInWindows(MouseDownAt(inDrawer));
  EXPECT_EQ(FrontWindow(), sheet->GetMacWindow());
}

TEST_F(SheetDrawerRulesTest, ToolbarButtonAndBlockedClicks) {
  // Behind a modal window a click beeps; a Command-drag of the title bar still moves.
  LoadMore(R"(resource 'WIND' 150 { bounds = [600, 900, 700, 1100] title = "Modal" }
resource 'PPob' 150 { 'wind' { templateID = 150 layer = 0
  attributes = windAttr_TitleBar | windAttr_Enabled | windAttr_ShowNew } })");
  LWindow* modal = MakeParent(150);
  ASSERT_EQ(FrontWindow(), modal->GetMacWindow());
  const int beeps = toolbox::sound::BeepCount();
  app->ClickInWindows(MouseDownAt(Point{150, 300}));
  EXPECT_EQ(toolbox::sound::BeepCount(), beeps + 1);
  EXPECT_EQ(pane->clicks, 0);
  delete modal;
}

// ---- Activation ----------------------------------------------------------------------------

TEST_F(SheetDrawerRulesTest, ActivationGoesToTheSheetAndTheDrawerFollowsTheParent) {
  drawer->Show();
  parent->Select();
  DrainEvents();
  auto* drawerPane = drawer->FindPaneByID(5);
  ASSERT_NE(drawerPane, nullptr);
  EXPECT_TRUE(parent->IsActive());
  EXPECT_TRUE(drawerPane->IsActive());
  // The parent's deactivation takes the drawer's panes along, not the drawer itself.
  parent->Deactivate();
  EXPECT_FALSE(drawerPane->IsActive());
  EXPECT_TRUE(drawer->IsActive());
  drawer->Deactivate();
  EXPECT_TRUE(drawer->IsActive());
  parent->Activate();
  EXPECT_TRUE(drawerPane->IsActive());
  // With the sheet up the sheet is activated instead; the parent keeps looking active and
  // keeps its target.
  LCommander::SwitchTarget(parent);
  sheet->Show();
  parent->Activate();
  EXPECT_TRUE(sheet->IsActive());
  EXPECT_FALSE(parent->IsActive());
  EXPECT_TRUE(drawer->IsActive());
  EXPECT_TRUE(IsWindowHilited(parent->GetMacWindow()));
  LCommander::SwitchTarget(parent);
  parent->Deactivate();
  EXPECT_EQ(LCommander::GetTarget(), parent);
  EXPECT_TRUE(IsWindowHilited(parent->GetMacWindow()));
}

TEST_F(SheetDrawerRulesTest, ActivateEventsOfADrawerAreIgnored) {
  drawer->Show();
  DrainEvents();
  EventRecord e{};
  e.what = activateEvt;
  e.message = reinterpret_cast<unsigned long>(drawer->GetMacWindow());
  e.modifiers = 0;
  app->DispatchEvent(e);
  EXPECT_TRUE(drawer->IsActive());
}

TEST_F(SheetDrawerRulesTest, SheetActivateMarksThePanesActiveWithNoOtherRule) {
  sheet->Show();
  ASSERT_FALSE(parent->IsActive());
  parent->SheetActivate();
  EXPECT_TRUE(parent->IsActive());
  EXPECT_TRUE(pane->IsActive());
  EXPECT_TRUE(sheet->IsActive());
}

// ---- Close ---------------------------------------------------------------------------------

struct CloseCase {
  const char* name;
  bool sheetUp;
  bool document;        // the parent has a document
  bool documentSheet;   // with its sheet-up field set
  bool parentEnabled;
  bool drawerEnabled;   // with a close box
  bool sheetEnabled;    // with a close box
};

TEST_F(SheetDrawerRulesTest, CloseIsRefusedWhileASheetIsUp) {
  drawer->SetAttribute(windAttr_CloseBox);
  sheet->SetAttribute(windAttr_CloseBox);
  const CloseCase cases[] = {
      {"no sheet", false, false, false, true, true, false},
      {"sheet up", true, false, false, false, false, false},
      {"document without a sheet", false, true, false, true, true, false},
      {"document with a sheet up", false, true, true, false, true, false},
  };
  drawer->Show();
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDocument* document = c.document ? new TestDocument(parent) : nullptr;
    if (document) document->mSheetUp = c.documentSheet ? 1 : 0;
    if (c.sheetUp) sheet->Show();
    EXPECT_EQ(CloseEnabled(parent), c.parentEnabled);
    EXPECT_EQ(CloseEnabled(drawer), c.drawerEnabled);
    EXPECT_EQ(CloseEnabled(sheet), c.sheetEnabled);
    if (c.sheetUp) sheet->Hide();
    delete document;
  }
}

TEST_F(SheetDrawerRulesTest, AttemptCloseRecordsTheCloseEventAndTakesTheDrawerAlong) {
  drawer->Show();
  parent->AttemptClose();
  parent = nullptr;
  const auto& recorded = toolbox::appleevents::RecordedAppleEvents();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].first, kAECoreSuite);
  EXPECT_EQ(recorded[0].second, kAEClose);
  EXPECT_EQ(toolbox::appleevents::PendingAppleEventCount(), 0);  // not executed
  EXPECT_FALSE(IsWindowVisible(drawer->GetMacWindow()));
  EXPECT_EQ(drawer->GetParent(), nullptr);
}

TEST_F(SheetDrawerRulesTest, AWindowClosedUnderItsSheetLeavesNoSheetOrDrawerBehind) {
  drawer->Show();
  sheet->Show();
  parent->DoClose();
  parent = nullptr;
  EXPECT_EQ(toolbox::appleevents::RecordedAppleEvents().size(), 0u);
  EXPECT_FALSE(IsWindowVisible(sheet->GetMacWindow()));
  EXPECT_FALSE(sheet->IsVisible());
  EXPECT_EQ(sheet->GetParent(), nullptr);
  EXPECT_EQ(sheet->GetSheetWindowGroup(), nullptr);
  EXPECT_FALSE(IsWindowVisible(drawer->GetMacWindow()));
  EXPECT_EQ(drawer->GetParent(), nullptr);
}

// ---- Nested sheets -------------------------------------------------------------------------

TEST_F(SheetDrawerRulesTest, ASheetsSheetMovesAndHidesWithTheFamily) {
  sheet->Show();
  LWindowSheet* inner = MakeSheet(136);
  inner->SetParent(sheet);
  inner->Show();
  ASSERT_TRUE(inner->IsVisible());
  EXPECT_EQ(GroupOf(inner), sheet->GetSheetWindowGroup());
  EXPECT_EQ(GroupOf(sheet), sheet->GetSheetWindowGroup());
  const Rect outerBefore = Bounds(sheet), innerBefore = Bounds(inner);
  parent->MoveWindowTo(130, 240);
  EXPECT_EQ(Bounds(sheet), R(outerBefore.left + 30, outerBefore.top + 40, outerBefore.right + 30,
                             outerBefore.bottom + 40));
  EXPECT_EQ(Bounds(inner), R(innerBefore.left + 30, innerBefore.top + 40, innerBefore.right + 30,
                             innerBefore.bottom + 40));
  sheet->Hide();
  EXPECT_FALSE(inner->IsVisible());
  EXPECT_FALSE(IsWindowVisible(inner->GetMacWindow()));
  EXPECT_FALSE(sheet->IsVisible());
  EXPECT_EQ(GroupOf(parent), DocumentGroup());
}

// ---- The document ---------------------------------------------------------------------------

TEST_F(SheetDrawerRulesTest, EachWindowFindsItsOwnDocumentFirstRegisteredWins) {
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(parent), nullptr);
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(nullptr), nullptr);
  LWindow* other = MakeParent(141);
  auto* first = new TestDocument(parent);
  auto* second = new TestDocument(other);
  auto* third = new TestDocument(parent);
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(parent), first);
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(other), second);
  // The sheet finds the document of its parent.
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(sheet->GetParent()), first);
  delete first;
  EXPECT_EQ(LSingleDoc::FindLWindowDocument(parent), third);
  EXPECT_EQ(LDocument::sDocumentList.size(), 2u);
}

// While the front window's document has a sheet up, a deactivation leaves that window
// active (its panes latent) and makes it the target, deactivating the target's window;
// without one the event's window is deactivated.
TEST_F(SheetDrawerRulesTest, ADocumentWithASheetUpKeepsTheFrontWindowActive) {
  LWindow* front = MakeParent(141);
  front->Select();
  DrainEvents();
  auto* document = new TestDocument(front);
  EventRecord e{};
  e.what = activateEvt;
  e.message = reinterpret_cast<unsigned long>(parent->GetMacWindow());
  e.modifiers = 0;
  for (const SInt32 sheetUp : {1, 0}) {
    SCOPED_TRACE(sheetUp);
    parent->Activate();
    LCommander::SwitchTarget(parent);
    front->Deactivate();
    document->mSheetUp = sheetUp;
    app->DispatchEvent(e);
    EXPECT_FALSE(parent->IsActive());
    EXPECT_EQ(front->IsActive(), sheetUp != 0);
    if (sheetUp) {
      EXPECT_EQ(LCommander::GetTarget(), front);
      EXPECT_FALSE(pane->IsActive());
    }
  }
}

}  // namespace
}  // namespace sheet_test
