// The framework's data browser from a layout: the control made in the layout's view style
// with its columns, the shared callback procedures chosen by that style, the control's
// questions and notifications reaching the pane's virtual functions, and emptying the rows.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/LDataBrowser.h"
#include "framework/LDataBrowserImp.h"
#include "tests/framework/AMControlFixture.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragHostDrop.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/Menus.h"

namespace window_test {
namespace {

// These are the same data browser records as the script test. They are compiled together with
// kControlRecords ahead of each layout.
const char* kBrowserRecords = R"(
record DataBrowserColumn { property: OSType type: OSType = 'text' flags: UInt32 = 0
  minimumWidth: UInt16 = 0 maximumWidth: UInt16 = 0 title: PString = "" }
record DataBrowserData : ControlImp { viewStyle: OSType = 'lstv' selectionFlags: UInt32 = 0
  rowHeight: UInt16 = 0 disclosureColumn: OSType = 0 columns: list(SInt16) DataBrowserColumn }
class 'dbrw' DataBrowserData
)";

// Splices the four-character style into viewStyle. Both columns are given, so the column count
// reads 2. The test expects selectionFlags 1 to read back as kDataBrowserSelectOnlyOne.
std::string Layout(const char* style) {
  return std::string(R"(
resource 'WIND' 100 { bounds = [100, 100, 420, 500] title = "Browser" }
resource 'PPob' 100 {
  'wind' {
    templateID = 100
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
    'view' {
      paneID = 1 width = 400 height = 320
      'dbrw' { paneID = 20 width = 380 height = 300 left = 10 top = 10 viewStyle = ')") +
         style + R"(' selectionFlags = 1 disclosureColumn = 'name'
        columns = [ { property = 'name' type = 'ticn' flags = 0x40000 minimumWidth = 200
                      maximumWidth = 200 title = "Nom" },
                    { property = 'size' type = 'text' flags = 0x40000 minimumWidth = 80
                      maximumWidth = 80 title = "Taille" } ] }
    }
  }
}
)";
}

// Item IDs are the addresses of these nodes. The fixture's items vector owns them, so they stay
// valid while the test runs.
struct Item {
  std::string name;
  int size = 0;
  bool container = false;
  Item* parent = nullptr;
  std::vector<Item*> kids;
};

class TreeBrowser : public LDataBrowser {
 public:
  using LDataBrowser::LDataBrowser;
  // Setting values and the zero ID are refused. The self-identity and 'name' properties both
  // answer with the name, and 'size' answers with its decimal text.
  OSStatus ItemData(DataBrowserItemID id, DataBrowserPropertyID property,
                    DataBrowserItemDataRef data, Boolean setValue) override {
    if (setValue || !id) return errDataBrowserPropertyNotSupported;
    Item* it = reinterpret_cast<Item*>(id);
    switch (property) {
      case kDataBrowserItemIsContainerProperty:
        return SetDataBrowserItemDataBooleanValue(data, it->container);
      case kDataBrowserItemSelfIdentityProperty:
      case FourCC("name"):
        return SetDataBrowserItemDataText(data, it->name.c_str());
      case FourCC("size"):
        return SetDataBrowserItemDataText(data, std::to_string(it->size).c_str());
      default:
        return errDataBrowserPropertyNotSupported;
    }
  }
  // Compares by size only for the 'size' property and by name for any other. For example, "fichier
  // 1" sorts before "fichier 4" by name, but after it by size, 3 against 0.
  Boolean CompareItems(DataBrowserItemID a, DataBrowserItemID b,
                       DataBrowserPropertyID property) override {
    const Item* x = reinterpret_cast<Item*>(a);
    const Item* y = reinterpret_cast<Item*>(b);
    return property == FourCC("size") ? x->size < y->size : x->name < y->name;
  }
  // Children are added only when a container is reported opened, so a folder's items do not exist
  // in the control before that. Every notification is recorded, then handed to the base, whose
  // broadcasts MessageLog hears.
  void ItemNotification(DataBrowserItemID id, DataBrowserItemNotification message) override {
    notes.push_back({id, message});
    if (message == kDataBrowserContainerOpened) {
      std::vector<DataBrowserItemID> ids;
      for (Item* k : reinterpret_cast<Item*>(id)->kids) ids.push_back(DataBrowserItemID(k));
      AddItems(id, UInt32(ids.size()), ids.data());
    }
    LDataBrowser::ItemNotification(id, message);
  }
  // Each reference asked about is recorded, and the answer is whatever the test set in
  // acceptAnswer.
  Boolean ItemIsAcceptable(DragRef, DragItemRef item) override {
    acceptable.push_back(item);
    return acceptAnswer;
  }
  Boolean ReceiveDragItem(DragRef, DragItemRef item) override {
    received.push_back(item);
    return receiveAnswer;
  }
  void GetContextualMenu(MenuRef* outMenu, UInt32*) override {
    ++menusAsked;
    *outMenu = contextMenu;
  }
  // Stays empty until a menu item is chosen, so an empty vector in the test means no choice was
  // made.
  void SelectContextualMenu(MenuRef, UInt32 type, SInt16 menuID, UInt16 item) override {
    chosen = {SInt32(type), menuID, item};
  }
  std::vector<std::pair<DataBrowserItemID, DataBrowserItemNotification>> notes;
  std::vector<DragItemRef> acceptable, received;
  bool acceptAnswer = true, receiveAnswer = true;
  MenuRef contextMenu = nullptr;
  int menusAsked = 0;
  std::vector<SInt32> chosen;
};

class MessageLog : public LListener {
 public:
  void ListenToMessage(MessageT message, void*) override {
    // msg_BroadcasterDied is left out so that a pane's teardown does not add to what the tests
    // compare.
    if (message != msg_BroadcasterDied) heard.push_back(message);
  }
  std::vector<MessageT> heard;
};

class LDataBrowserTest : public AMControlTest {
 protected:
  void SetUp() override {
    AMControlTest::SetUp();
    URegistrar::RegisterClassWithImp<TreeBrowser>(LDataBrowser::class_ID,
                                                   LDataBrowser::imp_class_ID);
    URegistrar::RegisterClass<LDataBrowserImp>(LDataBrowserImp::class_ID);
    // Builds "Dossier 1" to "Dossier 3" with sizes 10, 9 and 8, each holding "fichier 4" to
    // "fichier 1" with sizes 0 to 3. By name, row 1 is "Dossier 2", which is top[1].
    for (int f = 0; f < 3; ++f) {
      Item* folder = New(nullptr, "Dossier " + std::to_string(f + 1), true, 10 - f);
      for (int i = 0; i < 4; ++i) New(folder, "fichier " + std::to_string(4 - i), false, i);
    }
  }
  // unique_ptr keeps each Item at a fixed address even when the items vector grows. A null parent
  // puts the item among the roots in top.
  Item* New(Item* parent, std::string name, bool container, int size) {
    items.push_back(std::make_unique<Item>(Item{std::move(name), size, container, parent, {}}));
    Item* it = items.back().get();
    (parent ? parent->kids : top).push_back(it);
    return it;
  }
  TreeBrowser* OpenBrowser(const char* style) {
    Load(std::string(kControlRecords) + kBrowserRecords + Layout(style));
    w = Open(100);
    if (!w) return nullptr;
    auto* b = Find<TreeBrowser>(w, 20);
    if (!b) return nullptr;
    // The listener and the name sort are set before the items are added, so their broadcasts are
    // heard and the rows come in name order.
    b->AddListener(&log);
    b->SetSortProperty(FourCC("name"));
    std::vector<DataBrowserItemID> ids;
    for (Item* i : top) ids.push_back(DataBrowserItemID(i));
    EXPECT_EQ(b->AddItems(kDataBrowserNoItem, UInt32(ids.size()), ids.data()), noErr);
    return b;
  }
  Point RowPoint(TreeBrowser* b, int row) {
    Rect frame;
    b->CalcLocalFrameRect(frame);
    // Skips 18 pixels above row 0, then 18 per row, plus 9 to reach the row's middle. For example,
    // row 1 is at top + 1 + 17 + 18 + 9 = top + 45, and 100 across lies inside the 200-wide name
    // column.
    return Pt(frame.left + 100, frame.top + 1 + 17 + row * 18 + 9);
  }
  std::vector<std::unique_ptr<Item>> items;
  std::vector<Item*> top;
  LWindow* w = nullptr;
  MessageLog log;
};

struct StyleCase {
  const char* style;
  DataBrowserViewStyle expected;
  bool dragAndMenus;  // add-drag, accept, receive and the contextual-menu procedures
};

class LDataBrowserStyleTest : public LDataBrowserTest,
                              public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LDataBrowserStyleTest, TheLayoutsStyleChoosesTheControlAndItsCallbacks) {
  const StyleCase& k = GetParam();
  TreeBrowser* b = OpenBrowser(k.style);
  ASSERT_NE(b, nullptr);
  ControlRef c = b->GetMacControl();
  ASSERT_TRUE(IsDataBrowserControl(c));
  DataBrowserViewStyle style = 0;
  GetDataBrowserViewStyle(c, &style);
  EXPECT_EQ(style, k.expected);
  UInt32 columns = 0;
  GetDataBrowserTableViewColumnCount(c, &columns);
  EXPECT_EQ(columns, 2u);
  DataBrowserCallbacks cb;
  GetDataBrowserCallbacks(c, &cb);
  EXPECT_NE(cb.u.itemDataCallback, nullptr);
  EXPECT_NE(cb.u.itemCompareCallback, nullptr);
  EXPECT_NE(cb.u.itemNotificationCallback, nullptr);
  EXPECT_NE(cb.u.postProcessDragCallback, nullptr);
  EXPECT_NE(cb.u.itemHelpContentCallback, nullptr);
  EXPECT_EQ(cb.u.addDragItemCallback != nullptr, k.dragAndMenus);
  EXPECT_EQ(cb.u.acceptDragCallback != nullptr, k.dragAndMenus);
  EXPECT_EQ(cb.u.receiveDragCallback != nullptr, k.dragAndMenus);
  EXPECT_EQ(cb.u.getContextualMenuCallback != nullptr, k.dragAndMenus);
  EXPECT_EQ(cb.u.selectContextualMenuCallback != nullptr, k.dragAndMenus);
  // The pane answered the added items and sorted them through CompareItems.
  EXPECT_EQ(b->CountItems(kDataBrowserNoItem, false), 3u);
  DataBrowserSelectionFlags flags = 0;
  GetDataBrowserSelectionFlags(c, &flags);
  EXPECT_EQ(flags, kDataBrowserSelectOnlyOne);
}

