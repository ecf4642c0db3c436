// The Data Browser's list view: containers, sorting through the compare callback, clicks,
// keys, selection rules, scrolling, errors and what it looks like.
#include <algorithm>
#include <vector>

#include "tests/toolbox/controls/DataBrowserTestSupport.h"
#include "toolbox/quickdraw/QDText.h"

namespace databrowser_test {
namespace {

// Tests for the list view of the Data Browser control, driven through its public calls and through
// clicks, keys and drawing on the test window. Each test builds a browser, mostly with the
// fixture's MakeBrowser, which sorts by name and fills the root with twenty folders. It then acts
// on the browser and checks item order, item state, selection and notifications. Notifications are
// read from the fixture's log and Count. The drawn look is checked by comparing window pixels
// against a second drawing made another way. Parameterised suites run tables of cases for sorting,
// click rules, set operations and keys.
class DataBrowserListTest : public BrowserTest {};

TEST_F(DataBrowserListTest, AddingNotifiesEachItemAndSortsByTheSortColumn) {
  // This browser is built by hand rather than with MakeBrowser, so it has only the data, compare
  // and notification callbacks and no columns.
  ControlRef c = nullptr;
  Rect r = R(10, 10, 590, 440);
  ASSERT_EQ(CreateDataBrowserControl(window, &r, kDataBrowserListView, &c), noErr);
  DataBrowserCallbacks cb;
  InitDataBrowserCallbacks(&cb);
  cb.u.itemDataCallback = &ItemData;
  cb.u.itemCompareCallback = &Compare;
  cb.u.itemNotificationCallback = &Notification;
  SetDataBrowserCallbacks(c, &cb);
  SetDataBrowserSortProperty(c, kName);
  std::vector<DataBrowserItemID> ids;
  // The folders are passed in reverse, so a name order in the list can only come from the
  // browser's own sort through Compare.
  for (auto it = top.rbegin(); it != top.rend(); ++it) ids.push_back((*it)->id());
  ASSERT_EQ(AddDataBrowserItems(c, kDataBrowserNoItem, UInt32(ids.size()), ids.data(), 0), noErr);
  // Each of the twenty items gets its own added notification.
  EXPECT_EQ(Count(kDataBrowserItemAdded), 20);
  std::vector<std::string> names = Names(Items(c, kDataBrowserNoItem));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.front(), "Dossier 01");
}

// One sort column and direction, with the expected first and last names of the seventeen children
// of "Dossier 03", or null where the test does not check them.
struct SortCase {
  DataBrowserPropertyID property;
  DataBrowserSortOrder order;
  const char* first;  // of the opened folder "Dossier 03"
  const char* last;
};

class DataBrowserSortTest : public BrowserTest,
                            public ::testing::WithParamInterface<SortCase> {};

TEST_P(DataBrowserSortTest, EachColumnSortsBothWaysThroughTheCompareCallback) {
  const SortCase& k = GetParam();
  ControlRef c = MakeBrowser(kDataBrowserListView);
  Node* folder = Find("Dossier 03");
  ASSERT_EQ(OpenDataBrowserContainer(c, folder->id()), noErr);
  // The counter is reset after opening the folder, so it only counts compares made by the sort
  // changes below.
  compareCalls = 0;
  SetDataBrowserSortProperty(c, k.property);
  SetDataBrowserSortOrder(c, k.order);
  // Only this case sorts the container explicitly; the check after it requires at least one
  // compare call in every case.
  if (k.property == kName && k.order == kDataBrowserOrderIncreasing)
    SortDataBrowserContainer(c, kDataBrowserNoItem, true);
  EXPECT_GT(compareCalls, 0);
  EXPECT_EQ(lastCompareProperty, k.property);
  std::vector<DataBrowserItemID> kids = Items(c, folder->id());
  ASSERT_EQ(kids.size(), 17u);
  // Every neighbour pair is in order by the compare callback.
  for (std::size_t i = 1; i < kids.size(); ++i) {
    // Compare answers whether its first item goes before its second, and each neighbour pair is
    // asked in the sort's direction. For decreasing order the pair is asked the other way round,
    // so either way a true answer means a later row should have come first.
    const bool before = k.order == kDataBrowserOrderIncreasing
                            ? Compare(c, kids[i], kids[i - 1], k.property)
                            : Compare(c, kids[i - 1], kids[i], k.property);
    EXPECT_FALSE(before) << i;
  }
  if (k.first) {
    EXPECT_EQ(N(kids.front())->name, k.first);
  }
  if (k.last) {
    EXPECT_EQ(N(kids.back())->name, k.last);
  }
  // p starts at 0, so the check below fails if the getter does not write the property.
  DataBrowserPropertyID p = 0;
  GetDataBrowserSortProperty(c, &p);
  EXPECT_EQ(p, k.property);
}

// Only the name cases check the first and last names, reversed between the two directions; the
// check-box column is run only in increasing order.
INSTANTIATE_TEST_SUITE_P(
    Columns, DataBrowserSortTest,
    ::testing::Values(SortCase{kName, kDataBrowserOrderIncreasing, "A fichier 02", "Sous-dossier 2"},
                      SortCase{kName, kDataBrowserOrderDecreasing, "Sous-dossier 2", "A fichier 02"},
                      SortCase{kSize, kDataBrowserOrderIncreasing, nullptr, nullptr},
                      SortCase{kSize, kDataBrowserOrderDecreasing, nullptr, nullptr},
                      SortCase{kDate, kDataBrowserOrderIncreasing, nullptr, nullptr},
                      SortCase{kDate, kDataBrowserOrderDecreasing, nullptr, nullptr},
                      SortCase{kCheck, kDataBrowserOrderIncreasing, nullptr, nullptr}));

TEST_F(DataBrowserListTest, EqualItemsKeepTheirOrderWhenSorted) {
  // Sizes repeat: a stable sort keeps the earlier (name) order among equal sizes.
  ControlRef c = MakeBrowser(kDataBrowserListView);
  std::vector<std::string> byName = Names(Items(c, kDataBrowserNoItem));
  // With every size equal, each compare ties, so any change of order could only come from an
  // unstable sort.
  for (auto& n : storage) n->size = 5;
  SetDataBrowserSortProperty(c, kSize);
  EXPECT_EQ(Names(Items(c, kDataBrowserNoItem)), byName);
}

// With containers open two levels down, a sort reorders every open container and the list
// shows the rows a plain walk gives: each container's children sorted on their own, each open
// one followed by its rows.
TEST_F(DataBrowserListTest, SortedRowsOfOpenContainersAreThoseOfAPlainWalk) {
  // The custom column gives each drawn row one entry under a property no other column uses, so the
  // drawn list records which item is on each visible row.
  constexpr DataBrowserPropertyID kCustom = FourCC("cust");
  ControlRef c = MakeBrowser(kDataBrowserListView);
  AddColumn(c, kCustom, kDataBrowserCustomType, 60, "");
  Node* folder = Find("Dossier 02");
  Node* sub = nullptr;
  // The last container child of "Dossier 02" is the one opened below, giving open containers two
  // levels deep.
  for (Node* k : folder->kids)
    if (k->container) sub = k;
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(OpenDataBrowserContainer(c, folder->id()), noErr);
  ASSERT_EQ(OpenDataBrowserContainer(c, sub->id()), noErr);
  for (DataBrowserSortOrder order : {kDataBrowserOrderDecreasing, kDataBrowserOrderIncreasing}) {
    SetDataBrowserSortOrder(c, order);
    std::vector<DataBrowserItemID> expected;
    // The lambda passes itself as self so it can recurse. It stable-sorts one level by name in the
    // current order and descends only into the two containers opened above.
    auto walk = [&](auto&& self, const std::vector<Node*>& kids) -> void {
      std::vector<Node*> sorted = kids;
      std::stable_sort(sorted.begin(), sorted.end(), [&](Node* x, Node* y) {
        return order == kDataBrowserOrderIncreasing ? x->name < y->name : y->name < x->name;
      });
      for (Node* k : sorted) {
        expected.push_back(k->id());
        if (k == folder || k == sub) self(self, k->kids);
      }
    };
    walk(walk, top);
    drawn.clear();
    Draw1Control(c);
    std::vector<DataBrowserItemID> shown;
    // Only entries for the custom column are taken, one per drawn row, in drawing order.
    for (const auto& [item, property] : drawn)
      if (property == kCustom) shown.push_back(item);
    // More than the twenty root rows must be visible, so rows from the open containers are really
    // checked. The expected walk is then cut to the visible rows.
    ASSERT_GT(shown.size(), 20u);
    ASSERT_LE(shown.size(), expected.size());
    expected.resize(shown.size());
    EXPECT_EQ(shown, expected) << order;
  }
}

TEST_F(DataBrowserListTest, HeaderClicksSortAndThenReverse) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  // The point lies 30 pixels into the size column, whose left edge is the content's left at 11
  // plus the 220-pixel name column. It sits 8 pixels below the top of the header.
  const Point sizeHeader = Pt(11 + 220 + 30, 11 + 8);
  ClickWith(c, sizeHeader, 0);
  DataBrowserPropertyID p = 0;
  DataBrowserSortOrder o = 0;
  GetDataBrowserSortProperty(c, &p);
  GetDataBrowserSortOrder(c, &o);
  EXPECT_EQ(p, kSize);
  EXPECT_EQ(o, kDataBrowserOrderIncreasing);
  // One click must send exactly one sorting notification and one sorted notification.
  EXPECT_EQ(Count(kDataBrowserContainerSorting), 1);
  EXPECT_EQ(Count(kDataBrowserContainerSorted), 1);
  // A second click on the header of the current sort column reverses the order instead of changing
  // the column.
  ClickWith(c, sizeHeader, 0);
  GetDataBrowserSortOrder(c, &o);
  EXPECT_EQ(o, kDataBrowserOrderDecreasing);
  std::vector<DataBrowserItemID> ids = Items(c, kDataBrowserNoItem);
  // Decreasing size puts the largest item first.
  EXPECT_GE(N(ids.front())->size, N(ids.back())->size);
}

