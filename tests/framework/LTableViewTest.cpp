// Table views: geometry, storage and selection as the table grows and shrinks, drawing of
// the visible cells only, highlighting, and clicks and drags through the cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/LListener.h"
#include "framework/LTableArrayStorage.h"
#include "framework/LTableMonoGeometry.h"
#include "framework/LTableSingleSelector.h"
#include "framework/LTableView.h"
#include "tests/support/PixelTestUtil.h"
#include "tests/support/PortView.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using testsupport::PortView;

// A table that records what it is asked to draw and click, and paints each cell in a grey
// that encodes its row so pixel checks can tell cells apart.
class RecordingTable : public LTableView {
 public:
  RecordingTable(SInt16 w, SInt16 h) : LTableView(Info(w, h), SViewInfo{{w, h}, {0, 0}, {1, 1}, false}) {}
  std::vector<STableCell> drawn;
  std::vector<std::pair<STableCell, SInt16>> clicked;  // cell, click count
  std::vector<std::pair<STableCell, bool>> activeHilites, inactiveHilites;
  bool recordHilites = false;

  static std::uint32_t RowColour(TableIndexT row) {
    const unsigned g = 40 + (row * 10) % 200;
    return testsupport::Rgb(g, g, g);
  }

 protected:
  void DrawCell(const STableCell& cell, const Rect& r) override {
    drawn.push_back(cell);
    const std::uint32_t c = RowColour(cell.row);
    RGBColor rgb{UInt16((c >> 16 & 0xFF) * 257), UInt16((c >> 8 & 0xFF) * 257),
                 UInt16((c & 0xFF) * 257)};
    RGBForeColor(&rgb);
    PaintRect(&r);
    ForeColor(blackColor);
  }
  void ClickCell(const STableCell& cell, const SMouseDownEvent&) override {
    clicked.push_back({cell, GetClickCount()});
  }
  void HiliteCellActively(const STableCell& cell, Boolean hilite) override {
    if (recordHilites) activeHilites.push_back({cell, bool(hilite)});
    LTableView::HiliteCellActively(cell, hilite);
  }
  void HiliteCellInactively(const STableCell& cell, Boolean hilite) override {
    if (recordHilites) inactiveHilites.push_back({cell, bool(hilite)});
    LTableView::HiliteCellInactively(cell, hilite);
  }

 private:
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    info.left = 10;
    info.top = 10;
    info.superView = LPane::GetDefaultView();
    return info;
  }
};

struct SelectionCounter : LListener {
  int heard = 0;
  void ListenToMessage(MessageT message, void*) override {
    if (message == msg_TableSelectionChanged) ++heard;
  }
};

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::events::UseVirtualClock(true);
    GetGWorld(&mSaved, nullptr);
    const Rect bounds{0, 0, 200, 200};
    ASSERT_EQ(noErr, NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0));
    SetGWorld(mWorld, nullptr);
    EraseRect(&bounds);
    mRoot = new PortView(mWorld, 200, 200);
    LPane::SetDefaultView(mRoot);
    mTable = new RecordingTable(100, 60);  // lies at (10, 10)-(110, 70) of the port
    mTable->SetTableGeometry(new LTableMonoGeometry(mTable, 50, 20));
    mTable->SetTableStorage(new LTableArrayStorage(mTable, sizeof(SInt32)));
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    LView::OutOfFocus(nullptr);
    delete mRoot;  // deletes the table
    LPane::SetDefaultView(nullptr);
    SetGWorld(mSaved, nullptr);
    DisposeGWorld(mWorld);
    toolbox::events::ResetEventState();
    toolbox::events::UseRealClock();
  }
  void Fill(TableIndexT rows, TableIndexT cols) {
    mTable->InsertCols(cols, 0);
    for (TableIndexT r = 1; r <= rows; ++r) {
      SInt32 v = SInt32(r * 100);
      mTable->InsertRows(1, r - 1, &v, sizeof v);
    }
  }
  SInt32 Data(TableIndexT row, TableIndexT col) {
    SInt32 v = -1;
    UInt32 size = sizeof v;
    mTable->GetCellData({row, col}, &v, size);
    return size == sizeof v ? v : -1;
  }
  void Draw() {
    mTable->drawn.clear();
    mRoot->Draw(nullptr);
  }
  // In port coordinates with the origin at (0, 0), whatever the last focus left.
  std::uint32_t At(int h, int v) {
    LView::OutOfFocus(nullptr);
    SetGWorld(mWorld, nullptr);
    SetOrigin(0, 0);
    return testsupport::Pixel(testsupport::ViewOf(mWorld), h, v) & 0xFFFFFF;
  }

  GWorldPtr mWorld = nullptr;
  CGrafPtr mSaved = nullptr;
  PortView* mRoot = nullptr;
  RecordingTable* mTable = nullptr;
};