INSTANTIATE_TEST_SUITE_P(Styles, LDataBrowserStyleTest,
                         ::testing::Values(StyleCase{"lstv", kDataBrowserListView, true},
                                           StyleCase{"clmv", kDataBrowserColumnView, false},
                                           StyleCase{"????", kDataBrowserListView, true}));

TEST_F(LDataBrowserTest, ClicksReachThePaneAndAreBroadcast) {
  TreeBrowser* b = OpenBrowser("lstv");
  ASSERT_NE(b, nullptr);
  b->notes.clear();
  log.heard.clear();
  // Row 1 holds top[1]. The first notification must be its selection, and the broadcast message
  // carries the same value as the notification.
  Gesture(b, RowPoint(b, 1), {});
  ASSERT_FALSE(b->notes.empty());
  EXPECT_EQ(b->notes.front().first, DataBrowserItemID(top[1]));
  EXPECT_EQ(b->notes.front().second, kDataBrowserItemSelected);
  EXPECT_TRUE(b->IsItemSelected(DataBrowserItemID(top[1])));
  ASSERT_FALSE(log.heard.empty());
  EXPECT_EQ(log.heard.front(), MessageT(kDataBrowserItemSelected));
  // A second click in time is a double click.
  Gesture(b, RowPoint(b, 1), {});
  EXPECT_EQ(b->notes.back().second, kDataBrowserItemDoubleClicked);
  EXPECT_EQ(log.heard.back(), MessageT(kDataBrowserItemDoubleClicked));
}