TEST_F(DataBrowserListTest, DisclosureTriangleOpensAndClosesWithNotifications) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  Node* first = Find("Dossier 01");
  // The point lies in row 0, 2 + 6 pixels right of the content's left edge, where the disclosure
  // triangle is drawn.
  const Point triangle = RowPoint(0, 11 + 2 + 6);
  ClickWith(c, triangle, 0);
  ASSERT_GE(log.size(), 2u);
  // The user toggle is reported before the container opened notification, and both are about the
  // folder itself.
  EXPECT_EQ(log[0], (Event{first->id(), kDataBrowserUserToggledContainer}));
  EXPECT_EQ(log[1], (Event{first->id(), kDataBrowserContainerOpened}));
  EXPECT_EQ(Count(kDataBrowserItemAdded), 17);
  DataBrowserItemState s = 0;
  GetDataBrowserItemState(c, first->id(), &s);
  EXPECT_TRUE(s & kDataBrowserContainerIsOpen);
  UInt32 n = 0;
  GetDataBrowserItemCount(c, kDataBrowserNoItem, true, kDataBrowserItemAnyState, &n);
  // The count covers all levels: 20 root folders plus the 17 children just added.
  EXPECT_EQ(n, 37u);
  // The triangle clicks select nothing.
  EXPECT_TRUE(SelectedNames(c).empty());
  // Open a subfolder too, then close the folder: its whole subtree goes.
  OpenDataBrowserContainer(c, first->kids[15]->id());
  log.clear();
  ClickWith(c, triangle, 0);
  EXPECT_EQ(log.front(), (Event{first->id(), kDataBrowserUserToggledContainer}));
  EXPECT_EQ(log[1], (Event{first->id(), kDataBrowserContainerClosing}));
  EXPECT_EQ(log.back(), (Event{first->id(), kDataBrowserContainerClosed}));
  // The 22 removals are the folder's 17 children plus the 5 rows of the open subfolder inside it.
  // That brings the count back to the 20 root items.
  EXPECT_EQ(Count(kDataBrowserItemRemoved), 22);
  GetDataBrowserItemCount(c, kDataBrowserNoItem, true, kDataBrowserItemAnyState, &n);
  EXPECT_EQ(n, 20u);
}

