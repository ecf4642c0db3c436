// The Data Browser's column view: the target moved by clicks and arrow keys (notified), by
// the program (not notified), containers opened and closed along the path, the preview
// column, type-select and what it looks like.
#include "tests/toolbox/controls/DataBrowserTestSupport.h"

namespace databrowser_test {
namespace {

// Adds readers of the column view's target on top of BrowserTest's browser, event log and item
// tree.
class DataBrowserColumnTest : public BrowserTest {
 protected:
  // Seeded with a non-zero value, so a test expecting kDataBrowserNoItem only passes if the getter
  // really writes it.
  DataBrowserItemID Target(ControlRef c) {
    DataBrowserItemID t = 1;
    EXPECT_EQ(GetDataBrowserTarget(c, &t), noErr);
    return t;
  }
  // A target of 0 is the root and is reported as "(racine)"; any other ID is looked up through N
  // for its name.
  std::string TargetName(ControlRef c) {
    DataBrowserItemID t = Target(c);
    return t ? N(t)->name : std::string("(racine)");
  }
};

// CellPoint takes a column and a row: (0, 1) is the second row of the first column, Dossier 02.
// The log must show the selection first and the target change last. Between them come one
// container opening and the 17 items of Dossier 02 added as the new column.
TEST_F(DataBrowserColumnTest, ClickingAFolderOpensItAndMovesTheTarget) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  Node* d2 = Find("Dossier 02");
  ClickWith(c, CellPoint(0, 1), 0);
  EXPECT_EQ(Target(c), d2->id());
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Dossier 02"});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), (Event{d2->id(), kDataBrowserItemSelected}));
  EXPECT_EQ(Count(kDataBrowserContainerOpened), 1);
  EXPECT_EQ(Count(kDataBrowserItemAdded), 17);
  EXPECT_EQ(Count(kDataBrowserTargetChanged), 1);
  EXPECT_EQ(log.back(), (Event{d2->id(), kDataBrowserTargetChanged}));
  // A file of the new column: the target stays, the preview shows the file.
  log.clear();
  // Emptying `drawn` here means only the drawing after the second click is searched for the
  // preview.
  drawn.clear();
  ClickWith(c, CellPoint(1, 0), 0);
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"A fichier 01"});
  EXPECT_EQ(Target(c), d2->id());
  EXPECT_EQ(Count(kDataBrowserTargetChanged), 0);
  Draw1Control(c);
  bool previewed = false;
  // `drawn` holds (item, property) pairs from drawing; the preview counts only if the file was
  // drawn with the preview property.
  for (auto [item, property] : drawn)
    previewed = previewed || (item == Find("A fichier 01")->id() &&
                              property == kDataBrowserColumnViewPreviewProperty);
  EXPECT_TRUE(previewed);
}

TEST_F(DataBrowserColumnTest, ChoosingAnotherBranchClosesTheOldOne) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  Node* d2 = Find("Dossier 02");
  ClickWith(c, CellPoint(0, 1), 0);
  ClickWith(c, CellPoint(1, 15), 0);  // Sous-dossier 1 of Dossier 02
  EXPECT_EQ(TargetName(c), "Sous-dossier 1");
  log.clear();
  ClickWith(c, CellPoint(0, 4), 0);  // Dossier 05
  EXPECT_EQ(TargetName(c), "Dossier 05");
  EXPECT_EQ(Count(kDataBrowserContainerClosing), 1);
  EXPECT_EQ(Count(kDataBrowserContainerClosed), 1);
  // The removed count covers both columns that disappear: 17 items of Dossier 02 and 5 of its
  // subfolder.
  EXPECT_EQ(Count(kDataBrowserItemRemoved), 17 + 5);
  DataBrowserItemState s = 0;
  GetDataBrowserItemState(c, d2->id(), &s);
  EXPECT_FALSE(s & kDataBrowserContainerIsOpen);
  // A click below a column's items makes its container the target, with nothing selected.
  ClickWith(c, CellPoint(0, 22), 0);
  EXPECT_EQ(Target(c), kDataBrowserNoItem);
  EXPECT_TRUE(SelectedNames(c).empty());
}

// Keys are typed in order. `selected` is the first selected name, or "" when nothing is selected,
// and `targetChanges` counts kDataBrowserTargetChanged notifications over the whole run.
struct ArrowCase {
  const char* what;
  std::string keys;
  const char* target;
  const char* selected;
  int targetChanges;
};

class DataBrowserArrowTest : public DataBrowserColumnTest,
                             public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(DataBrowserArrowTest, ArrowKeysMoveTheTarget) {
  const ArrowCase& k = GetParam();
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  for (char ch : k.keys) {
    Key(c, ch);
    // The clock moves on after each key, so the keys are handled as separate presses spaced in
    // time.
    toolbox::events::AdvanceClockTicks(100);
  }
  EXPECT_EQ(TargetName(c), k.target) << k.what;
  std::vector<std::string> sel = SelectedNames(c);
  EXPECT_EQ(sel.empty() ? std::string() : sel.front(), k.selected) << k.what;
  EXPECT_EQ(Count(kDataBrowserTargetChanged), k.targetChanges) << k.what;
}