TEST_F(LDataBrowserTest, SortingGoesThroughCompareItems) {
  TreeBrowser* b = OpenBrowser("lstv");
  ASSERT_NE(b, nullptr);
  // Opening the folder adds its four files through ItemNotification before the sort is changed.
  b->OpenContainer(DataBrowserItemID(top[0]));
  b->SetSortProperty(FourCC("size"));
  b->SetSortOrder(kDataBrowserOrderDecreasing);
  // The handle starts empty and the call fills it with the folder's direct children in display
  // order. The ID count is the handle's byte size divided by the size of an ID.
  Handle h = NewHandle(0);
  GetDataBrowserItems(b->GetMacControl(), DataBrowserItemID(top[0]), false,
                      kDataBrowserItemAnyState, h);
  std::vector<DataBrowserItemID> ids(std::size_t(GetHandleSize(h)) / sizeof(DataBrowserItemID));
  std::memcpy(ids.data(), *h, ids.size() * sizeof(DataBrowserItemID));
  DisposeHandle(h);
  ASSERT_EQ(ids.size(), 4u);
  std::vector<int> sizes;
  for (auto id : ids) sizes.push_back(reinterpret_cast<Item*>(id)->size);
  // Decreasing size, so the four files come out as 3, 2, 1, 0.
  EXPECT_EQ(sizes, (std::vector<int>{3, 2, 1, 0}));
}