// A named set of selection flags, a list of clicks as a row index with modifier keys, and the
// names expected to be selected afterwards.
struct ClickCase {
  const char* what;
  DataBrowserSelectionFlags flags;
  std::vector<std::pair<int, EventModifiers>> clicks;  // rows
  std::vector<std::string> selected;
};

class DataBrowserClickTest : public BrowserTest,
                             public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DataBrowserClickTest, ClicksSelectByTheRules) {
  const ClickCase& k = GetParam();
  ControlRef c = MakeBrowser(kDataBrowserListView);
  SetDataBrowserSelectionFlags(c, k.flags);
  for (auto [row, mods] : k.clicks) {
    ClickWith(c, RowPoint(row), mods);
    // Moving the clock 100 ticks between clicks keeps two clicks on the same row from being taken
    // as a double click.
    toolbox::events::AdvanceClockTicks(100);  // no double clicks here
  }
  EXPECT_EQ(SelectedNames(c), k.selected) << k.what;
}

// Row indices count from 0, so row 2 is "Dossier 03". Row 21 lies below the 20 rows, and clicking
// there clears the selection. In the command case, the third click on row 1 deselects it again,
// leaving only row 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataBrowserClickTest,
    ::testing::Values(
        ClickCase{"plain", 0, {{2, 0}}, {"Dossier 03"}},
        ClickCase{"plain replaces", 0, {{2, 0}, {4, 0}}, {"Dossier 05"}},
        ClickCase{"shift extends a range", 0, {{1, 0}, {3, shiftKey}},
                  {"Dossier 02", "Dossier 03", "Dossier 04"}},
        ClickCase{"command toggles", 0, {{1, 0}, {3, cmdKey}, {1, cmdKey}}, {"Dossier 04"}},
        ClickCase{"only one: shift keeps one", kDataBrowserSelectOnlyOne,
                  {{1, 0}, {3, shiftKey}}, {"Dossier 04"}},
        ClickCase{"only one: command keeps one", kDataBrowserSelectOnlyOne,
                  {{1, 0}, {3, cmdKey}}, {"Dossier 04"}},
        ClickCase{"no disjoint: command replaces", kDataBrowserNoDisjointSelection,
                  {{1, 0}, {3, cmdKey}}, {"Dossier 04"}},
        ClickCase{"always extend: plain toggles", kDataBrowserAlwaysExtendSelection,
                  {{1, 0}, {3, 0}, {1, 0}}, {"Dossier 04"}},
        ClickCase{"below the rows empties", 0, {{1, 0}, {21, 0}}, {}}));

TEST_F(DataBrowserListTest, SelectionNotifiesSelectedAndDeselected) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  ClickWith(c, RowPoint(0), 0);
  toolbox::events::AdvanceClockTicks(100);
  ClickWith(c, RowPoint(1), 0);
  Node* a = Find("Dossier 01");
  Node* b = Find("Dossier 02");
  // For each click, selected and deselected notifications come first and then one set-changed
  // notification. The second click deselects the old row before it selects the new one.
  std::vector<Event> want{{a->id(), kDataBrowserItemSelected},
                          {kDataBrowserNoItem, kDataBrowserSelectionSetChanged},
                          {a->id(), kDataBrowserItemDeselected},
                          {b->id(), kDataBrowserItemSelected},
                          {kDataBrowserNoItem, kDataBrowserSelectionSetChanged}};
  EXPECT_EQ(log, want);
}

TEST_F(DataBrowserListTest, DoubleClickNotifiesOnlyWithinTheDoubleClickTime) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  ClickWith(c, RowPoint(2), 0);
  // The second click comes at once with no clock advance, so it falls within the double-click
  // time.
  ClickWith(c, RowPoint(2), 0);
  EXPECT_EQ(Count(kDataBrowserItemDoubleClicked), 1);
  EXPECT_EQ(log.back(), (Event{Find("Dossier 03")->id(), kDataBrowserItemDoubleClicked}));
  log.clear();
  ClickWith(c, RowPoint(4), 0);
  // Waiting five ticks past the double-click time makes the second click on the same row a single
  // click.
  toolbox::events::AdvanceClockTicks(GetDblTime() + 5);
  ClickWith(c, RowPoint(4), 0);
  EXPECT_EQ(Count(kDataBrowserItemDoubleClicked), 0);
  // Two clicks on two rows are no double click either.
  ClickWith(c, RowPoint(6), 0);
  // Two rows clicked in quick succession must not count as a double click, because the clicks are
  // on different items.
  ClickWith(c, RowPoint(7), 0);
  EXPECT_EQ(Count(kDataBrowserItemDoubleClicked), 0);
}