TEST_F(TableTest, MonoGeometryBoundsAndHitsAtCellBorders) {
  Fill(4, 3);
  struct Case {
    SInt32 h, v;
    bool hit;
    STableCell cell;
  } cases[] = {
      {0, 0, true, {1, 1}},      {49, 19, true, {1, 1}},  {50, 19, true, {1, 2}},
      {49, 20, true, {2, 1}},    {149, 79, true, {4, 3}}, {150, 10, false, {}},
      {10, 80, false, {}},       {-1, 5, false, {}},      {5, -1, false, {}},
  };
  for (const Case& c : cases) {
    STableCell cell(9, 9);
    EXPECT_EQ(bool(mTable->GetCellHitBy(SPoint32{c.h, c.v}, cell)), c.hit) << c.h << "," << c.v;
    EXPECT_EQ(cell, c.cell) << c.h << "," << c.v;
  }
  SInt32 l, t, r, b;
  mTable->GetImageCellBounds({2, 3}, l, t, r, b);
  EXPECT_EQ((std::vector<SInt32>{l, t, r, b}), (std::vector<SInt32>{100, 20, 150, 40}));
  SDimension32 image;
  mTable->GetImageSize(image);
  EXPECT_EQ(image.width, 150);
  EXPECT_EQ(image.height, 80);
  mTable->RemoveRows(2, 2, false);
  mTable->GetImageSize(image);
  EXPECT_EQ(image.height, 40);
  mTable->SetRowHeight(0, 1, 2);  // a zero height would make every point miss
  EXPECT_EQ(mTable->GetRowHeight(1), 1);
}

TEST_F(TableTest, StorageFollowsInsertedAndRemovedRowsAndColumns) {
  Fill(4, 2);
  const SInt32 v222 = 222;
  mTable->SetCellData({2, 2}, &v222, sizeof v222);
  SInt32 inserted = 777;
  mTable->InsertRows(2, 1, &inserted, sizeof inserted);  // two rows after row 1
  EXPECT_EQ((std::vector<SInt32>{Data(1, 1), Data(2, 1), Data(3, 1), Data(4, 1), Data(4, 2),
                                 Data(5, 1), Data(6, 1)}),
            (std::vector<SInt32>{100, 777, 777, 200, 222, 300, 400}));
  mTable->RemoveRows(2, 2, false);
  EXPECT_EQ(Data(2, 2), 222);
  mTable->InsertCols(1, 1, nullptr, 0);  // a zeroed column between the two
  EXPECT_EQ((std::vector<SInt32>{Data(2, 1), Data(2, 2), Data(2, 3)}),
            (std::vector<SInt32>{200, 0, 222}));
  mTable->RemoveCols(1, 1, false);
  EXPECT_EQ((std::vector<SInt32>{Data(2, 1), Data(2, 2)}), (std::vector<SInt32>{0, 222}));
  STableCell found;
  const SInt32 wanted = 222;
  ASSERT_TRUE(mTable->FindCellData(found, &wanted, sizeof wanted));
  EXPECT_EQ(found, STableCell(2, 2));
  // Outside the table, and with buffers of the wrong size.
  EXPECT_EQ(Data(5, 1), -1);
  UInt32 size = 0;
  mTable->GetCellData({1, 1}, nullptr, size);
  EXPECT_EQ(size, sizeof(SInt32));
  char small[2] = {};
  size = sizeof small;
  mTable->GetCellData({1, 1}, small, size);
  EXPECT_EQ(size, 2u);
  const SInt64 big = 0x0102030405060708;
  mTable->SetCellData({1, 1}, &big, sizeof big);  // cut to the cell's four bytes
  EXPECT_EQ(Data(2, 2), 222);
  TableIndexT rows, cols;
  mTable->GetTableSize(rows, cols);
  EXPECT_EQ(rows, 4u);
  EXPECT_EQ(cols, 2u);
  mTable->RemoveAllRows(false);
  mTable->GetTableSize(rows, cols);
  EXPECT_EQ(rows, 0u);
}