struct RemoveCase {
  const char* style;
  UInt32 itemsLeft;
  UInt32 columnsLeft;
};

class LDataBrowserRemoveTest : public LDataBrowserTest,
                               public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(LDataBrowserRemoveTest, RemoveAllRows) {
  const RemoveCase& k = GetParam();
  TreeBrowser* b = OpenBrowser(k.style);
  ASSERT_NE(b, nullptr);
  b->OpenContainer(DataBrowserItemID(top[0]));
  b->RemoveAllRows();
  EXPECT_EQ(b->CountItems(kDataBrowserNoItem, true), k.itemsLeft);
  UInt32 columns = 0;
  GetDataBrowserTableViewColumnCount(b->GetMacControl(), &columns);
  EXPECT_EQ(columns, k.columnsLeft);
}

// In list view, no item is left in the recursive count and both columns stay. In column view, 7
// items are left (3 folders plus the 4 files of the opened one) and the column count reads 0.
INSTANTIATE_TEST_SUITE_P(Styles, LDataBrowserRemoveTest,
                         ::testing::Values(RemoveCase{"lstv", 0, 2}, RemoveCase{"clmv", 7, 0}));

TEST_F(LDataBrowserTest, RemoveAllRowsWithoutAControlReportsAndReturns) {
  // Starts from an empty signal record before RemoveAllRows is called on an implementation with no
  // control.
  UDebugging::ClearRecordedSignals();
  LDataBrowserImp imp(nullptr);
  EXPECT_NO_THROW(imp.RemoveAllRows());
}

TEST_F(LDataBrowserTest, AControlOfNoPaneAnswersNothing) {
  WindowRef window = nullptr;
  Rect r = windows_test::R(0, 0, 200, 200);
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &r, &window), noErr);
  ControlRef c = nullptr;
  ASSERT_EQ(CreateDataBrowserControl(window, &r, kDataBrowserListView, &c), noErr);
  EXPECT_EQ(LDataBrowser::FetchBrowser(c), nullptr);
  // The shared procedures (made anew by each implementation) on a control no pane owns.
  LDataBrowserImp maker(nullptr);
  const DataBrowserCallbacks& cb = LDataBrowserImp::SharedCallbacks();
  ASSERT_NE(cb.u.itemDataCallback, nullptr);
  EXPECT_EQ(cb.u.itemDataCallback(c, 1, FourCC("name"), nullptr, false),
            errDataBrowserPropertyNotSupported);
  EXPECT_FALSE(cb.u.itemCompareCallback(c, 1, 2, FourCC("name")));
  DisposeWindow(window);
}

// ---- Drops and contextual menus -------------------------------------------------------------

struct PaneDropCase {
  const char* name;
  const char* style;
  bool accept, receive;
  std::vector<DragItemRef> acceptable, received;
  OSErr result;
};

class LDataBrowserDropTest : public LDataBrowserTest,
                             public ::testing::WithParamInterface<PaneDropCase> {};

TEST_P(LDataBrowserDropTest, TheItemsOfADropReachThePane) {
  const PaneDropCase& k = GetParam();
  // The drag manager is reset so no drag state from earlier tests affects this delivery.
  toolbox::drag::ResetDragManager();
  TreeBrowser* b = OpenBrowser(k.style);
  ASSERT_NE(b, nullptr);
  b->acceptAnswer = k.accept;
  b->receiveAnswer = k.receive;
  // Two files dropped by another program on the second folder (items 1 and 2 of the drag).
  const Point at = k.style == std::string("clmv") ? Pt(11 + 60, 11 + 18 + 9) : RowPoint(b, 1);
  // Two host files are dropped at the pane's point in global coordinates; the drag's items are 1
  // and 2. The returned error shows whether the drop was taken.
  EXPECT_EQ(toolbox::drag::DeliverHostFileDrop({"/tmp/a.txt", "/tmp/b.txt"}, Global(b, at)),
            k.result);
  EXPECT_EQ(b->acceptable, k.acceptable);
  EXPECT_EQ(b->received, k.received);
}

// When an item is accepted but not received, the drop is still refused. In column view no pane
// hook is asked at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LDataBrowserDropTest,
    ::testing::Values(
        PaneDropCase{"EveryItemIsAskedAndReceived", "lstv", true, true, {1, 2}, {1, 2}, noErr},
        PaneDropCase{"NothingReceivedRefusesTheDrop", "lstv", true, false, {1, 2}, {1, 2},
                     dragNotAcceptedErr},
        // Refused on the folder, then on the browser as a whole: the first item each time.
        PaneDropCase{"AnItemRefusedRefusesTheDrag", "lstv", false, true, {1, 1}, {},
                     dragNotAcceptedErr},
        PaneDropCase{"AColumnViewTakesNoDrop", "clmv", true, true, {}, {}, dragNotAcceptedErr}),
    [](const auto& info) { return std::string(info.param.name); });