TEST_F(DataBrowserListTest, SelectOnlyOneHoldsForProgrammaticSelection) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  std::vector<DataBrowserItemID> three{top[0]->id(), top[1]->id(), top[2]->id()};
  SetDataBrowserSelectedItems(c, 3, three.data(), kDataBrowserItemsAssign);
  EXPECT_EQ(SelectedNames(c).size(), 3u);
  // Turning on select-only-one while three items are selected cuts the selection down to one.
  SetDataBrowserSelectionFlags(c, kDataBrowserSelectOnlyOne);
  EXPECT_EQ(SelectedNames(c).size(), 1u);
  // Adding items under select-only-one still leaves a single item selected.
  SetDataBrowserSelectedItems(c, 3, three.data(), kDataBrowserItemsAdd);
  EXPECT_EQ(SelectedNames(c).size(), 1u);
}

// One selection operation with the indices of the root items it is given, and the names expected
// afterwards.
struct SetCase {
  DataBrowserSetOption op;
  std::vector<int> items;
  std::vector<std::string> selected;  // starting from items 0 and 1 selected
};

class DataBrowserSetTest : public BrowserTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(DataBrowserSetTest, SetOperations) {
  const SetCase& k = GetParam();
  ControlRef c = MakeBrowser(kDataBrowserListView);
  std::vector<DataBrowserItemID> start{top[0]->id(), top[1]->id()};
  SetDataBrowserSelectedItems(c, 2, start.data(), kDataBrowserItemsAssign);
  std::vector<DataBrowserItemID> ids;
  for (int i : k.items) ids.push_back(top[std::size_t(i)]->id());
  EXPECT_EQ(SetDataBrowserSelectedItems(c, UInt32(ids.size()), ids.data(), k.op), noErr);
  EXPECT_EQ(SelectedNames(c), k.selected);
}

// Each case starts from items 0 and 1 selected. Toggling items 0 and 2, for example, drops
// "Dossier 01" and adds "Dossier 03". Assigning an empty list clears the selection and still
// returns noErr.
INSTANTIATE_TEST_SUITE_P(
    Operations, DataBrowserSetTest,
    ::testing::Values(SetCase{kDataBrowserItemsAssign, {2}, {"Dossier 03"}},
                      SetCase{kDataBrowserItemsAdd, {2}, {"Dossier 01", "Dossier 02", "Dossier 03"}},
                      SetCase{kDataBrowserItemsRemove, {0}, {"Dossier 02"}},
                      SetCase{kDataBrowserItemsToggle, {0, 2}, {"Dossier 02", "Dossier 03"}},
                      SetCase{kDataBrowserItemsAssign, {}, {}}));

TEST_F(DataBrowserListTest, UnselectableItemsStayUnselected) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  // Item 2 is made unselectable after the browser is built; clicking on its row must then select
  // nothing.
  top[2]->selectable = false;
  ClickWith(c, RowPoint(2), 0);
  EXPECT_TRUE(SelectedNames(c).empty());
  // The down key still works with an unselectable item in the list and selects the first row.
  Key(c, char(31));  // down from nothing: the first row
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Dossier 01"});
}

// A named key sequence, sent one character at a time, and the names expected to be selected after
// it.
struct KeyCase {
  const char* what;
  std::string keys;
  std::vector<std::string> selected;
};

class DataBrowserKeyTest : public BrowserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DataBrowserKeyTest, KeysMoveTheSelection) {
  const KeyCase& k = GetParam();
  ControlRef c = MakeBrowser(kDataBrowserListView);
  for (char ch : k.keys) {
    Key(c, ch);
    // The two ticks between keys are short enough that typed letters join into one type-select
    // search.
    toolbox::events::AdvanceClockTicks(2);
  }
  EXPECT_EQ(SelectedNames(c), k.selected) << k.what;
}

// "down down up" selects rows 0, 1 and 2 in turn, then moves back to "Dossier 02". "Dossier 1"
// matches "Dossier 10" first, since 01 to 09 differ at the zero. A search matching nothing leaves
// the empty selection as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, DataBrowserKeyTest,
    ::testing::Values(KeyCase{"down from nothing", "\x1f", {"Dossier 01"}},
                      KeyCase{"down down up", "\x1f\x1f\x1f\x1e", {"Dossier 02"}},
                      KeyCase{"end", "\x04", {"Dossier 20"}},
                      KeyCase{"home after end", "\x04\x01", {"Dossier 01"}},
                      KeyCase{"up at the top stays", "\x1f\x1e\x1e", {"Dossier 01"}},
                      KeyCase{"type-select", "Dossier 1", {"Dossier 10"}},
                      KeyCase{"type-select ignores case", "dossier 2", {"Dossier 20"}},
                      KeyCase{"type-select nothing matching", "zz", {}}));

TEST_F(DataBrowserListTest, TypeSelectStartsAgainAfterAPause) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  Node* f = Find("Dossier 04");
  OpenDataBrowserContainer(c, f->id());
  // The keys are sent with no clock advance, so "Dossier 04" is typed as one search.
  for (char ch : std::string("Dossier 04")) Key(c, ch);
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Dossier 04"});
  // After 120 ticks, the next key starts a new search instead of extending "Dossier 04".
  toolbox::events::AdvanceClockTicks(120);
  Key(c, 'S');
  // The new search for 'S' finds a child of the opened "Dossier 04".
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Sous-dossier 1"});
}