// Moving into a folder selects its first file but keeps the folder as the target, which is why
// "right into a folder" expects only one target change. Reaching Sous-dossier 2 adds a second
// change, and coming back to Dossier 01 adds a third.
INSTANTIATE_TEST_SUITE_P(
    Keys, DataBrowserArrowTest,
    ::testing::Values(
        ArrowCase{"down from nothing", "\x1f", "Dossier 01", "Dossier 01", 1},
        ArrowCase{"down down", "\x1f\x1f", "Dossier 02", "Dossier 02", 2},
        ArrowCase{"right into a folder: a file", "\x1f\x1d", "Dossier 01", "A fichier 00", 1},
        ArrowCase{"right then left", "\x1f\x1d\x1c", "Dossier 01", "Dossier 01", 1},
        ArrowCase{"left at the top stays", "\x1f\x1c", "Dossier 01", "Dossier 01", 1},
        ArrowCase{"end of the folder reaches a subfolder", "\x1f\x1d\x04", "Sous-dossier 2",
                  "Sous-dossier 2", 2},
        ArrowCase{"and left comes back", "\x1f\x1d\x04\x1c", "Dossier 01", "Dossier 01", 3},
        ArrowCase{"right into the subfolder", "\x1f\x1d\x04\x1d", "Sous-dossier 2", "note 00",
                  2}));

// A target set by the program opens its container without any kDataBrowserTargetChanged.
TEST_F(DataBrowserColumnTest, AProgrammaticTargetOpensThePathWithoutNotifying) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  Node* d4 = Find("Dossier 04");
  ASSERT_EQ(SetDataBrowserTarget(c, d4->id()), noErr);
  EXPECT_EQ(Target(c), d4->id());
  EXPECT_EQ(Count(kDataBrowserTargetChanged), 0);
  EXPECT_EQ(Count(kDataBrowserContainerOpened), 1);
  // A target the browser does not hold yet: its path comes from the parent answers.
  Node* d7 = Find("Dossier 07");
  // Index 16 in Dossier 07's children is Sous-dossier 2.
  Node* deep = d7->kids[16];  // Sous-dossier 2
  log.clear();
  ASSERT_EQ(SetDataBrowserTarget(c, deep->id()), noErr);
  EXPECT_EQ(Target(c), deep->id());
  EXPECT_EQ(Count(kDataBrowserTargetChanged), 0);
  std::vector<Event> opened;
  for (const Event& e : log)
    if (e.message == kDataBrowserContainerOpened) opened.push_back(e);
  // The path is opened from the outside in: Dossier 07 first, then the subfolder.
  EXPECT_EQ(opened, (std::vector<Event>{{d7->id(), kDataBrowserContainerOpened},
                                        {deep->id(), kDataBrowserContainerOpened}}));
  EXPECT_EQ(Count(kDataBrowserContainerClosed), 1);  // Dossier 04 is off the path
  // The user's move afterwards is notified.
  Key(c, char(31));
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"note 00"});
  // After the programmatic moves, a click is the only thing that may add a notification, so the
  // count has to be exactly 1.
  ClickWith(c, CellPoint(0, 0), 0);
  EXPECT_EQ(Count(kDataBrowserTargetChanged), 1);
}

// No item is named "Dossier 1" exactly, so the typed prefix lands on "Dossier 10". After the
// pause, char(29) is the same key as "\x1d" in the arrow cases. The 's' typed after a further
// pause picks from the column of the selection.
TEST_F(DataBrowserColumnTest, TypeSelectChoosesInTheColumnOfTheSelection) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  for (char ch : std::string("Dossier 1")) Key(c, ch);
  EXPECT_EQ(TargetName(c), "Dossier 10");
  toolbox::events::AdvanceClockTicks(120);
  Key(c, char(29));
  toolbox::events::AdvanceClockTicks(120);
  Key(c, 's');
  EXPECT_EQ(TargetName(c), "Sous-dossier 1");
}

// Dossier 02 was opened by the click before the switch, so the recursive count of 37 includes its
// 17 items alongside the top level.
TEST_F(DataBrowserColumnTest, SwitchingViewsKeepsTheItems) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  ClickWith(c, CellPoint(0, 1), 0);
  ASSERT_EQ(SetDataBrowserViewStyle(c, kDataBrowserListView), noErr);
  DataBrowserViewStyle s = 0;
  GetDataBrowserViewStyle(c, &s);
  EXPECT_EQ(s, kDataBrowserListView);
  UInt32 n = 0;
  GetDataBrowserItemCount(c, kDataBrowserNoItem, true, kDataBrowserItemAnyState, &n);
  EXPECT_EQ(n, 37u);
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Dossier 02"});
}

// Empty custom callbacks make the browser draw its own preview. The colour check reduces each
// 16-bit channel of the secondary highlight to 8 bits by shifting right 8, then packs them as
// 0xRRGGBB.
TEST_F(DataBrowserColumnTest, ColumnViewLooksLikeAFileBrowser) {
  ControlRef c = MakeBrowser(kDataBrowserColumnView);
  DataBrowserCustomCallbacks none;
  InitDataBrowserCustomCallbacks(&none);
  SetDataBrowserCustomCallbacks(c, &none);  // the browser's own preview
  ClickWith(c, CellPoint(0, 2), 0);   // Dossier 03
  ClickWith(c, CellPoint(1, 4), 0);   // E fichier 02
  Draw1Control(c);
  auto view = Pixels();
  testsupport::SaveForLooking(view, "databrowser_columns");
  RGBColor secondary;
  GetThemeBrushAsColor(kThemeBrushSecondaryHighlightColor, 32, true, &secondary);
  const std::uint32_t grey = (std::uint32_t(secondary.red >> 8) << 16) |
                             (std::uint32_t(secondary.green >> 8) << 8) | (secondary.blue >> 8);
  // Dossier 03 stays marked in the first column while the file is selected in the second.
  const Rect pathRow = R(40, 11 + 2 * 18 + 2, 140, 11 + 2 * 18 + 16);
  EXPECT_GT(testsupport::CountPixels(view, pathRow, grey), 300);
}

}  // namespace
}  // namespace databrowser_test