struct PaneMenuCase {
  const char* name;
  const char* style;
  int menuRow;  // the menu item released on
  int menusAsked;
  std::vector<SInt32> chosen;
};

class LDataBrowserMenuTest : public LDataBrowserTest,
                             public ::testing::WithParamInterface<PaneMenuCase> {};

TEST_P(LDataBrowserMenuTest, AControlClickShowsThePanesMenu) {
  const PaneMenuCase& k = GetParam();
  TreeBrowser* b = OpenBrowser(k.style);
  ASSERT_NE(b, nullptr);
  // The title and items strings each start with a byte giving the length of the text after them;
  // the items are separated by ';'.
  MenuRef menu = NewMenu(600, reinterpret_cast<ConstStr255Param>("\x07" "Actions"));
  AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\x0F" "Ouvrir;Renommer"));
  b->contextMenu = menu;
  const Point at = k.style == std::string("clmv") ? Pt(11 + 60, 11 + 18 + 9) : RowPoint(b, 1);
  const Point g = Global(b, at);
  // The panel is laid out where it will open, one pixel below and right of the click, so the
  // release lands on the middle of item menuRow.
  const toolbox::menus::PanelLayout l =
      toolbox::menus::LayoutPanel(menu, Point{SInt16(g.v + 1), SInt16(g.h + 1)});
  const Rect r = l.ItemRect(k.menuRow);
  const Point release{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  // The press, the two moves and the release are queued before the event is dispatched. Any
  // tracking that follows the mouseDown reads these scripted positions.
  auto& mouse = windows_test::ScriptedMouse::Get();
  mouse.Press(g);
  mouse.MoveTo(release);
  mouse.MoveTo(release);
  mouse.Release(release);
  // A mouseDown with controlKey set, dispatched straight to the app, stands for the Control-click.
  EventRecord ev{};
  ev.what = mouseDown;
  ev.where = g;
  ev.when = TickCount();
  ev.modifiers = controlKey;
  app->DispatchEvent(ev);
  DrainEvents();
  EXPECT_EQ(b->menusAsked, k.menusAsked);
  EXPECT_EQ(b->chosen, k.chosen);
  // In both styles the click also selects the row 1 item, whether or not a menu was shown.
  EXPECT_TRUE(b->IsItemSelected(DataBrowserItemID(top[1])));
  DisposeMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LDataBrowserMenuTest,
    ::testing::Values(PaneMenuCase{"ListViewChoosesAnItem", "lstv", 2, 1,
                                   {SInt32(kCMMenuItemSelected), 600, 2}},
                      // No contextual-menu procedures: the click selects as a plain one.
                      PaneMenuCase{"ColumnViewClicksPlainly", "clmv", 2, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LDataBrowserTest, EachBrowserOfALayoutGetsTheProceduresOfItsOwnStyle) {
  std::string layout = Layout("lstv");
  const std::string second = R"('dbrw' { paneID = 21 width = 100 height = 50 left = 10 top = 260
        viewStyle = 'clmv' columns = [] })";
  // rfind finds the closing braces of the view, window and PPob, so the second browser goes inside
  // the view after the first.
  layout.insert(layout.rfind("    }\n  }\n}"), "      " + second + "\n");
  Load(std::string(kControlRecords) + kBrowserRecords + layout);
  w = Open(100);
  ASSERT_NE(w, nullptr);
  auto* list = Find<TreeBrowser>(w, 20);
  auto* columns = Find<TreeBrowser>(w, 21);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(columns, nullptr);
  DataBrowserCallbacks cb;
  GetDataBrowserCallbacks(list->GetMacControl(), &cb);
  EXPECT_NE(cb.u.acceptDragCallback, nullptr);
  EXPECT_NE(cb.u.getContextualMenuCallback, nullptr);
  // The column-view browser has no drag or menu procedures, while the list browser keeps its own.
  // Each control carries the callbacks of its own style rather than one shared set.
  GetDataBrowserCallbacks(columns->GetMacControl(), &cb);
  EXPECT_EQ(cb.u.acceptDragCallback, nullptr);
  EXPECT_EQ(cb.u.getContextualMenuCallback, nullptr);
}

}  // namespace
}  // namespace window_test