TEST_F(DataBrowserListTest, RightAndLeftOpenAndCloseTheSelectedFolder) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  // Down selects the first folder, then the key under test opens it; exactly one opened
  // notification must follow.
  Key(c, char(31));
  Key(c, char(29));
  EXPECT_EQ(Count(kDataBrowserContainerOpened), 1);
  Key(c, char(31));  // into the folder
  // "A fichier 00" is the first child of the opened folder, directly below it in the list.
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"A fichier 00"});
  // With a child selected, the first press moves the selection to its parent folder, and only a
  // second press closes that folder.
  Key(c, char(28));  // to its folder
  EXPECT_EQ(SelectedNames(c), std::vector<std::string>{"Dossier 01"});
  Key(c, char(28));  // closes it
  EXPECT_EQ(Count(kDataBrowserContainerClosed), 1);
}

TEST_F(DataBrowserListTest, ScrollingIsClampedAndRevealFollowsTheKeys) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  // Opening all twenty folders gives 20 × 18 = 360 rows, each folder followed by its 17 children.
  for (Node* n : top) OpenDataBrowserContainer(c, n->id());
  UInt32 t = 0, l = 0;
  // The far-too-large position is clamped to the last full view.
  SetDataBrowserScrollPosition(c, 1'000'000, 0);
  GetDataBrowserScrollPosition(c, &t, &l);
  const UInt32 rows = 20 * 18;
  const UInt32 view = 428 - 17;  // inside the frame, below the header; the columns fit
  // With 18-pixel rows, this is 360 × 18 − 411 = 6480 − 411 = 6069.
  EXPECT_EQ(t, rows * 18 - view);
  SetDataBrowserScrollPosition(c, 0, 0);
  // Moving the selection to the last row must scroll it into view.
  Key(c, char(4));  // end
  GetDataBrowserScrollPosition(c, &t, &l);
  EXPECT_GT(t, 0u);
  // Revealing the first item scrolls back to the top.
  RevealDataBrowserItem(c, top[0]->id(), kName, kDataBrowserRevealOnly);
  GetDataBrowserScrollPosition(c, &t, &l);
  EXPECT_EQ(t, 0u);
}

TEST_F(DataBrowserListTest, ErrorsAreReported) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  Node stranger;
  // stranger is never added, so its id names an item the browser does not know.
  DataBrowserItemID one = top[0]->id(), none = kDataBrowserNoItem, unknown = stranger.id();
  struct Row {
    const char* what;
    OSStatus got;
    OSStatus expected;
  } rows[] = {
      {"add to an unknown container", AddDataBrowserItems(c, unknown, 1, &one, 0),
       errDataBrowserItemNotFound},
      {"add an item twice", AddDataBrowserItems(c, kDataBrowserNoItem, 1, &one, 0),
       errDataBrowserItemNotAdded},
      {"add the no-item", AddDataBrowserItems(c, kDataBrowserNoItem, 1, &none, 0),
       errDataBrowserItemNotAdded},
      {"remove from the wrong container", RemoveDataBrowserItems(c, one, 1, &one, 0),
       errDataBrowserItemNotFound},
      {"state of an unknown item",
       [&] {
         DataBrowserItemState s;
         return GetDataBrowserItemState(c, unknown, &s);
       }(),
       errDataBrowserItemNotFound},
      {"a plain control is no browser", SetDataBrowserSortProperty(nullptr, kName),
       errDataBrowserNotConfigured},
      {"a column twice",
       [&] {
         // The name column already exists in a browser built by MakeBrowser, so adding it again is
         // refused.
         DataBrowserListViewColumnDesc d;
         d.propertyDesc.propertyID = kName;
         return AddDataBrowserListViewColumn(c, &d, kDataBrowserListViewAppendColumn);
       }(),
       errDataBrowserPropertyNotSupported},
      {"remove an absent column", RemoveDataBrowserTableViewColumn(c, FourCC("nope")),
       errDataBrowserPropertyNotFound},
      {"a bad view style",
       [&] {
         ControlRef x = nullptr;
         Rect r = R(0, 0, 10, 10);
         return CreateDataBrowserControl(window, &r, FourCC("abcd"), &x);
       }(),
       paramErr},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST_F(DataBrowserListTest, RemovingAllItemsOfTheRootNotifiesEachAndEmptiesSelection) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  OpenDataBrowserContainer(c, top[0]->id());
  DataBrowserItemID one = top[1]->id();
  SetDataBrowserSelectedItems(c, 1, &one, kDataBrowserItemsAssign);
  log.clear();
  // A count of zero with a null list under the root container removes every item.
  ASSERT_EQ(RemoveDataBrowserItems(c, kDataBrowserNoItem, 0, nullptr, 0), noErr);
  // The 20 root folders and the 17 children of the open first folder are each reported once.
  EXPECT_EQ(Count(kDataBrowserItemRemoved), 20 + 17);
  // n starts at 1, so the check below also shows that the getter wrote the zero.
  UInt32 n = 1;
  GetDataBrowserItemCount(c, kDataBrowserNoItem, true, kDataBrowserItemAnyState, &n);
  EXPECT_EQ(n, 0u);
  // Removing the selected item changes the selection once in all.
  EXPECT_EQ(Count(kDataBrowserSelectionSetChanged), 1);
}