TEST_F(TableTest, SingleSelectorKeepsOneCellAndFollowsRemovals) {
  Fill(5, 1);
  SelectionCounter counter;
  mTable->AddListener(&counter);
  mTable->SelectCell({2, 1});
  mTable->SelectCell({4, 1});
  EXPECT_FALSE(mTable->CellIsSelected({2, 1}));
  EXPECT_TRUE(mTable->CellIsSelected({4, 1}));
  EXPECT_EQ(counter.heard, 2);
  mTable->SelectCell({4, 1});  // no change, no message
  mTable->SelectCell({9, 1});  // not a cell
  EXPECT_EQ(counter.heard, 2);
  mTable->RemoveRows(1, 1, false);  // a row above: the selection moves up with its cell
  EXPECT_EQ(mTable->GetFirstSelectedCell(), STableCell(3, 1));
  mTable->InsertRows(2, 0);
  EXPECT_EQ(mTable->GetFirstSelectedCell(), STableCell(5, 1));
  mTable->RemoveRows(1, 5, false);  // the selected row itself
  EXPECT_TRUE(mTable->GetFirstSelectedCell().IsNullCell());
  EXPECT_EQ(counter.heard, 3);
  STableCell next;
  EXPECT_FALSE(mTable->GetNextSelectedCell(next));
  mTable->RemoveListener(&counter);
}

TEST_F(TableTest, DrawsOnlyTheCellsInTheFrame) {
  Fill(10, 3);  // 150 × 200 of cells in a 100 × 60 frame
  Draw();
  // Rows 1–3 (0–59), columns 1–2 (0–99).
  EXPECT_EQ(mTable->drawn.size(), 6u);
  EXPECT_EQ(At(15, 15), RecordingTable::RowColour(1) & 0xFFFFFF);
  EXPECT_EQ(At(15, 69), RecordingTable::RowColour(3) & 0xFFFFFF);
  EXPECT_EQ(At(15, 70), 0xFFFFFFu);  // below the frame nothing is drawn
  EXPECT_EQ(At(111, 15), 0xFFFFFFu);
  mTable->ScrollImageTo(25, 30, false);  // rows 2–5 and columns 1–3 now show in part
  Draw();
  std::vector<STableCell> expected;
  for (TableIndexT r = 2; r <= 5; ++r)
    for (TableIndexT c = 1; c <= 3; ++c) expected.push_back({r, c});
  EXPECT_EQ(mTable->drawn, expected);
  EXPECT_EQ(At(15, 15), RecordingTable::RowColour(2) & 0xFFFFFF);  // row 2 starts at v = 20
}

TEST_F(TableTest, ScrollCellIntoFrameScrollsTheLeast) {
  Fill(10, 3);
  struct Case {
    STableCell cell;
    SPoint32 from, to;
  } cases[] = {
      {{1, 1}, {0, 0}, {0, 0}},        // already shows
      {{4, 1}, {0, 0}, {0, 20}},       // below: its bottom at the frame's bottom
      {{2, 1}, {0, 60}, {0, 20}},      // above: its top at the frame's top
      {{1, 3}, {0, 0}, {50, 0}},       // right
      {{10, 3}, {0, 0}, {50, 140}},
  };
  for (const Case& c : cases) {
    mTable->ScrollImageTo(c.from.h, c.from.v, false);
    mTable->ScrollCellIntoFrame(c.cell);
    SPoint32 pos;
    mTable->GetScrollPosition(pos);
    EXPECT_EQ(pos, c.to) << c.cell.row << "," << c.cell.col;
    Rect r;
    EXPECT_TRUE(mTable->GetLocalCellRect(c.cell, r));
  }
  Rect r;
  mTable->ScrollImageTo(0, 0, false);
  EXPECT_FALSE(mTable->GetLocalCellRect({8, 1}, r));  // scrolled out of the frame
  EXPECT_FALSE(mTable->GetLocalCellRect({11, 1}, r));
}