TEST_F(DataBrowserListTest, ColumnsCanBeCountedResizedAndRemoved) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  UInt32 n = 0;
  GetDataBrowserTableViewColumnCount(c, &n);
  // MakeBrowser builds four columns: name, size, date and check box.
  EXPECT_EQ(n, 4u);
  UInt16 w = 0;
  SetDataBrowserTableViewNamedColumnWidth(c, kSize, 90);
  GetDataBrowserTableViewNamedColumnWidth(c, kSize, &w);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(RemoveDataBrowserTableViewColumn(c, kName), noErr);
  // The value 1 is overwritten, so 0 below shows that the disclosure column was cleared along with
  // the name column.
  DataBrowserTableViewColumnID disclosure = 1;
  GetDataBrowserListViewDisclosureColumn(c, &disclosure, nullptr);
  EXPECT_EQ(disclosure, 0u);
  DataBrowserTableViewColumnID firstColumn = 0;
  GetDataBrowserTableViewColumnProperty(c, 0, &firstColumn);
  // With the name column gone, the size column is first.
  EXPECT_EQ(firstColumn, kSize);
}

// The list's background is erased once, the sort column's tint in its place. Below the rows
// it must look as the plain way paints it: the whole background, then the tint over it.
TEST_F(DataBrowserListTest, BackgroundBesideTheSortTintIsThatOfAFullErase) {
  // One sort column, with the left edge and width of its tint measured from the content's left,
  // and the horizontal scroll to draw it at.
  struct Case {
    DataBrowserPropertyID sort;
    SInt16 left;  // of the tinted column, before scrolling, from the content's left
    SInt16 width;
    UInt32 scrollLeft;
  };
  // The left edges follow the column widths 220, 80, 140 and 40. The last two cases scroll 100
  // pixels, so part of the tint moves out of view.
  const Case cases[] = {{kName, 0, 220, 0}, {kSize, 220, 80, 0}, {kCheck, 440, 40, 0},
                        {kName, 0, 220, 100}, {kDate, 300, 140, 100}};
  ControlRef c = MakeBrowser(kDataBrowserListView);
  // The content starts below the 17-pixel header at 11. It ends 1 pixel inside the frame and 15
  // pixels short of the right edge at 590.
  const SInt16 contentLeft = 11, contentTop = 11 + 17, contentRight = 590 - 1 - 15;
  // The compared area starts 2 pixels below the last of the twenty 18-pixel rows, so only
  // background is compared, not row drawing.
  const Rect below = R(contentLeft + 1, contentTop + 20 * 18 + 2, contentRight - 1, 420);
  for (const Case& k : cases) {
    SetDataBrowserSortProperty(c, k.sort);
    SetDataBrowserScrollPosition(c, 0, k.scrollLeft);
    Draw1Control(c);
    const testsupport::PixelView drawn = Pixels();
    // The browser's drawing is copied out because the erases below paint over the same window
    // pixels.
    std::vector<std::uint8_t> copy(std::size_t(drawn.rowBytes) *
                                   std::size_t(drawn.bounds.bottom - drawn.bounds.top));
    std::copy(drawn.base, drawn.base + copy.size(), copy.begin());
    testsupport::PixelView kept = drawn;
    kept.base = copy.data();

    SetPortWindowPort(window);
    Rect content{contentTop, contentLeft, 424, contentRight};
    SetThemeBackground(kThemeBrushListViewBackground, 32, true);
    EraseRect(&content);
    // For the date column scrolled by 100, x = 11 + 300 − 100 = 211 and the tint runs to 351. For
    // the name column scrolled by 100, x = −89, which is clamped to 11, and the tint ends at 131.
    const SInt16 x = SInt16(contentLeft + k.left - SInt16(k.scrollLeft));
    Rect tint{contentTop, std::max(x, contentLeft), 424,
              std::min(SInt16(x + k.width), contentRight)};
    SetThemeBackground(kThemeBrushListViewSortColumnBackground, 32, true);
    EraseRect(&tint);
    EXPECT_TRUE(testsupport::SamePixels(kept, Pixels(), below)) << k.left << " " << k.scrollLeft;
  }
}

// A copy of the window's pixels, to compare with a later drawing.
struct KeptPixels {
  // Holds rowBytes × height bytes of the window's pixels.
  std::vector<std::uint8_t> bytes;
  testsupport::PixelView view;
  explicit KeptPixels(const testsupport::PixelView& now) : view(now) {
    bytes.assign(now.base, now.base + std::size_t(now.rowBytes) *
                                          std::size_t(now.bounds.bottom - now.bounds.top));
    // view keeps the copied size and layout but reads from the private bytes, so later drawing
    // into the window leaves it unchanged.
    view.base = bytes.data();
  }
};

// A run of sorts, inserts and removes over items whose names and sizes tie, some selected:
// after each step the items are in the order a plain stable sort of the same items through
// the compare callback gives, and the list looks as a new browser given the items in that
// order and the same selection draws it without sorting them.
TEST_F(DataBrowserListTest, SortsAndRedrawsAsAPlainStableSortAfterInsertsAndRemoves) {
  // One step: the sort column and direction to set, how many spare items to add, and a stride for
  // removing items, where 0 removes none.
  struct Step {
    const char* what;
    DataBrowserPropertyID sort;
    DataBrowserSortOrder order;
    int add;     // this many more items added
    int remove;  // every remove-th item of the list removed, none when 0
  };
  // From twenty items, "inserts" makes 27. "removes" with stride 3 then drops indices 0, 3 … 24,
  // which is nine items, leaving 18. Adding six gives 24. Stride 4 then drops indices 0, 4 … 20,
  // which is six items, leaving 18.
  const Step steps[] = {
      {"by size", kSize, kDataBrowserOrderIncreasing, 0, 0},
      {"by size, down", kSize, kDataBrowserOrderDecreasing, 0, 0},
      {"inserts", kSize, kDataBrowserOrderDecreasing, 7, 0},
      {"back up", kSize, kDataBrowserOrderIncreasing, 0, 0},
      {"removes", kSize, kDataBrowserOrderIncreasing, 0, 3},
      {"by name, down", kName, kDataBrowserOrderDecreasing, 0, 0},
      {"inserts by name", kName, kDataBrowserOrderDecreasing, 6, 0},
      {"by name", kName, kDataBrowserOrderIncreasing, 0, 0},
      {"by date, removes", kDate, kDataBrowserOrderIncreasing, 0, 4},
      {"by size again", kSize, kDataBrowserOrderDecreasing, 0, 0},
  };
  ControlRef c = MakeBrowser(kDataBrowserListView);
  const Rect bounds = R(10, 10, 590, 440);
  // Spare items to insert: some with the names of items already there.
  std::vector<DataBrowserItemID> spares;
  // Odd i gives names that already exist, such as "Dossier 04" for i = 1, so name sorts have ties
  // between old and new items.
  for (int i = 0; i < 13; ++i)
    spares.push_back(Make(nullptr, i % 2 ? "Dossier " + Two(i + 3) : "Ajout " + Two(i), false, i)->id());
  int n = 0;
  for (auto& node : storage) {
    // Sizes cycle through three values and dates through four days 86400 seconds apart, so most
    // compares tie.
    node->size = n % 3;  // many ties
    node->date = 3'900'000'000u + UInt32(n % 4) * 86400u;
    ++n;
  }
  std::vector<DataBrowserItemID> plain = Items(c, kDataBrowserNoItem);
  // Some rows selected, some of which the removes take.
  std::vector<DataBrowserItemID> chosen;
  // Indices 1, 6, 11 and 16 of the twenty rows are selected.
  for (std::size_t i = 1; i < plain.size(); i += 5) chosen.push_back(plain[i]);
  SetDataBrowserSelectedItems(c, UInt32(chosen.size()), chosen.data(), kDataBrowserItemsAssign);
  std::size_t nextSpare = 0;
  for (const Step& k : steps) {
    SCOPED_TRACE(k.what);
    if (k.remove) {
      std::vector<DataBrowserItemID> gone;
      // The stride is applied to plain, the expected order from the last step. That matches the
      // browser's order, because the previous step checked it.
      for (std::size_t i = 0; i < plain.size(); i += std::size_t(k.remove)) gone.push_back(plain[i]);
      ASSERT_EQ(RemoveDataBrowserItems(c, kDataBrowserNoItem, UInt32(gone.size()), gone.data(),
                                       kDataBrowserItemNoProperty),
                noErr);
      for (DataBrowserItemID g : gone) plain.erase(std::find(plain.begin(), plain.end(), g));
    }
    SetDataBrowserSortProperty(c, k.sort);
    SetDataBrowserSortOrder(c, k.order);
    // New items are added after the sort has been set, so the browser must place them into the
    // sorted list itself.
    if (k.add) {
      std::vector<DataBrowserItemID> ids(spares.begin() + std::ptrdiff_t(nextSpare),
                                         spares.begin() + std::ptrdiff_t(nextSpare + k.add));
      nextSpare += std::size_t(k.add);
      // The spares are reversed before adding, and plain takes them in that reversed order.
      std::reverse(ids.begin(), ids.end());
      ASSERT_EQ(AddDataBrowserItems(c, kDataBrowserNoItem, UInt32(ids.size()), ids.data(),
                                    kDataBrowserItemNoProperty),
                noErr);
      // The new items go at the end of plain, so among ties the stable sort below expects them
      // after the older items and in the order they were passed.
      plain.insert(plain.end(), ids.begin(), ids.end());
    }
    std::stable_sort(plain.begin(), plain.end(), [&](DataBrowserItemID x, DataBrowserItemID y) {
      // Compare returning nonzero means its first item goes first; the arguments are swapped for
      // decreasing order.
      return k.order == kDataBrowserOrderIncreasing ? Compare(c, x, y, k.sort) != 0
                                                    : Compare(c, y, x, k.sort) != 0;
    });
    ASSERT_EQ(Items(c, kDataBrowserNoItem), plain);

    Draw1Control(c);
    const KeptPixels sorted(Pixels());
    // The same items, columns and sort given in their order to a browser that does not sort
    // them, drawn in the same place with the focus.
    ControlRef fresh = nullptr;
    // The second browser takes the same place, callbacks, columns and disclosure column as the
    // first, so the pixels can be compared whole.
    ASSERT_EQ(CreateDataBrowserControl(window, &bounds, kDataBrowserListView, &fresh), noErr);
    DataBrowserCallbacks cb;
    InitDataBrowserCallbacks(&cb);
    cb.u.itemDataCallback = &ItemData;
    cb.u.itemCompareCallback = &Compare;
    SetDataBrowserCallbacks(fresh, &cb);
    AddColumn(fresh, kName, kDataBrowserIconAndTextType, 220, "Nom");
    AddColumn(fresh, kSize, kDataBrowserTextType, 80, "Taille");
    AddColumn(fresh, kDate, kDataBrowserDateTimeType, 140, "Date de modification");
    AddColumn(fresh, kCheck, kDataBrowserCheckboxType, 40, "");
    SetDataBrowserListViewDisclosureColumn(fresh, kName, true);
    SetDataBrowserSortOrder(fresh, k.order);
    SetDataBrowserSortProperty(fresh, k.sort);
    // The last argument tells the browser the items are already sorted by k.sort, so it keeps them
    // in plain's order.
    ASSERT_EQ(AddDataBrowserItems(fresh, kDataBrowserNoItem, UInt32(plain.size()), plain.data(),
                                  k.sort),
              noErr);
    const std::vector<DataBrowserItemID> selected =
        Items(c, kDataBrowserNoItem, false, kDataBrowserItemIsSelected);
    // The selection must not be empty, so the comparison also covers highlighted rows.
    ASSERT_FALSE(selected.empty());
    SetDataBrowserSelectedItems(fresh, UInt32(selected.size()), selected.data(),
                                kDataBrowserItemsAssign);
    // The keyboard focus is given to the new browser so both are drawn focused; it is given back
    // to c after the new one is disposed.
    SetKeyboardFocus(window, fresh, kControlDataBrowserPart);
    Draw1Control(fresh);
    EXPECT_TRUE(testsupport::SamePixels(sorted.view, Pixels(), bounds));
    DisposeControl(fresh);
    SetKeyboardFocus(window, c, kControlDataBrowserPart);
  }
}