TEST_F(TableTest, HiliteFollowsTheTablesActivityAndCustomHilite) {
  Fill(3, 2);
  Draw();
  mTable->recordHilites = true;
  mTable->SelectCell({2, 1});
  ASSERT_EQ(mTable->activeHilites.size(), 1u);
  EXPECT_EQ(mTable->activeHilites[0], std::make_pair(STableCell(2, 1), true));
  // Inverted in place: the cell's grey became its complement.
  EXPECT_EQ(At(15, 35), ~RecordingTable::RowColour(2) & 0xFFFFFF);
  mTable->activeHilites.clear();
  mTable->Deactivate();
  EXPECT_EQ(mTable->activeHilites, (std::vector<std::pair<STableCell, bool>>{{{2, 1}, false}}));
  EXPECT_EQ(mTable->inactiveHilites, (std::vector<std::pair<STableCell, bool>>{{{2, 1}, true}}));
  EXPECT_EQ(At(15, 35), RecordingTable::RowColour(2) & 0xFFFFFF);  // framed, not filled
  EXPECT_NE(At(10, 30), RecordingTable::RowColour(2) & 0xFFFFFF);  // the frame's corner
  mTable->activeHilites.clear();
  mTable->inactiveHilites.clear();
  Draw();  // a redraw while inactive frames the selection again
  EXPECT_EQ(mTable->inactiveHilites, (std::vector<std::pair<STableCell, bool>>{{{2, 1}, true}}));
  EXPECT_TRUE(mTable->activeHilites.empty());
}

// A mouse that the tracking loop reads: each pump call plays a step; then the button goes up.
struct Mouse {
  std::vector<Point> path;
  std::size_t next = 0;
  Point last{};
  bool down = true;
  static void Pump(UInt32, void* context) {
    auto* m = static_cast<Mouse*>(context);
    if (m->next < m->path.size()) {
      m->last = m->path[m->next++];
      toolbox::events::HostMouseMoved(m->last);
      return;
    }
    if (m->down) {
      m->down = false;
      toolbox::events::HostMouseUp(m->last);
    }
  }
};

SMouseDownEvent ClickEvent(Point port) {
  SMouseDownEvent e{};
  e.wherePort = port;
  e.macEvent.what = mouseDown;
  e.macEvent.where = port;
  e.macEvent.when = TickCount();
  return e;
}

// Presses at a port point, moves through `drag` while the button is down, then releases.
void PressAndDrag(LPane* root, Point press, std::vector<Point> drag = {}) {
  Mouse mouse{std::move(drag)};
  mouse.last = press;
  toolbox::events::HostMouseMoved(press);
  toolbox::events::HostMouseDown(press);
  FlushEvents(everyEvent, 0);
  toolbox::events::SetHostPump(&Mouse::Pump, &mouse);
  SMouseDownEvent e = ClickEvent(press);
  root->Click(e);
  toolbox::events::SetHostPump(nullptr, nullptr);
}

TEST_F(TableTest, ClicksSelectDragsMoveTheSelectionDoubleClicksAreCounted) {
  Fill(3, 2);
  Draw();
  struct Case {
    const char* what;
    Point press;              // port coordinates (the table lies at 10, 10)
    std::vector<Point> drag;  // port coordinates while the button is down
    STableCell selected;
    bool clicked;
  } cases[] = {
      {"press on row 1", {15, 15}, {}, {1, 1}, true},
      {"drag down to row 3", {15, 15}, {{25, 15}, {35, 15}, {55, 15}}, {3, 1}, true},
      {"drag right", {15, 15}, {{15, 70}}, {1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mTable->UnselectAllCells();
    mTable->clicked.clear();
    toolbox::events::AdvanceClockTicks(120);  // no double-click with the last case
    PressAndDrag(mRoot, c.press, c.drag);
    EXPECT_EQ(mTable->GetFirstSelectedCell(), c.selected);
    EXPECT_EQ(!mTable->clicked.empty(), c.clicked);
  }
  // A click below the last row, inside the frame, clears the selection.
  mTable->SelectCell({1, 1});
  mTable->RemoveRows(1, 3, false);
  toolbox::events::AdvanceClockTicks(120);
  PressAndDrag(mRoot, {65, 15});
  EXPECT_TRUE(mTable->GetFirstSelectedCell().IsNullCell());
  mTable->InsertRows(1, 2);
  // Two quick clicks on one cell: the second is a double-click.
  mTable->clicked.clear();
  toolbox::events::AdvanceClockTicks(120);
  for (int i = 0; i < 2; ++i) {
    PressAndDrag(mRoot, {35, 65});
    toolbox::events::AdvanceClockTicks(5);
  }
  ASSERT_EQ(mTable->clicked.size(), 2u);
  EXPECT_EQ(mTable->clicked[0], std::make_pair(STableCell(2, 2), SInt16(1)));
  EXPECT_EQ(mTable->clicked[1], std::make_pair(STableCell(2, 2), SInt16(2)));
  Draw();
  testsupport::SaveForLooking(testsupport::ViewOf(mWorld), "table-selection");
}

}  // namespace