// A client may change the port's font in its callbacks, which the browser calls between the
// cells: every text is still drawn in the views font, as when each cell sets it afresh.
class DataBrowserFontTest : public BrowserTest {
 protected:
  static OSStatus ItemDataChangingTheFont(ControlRef c, DataBrowserItemID item,
                                          DataBrowserPropertyID property,
                                          DataBrowserItemDataRef data, Boolean setValue) {
    // The port is changed to the system font at 24 points in bold italic before each cell's data
    // is supplied.
    TextFont(systemFont);
    TextSize(24);
    TextFace(bold | italic);
    return ItemData(c, item, property, data, setValue);
  }
};

TEST_F(DataBrowserFontTest, CellTextsKeepTheViewsFontWhateverTheCallbacksDoToThePort) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  OpenDataBrowserContainer(c, Find("Dossier 02")->id());
  const Rect bounds = R(10, 10, 590, 440);
  // The first drawing, with the plain data callback, is the reference.
  Draw1Control(c);
  const KeptPixels plain(Pixels());
  DataBrowserCallbacks cb;
  InitDataBrowserCallbacks(&cb);
  cb.u.itemDataCallback = &ItemDataChangingTheFont;
  cb.u.itemCompareCallback = &Compare;
  // Only the data callback changes; the list must draw exactly as it did before.
  SetDataBrowserCallbacks(c, &cb);
  Draw1Control(c);
  EXPECT_TRUE(testsupport::SamePixels(plain.view, Pixels(), bounds));
}

TEST_F(DataBrowserListTest, ListViewLooksLikeAFileList) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  OpenDataBrowserContainer(c, Find("Dossier 02")->id());
  OpenDataBrowserContainer(c, Find("Dossier 02")->kids[16]->id());
  DataBrowserItemID sel = Find("Dossier 02")->kids[3]->id();
  SetDataBrowserSelectedItems(c, 1, &sel, kDataBrowserItemsAssign);
  SetDataBrowserSortProperty(c, kName);
  Draw1Control(c);
  auto view = Pixels();
  // The drawing is saved for viewing; only the check below tests it.
  testsupport::SaveForLooking(view, "databrowser_list");
  // The selected row is painted in the highlight colour; the sort column is tinted.
  RGBColor hilite, sortTint;
  GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &hilite);
  GetThemeBrushAsColor(kThemeBrushListViewSortColumnBackground, 32, true, &sortTint);
  // The 16-bit red, green and blue components are cut to their high bytes and packed as 0xRRGGBB,
  // to match the form of the view's pixels.
  const std::uint32_t hi = (std::uint32_t(hilite.red >> 8) << 16) |
                           (std::uint32_t(hilite.green >> 8) << 8) | (hilite.blue >> 8);
  // The region is 100 pixels wide and 14 high, or 1400 pixels, inside the eighth row below the
  // header.
  const Rect selRow = R(300, 11 + 17 + 8 * 18 + 2, 400, 11 + 17 + 8 * 18 + 16);
  // More than 500 of the region's pixels must be in the highlight colour.
  EXPECT_GT(testsupport::CountPixels(view, selRow, hi), 500);
}

}  // namespace
}  // namespace databrowser_test

namespace databrowser_test {
namespace {

// Supplies help content only when the browser asks for content for the name column of a real item.
// Every other request, column or null item answers not provided.
void NameAsHelp(ControlRef, DataBrowserItemID item, DataBrowserPropertyID property,
                HMContentRequest request, HMContentProvidedType* provided,
                HMHelpContentPtr content) {
  if (request != kHMSupplyContent || property != kName || !item) {
    *provided = kHMContentNotProvided;
    return;
  }
  content->content[kHMMaximumContentIndex].contentType = kHMCFStringContent;
  // Item ids are Node pointers here, so the node's name is read straight from the id.
  content->content[kHMMaximumContentIndex].text = reinterpret_cast<Node*>(item)->name;
  *provided = kHMContentProvided;
}

TEST_F(DataBrowserListTest, HelpTagsComeFromTheHelpContentCallback) {
  ControlRef c = MakeBrowser(kDataBrowserListView);
  std::string text;
  // Before any help callback is installed, no text is copied.
  EXPECT_FALSE(CopyDataBrowserItemHelpText(c, top[0]->id(), kName, &text));  // none installed
  DataBrowserCallbacks cb;
  // The current callbacks are read back first, so only the help callback changes.
  GetDataBrowserCallbacks(c, &cb);
  cb.u.itemHelpContentCallback = &NameAsHelp;
  SetDataBrowserCallbacks(c, &cb);
  struct Row {
    DataBrowserPropertyID property;
    bool provided;
    const char* text;
  } rows[] = {{kName, true, "Dossier 01"}, {kSize, false, ""}};
  for (const Row& r : rows) {
    text.clear();
    EXPECT_EQ(CopyDataBrowserItemHelpText(c, top[0]->id(), r.property, &text), r.provided);
    EXPECT_EQ(text, r.text);
  }
}

}  // namespace
}  // namespace databrowser_test
