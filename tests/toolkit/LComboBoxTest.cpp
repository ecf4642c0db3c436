// The combo box as a user types into it and opens its list: completion, the list's size and
// place, the arrow keys, a full field, keys that must not become text, paste, the list's
// life with the field, and its drawing (the arrow pictures, the highlighted row).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/LScrollerView.h"
#include "framework/UScrap.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolkit/LAMComboBoximp.h"
#include "toolkit/LComboBox.h"
#include "toolkit/LComboPop.h"
#include "toolkit/WindowDefinitions.h"
#include "tools/rezc/RezCompiler.h"

namespace periphery_test {
namespace {

// Window 220 holds combo boxes over lists of 2 ("Paris", "Pau"), 0 (no list), 1, 7, 8 and
// 20 entries, a small one, one limited to 5 characters and one over a list with an entry
// of 200 characters.
std::string ComboSource() {
  std::string longEntry(200, 'x');
  std::string source = R"(
resource 'STR#' 701 { strings = ["Paris", "Pau"] }
resource 'STR#' 702 { strings = ["Un"] }
resource 'STR#' 703 { strings = ["a1", "a2", "a3", "a4", "a5", "a6", "a7"] }
resource 'STR#' 704 { strings = ["b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"] }
resource 'STR#' 705 { strings = ["c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09",
  "c10", "c11", "c12", "c13", "c14", "c15", "c16", "c17", "c18", "c19", "c20"] }
resource 'STR#' 706 { strings = [")" + longEntry + R"("] }
resource 'WIND' 220 { bounds = [60, 40, 460, 640] title = "Combo" }
resource 'PPob' 220 { 'wind' {
  templateID = 220
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'comb' { paneID = 1 left = 20 top = 20 width = 160 height = 26 listID = 701 }
  'comb' { paneID = 2 left = 200 top = 20 width = 160 height = 26 listID = 0 }
  'comb' { paneID = 3 left = 20 top = 60 width = 160 height = 26 listID = 702 }
  'comb' { paneID = 4 left = 200 top = 60 width = 160 height = 26 listID = 703 }
  'comb' { paneID = 5 left = 20 top = 100 width = 160 height = 26 listID = 704 }
  'comb' { paneID = 6 left = 200 top = 100 width = 160 height = 26 listID = 705 }
  'comb' { paneID = 7 left = 20 top = 140 width = 120 height = 26 listID = 701 small = 1 }
  'comb' { paneID = 8 left = 200 top = 140 width = 160 height = 26 listID = 701 maxChars = 5
           completion = 0 }
  'comb' { paneID = 9 left = 20 top = 180 width = 60 height = 26 listID = 706 completion = 0 }
} }
)";
  return source;
}

class ComboBoxTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    LComboBox::RegisterClass();
    LComboPop::RegisterClass();
    LAMComboBoximp::RegisterClass();
    toolkit::RegisterWindowDefinitions();  // the list's plain floating box
    rezc::Compiler compiler;
    const std::string root = SourceRoot() + "/resources/";
    for (const char* source : {"00-types.zr", "04-toolkit-controls.zr", "53-file-dialogs.zr",
                               "54-toolkit-pictures.zr"})
      compiler.CompileSource(root + source, ReadFile(root + source));
    compiler.CompileSource("combo.zr", ComboSource());
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mFile, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mFile.data(), mFile.size(), "combo"), 0);
    window = Open(220);
    ASSERT_NE(window, nullptr);
    toolbox::sound::ResetBeepCount();
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    toolkit::UnregisterWindowDefinitions();
    PeripheryTest::TearDown();
  }

  LComboBox* Combo(PaneIDT id) { return Find<LComboBox>(window, id); }
  // A key as the event loop hands it to the target.
  static void Key(UInt8 c, EventModifiers modifiers = 0) {
    EventRecord ev{};
    ev.what = keyDown;
    ev.message = c;
    ev.modifiers = modifiers;
    if (LCommander* target = LCommander::GetTarget()) target->ProcessKeyPress(ev);
  }
  static void Type(const std::string& text) {
    for (char c : text) Key(static_cast<UInt8>(c));
  }
  // Makes the field the target with an empty text.
  static void Focus(LComboBox* combo, const std::string& text = "") {
    LCommander::SwitchTarget(combo);
    combo->SetText(text.data(), SInt32(text.size()));
  }
  static std::string Text(const LComboBox* combo) {
    Str255 s;
    combo->GetText(s);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
  }
  static std::pair<int, int> Selection(const LComboBox* combo) {
    TEHandle te = combo->GetMacTEH();
    return {(*te)->selStart, (*te)->selEnd};
  }
  static Point ArrowPoint(LComboBox* combo) {
    Rect frame;
    combo->CalcLocalFrameRect(frame);
    return Pt(frame.right - 8, (frame.top + frame.bottom) / 2);
  }
  static bool ListShown(LComboBox* combo) {
    return combo->GetListWindow() && combo->GetListWindow()->IsVisible();
  }
  static int LineHeight(LComboBox* combo) {
    SDimension16 size;
    combo->GetListTable()->GetFrameSize(size);
    TableIndexT rows = 0, cols = 0;
    combo->GetListTable()->GetTableSize(rows, cols);
    Rect r;
    combo->GetListTable()->GetLocalCellRect(STableCell{1, 1}, r);
    return r.bottom - r.top;
  }

  LWindow* window = nullptr;
  std::vector<unsigned char> mFile;
};

TEST_F(ComboBoxTest, CompletionFollowsTheTypedPrefix) {
  LComboBox* combo = Combo(1);
  Focus(combo);
  struct Step {
    char typed;
    const char* text;
    std::pair<int, int> selection;
    bool listShown;
  };
  const Step steps[] = {
      {'p', "Paris", {1, 5}, false},  // the entry's own capital replaces the typed letter
      {'a', "Paris", {2, 5}, false},
      // Nothing matches: the list toggles (it opens), and the typed text stays.
      {'x', "Pax", {3, 3}, true},
      {'z', "Paxz", {4, 4}, false},   // and the next such key closes it
  };
  for (const Step& s : steps) {
    Key(UInt8(s.typed));
    EXPECT_EQ(Text(combo), s.text) << s.typed;
    EXPECT_EQ(Selection(combo), s.selection) << s.typed;
    EXPECT_EQ(ListShown(combo), s.listShown) << s.typed;
  }
}

TEST_F(ComboBoxTest, TheArrowOpensTheListOnItsRowAndCopiesIt) {
  // An empty field: the list opens on row 1, whose entry goes into the field, selected.
  LComboBox* combo = Combo(1);
  Focus(combo);
  Gesture(combo, ArrowPoint(combo), {});
  ASSERT_TRUE(ListShown(combo));
  EXPECT_EQ(Text(combo), "Paris");
  EXPECT_EQ(Selection(combo), std::make_pair(0, 5));
  EXPECT_EQ(combo->GetListTable()->GetFirstSelectedCell().row, 1u);
  // Walked to row 2 and closed, it opens again on row 2, over whatever the field holds.
  Key(kTEDownArrowChar);
  Gesture(combo, ArrowPoint(combo), {});
  ASSERT_FALSE(ListShown(combo));
  combo->SetText("Lyon", 4);
  Gesture(combo, ArrowPoint(combo), {});
  EXPECT_TRUE(ListShown(combo));
  EXPECT_EQ(Text(combo), "Pau");
  EXPECT_EQ(combo->GetListTable()->GetFirstSelectedCell().row, 2u);
}

TEST_F(ComboBoxTest, ListWindowsAreSizedByTheirEntries) {
  struct Case {
    PaneIDT id;
    TableIndexT rows;
    TableIndexT shown;
  };
  const Case cases[] = {{3, 1, 1}, {4, 7, 7}, {5, 8, 8}, {6, 20, 8}};
  for (const Case& c : cases) {
    LComboBox* combo = Combo(c.id);
    ASSERT_NE(combo->GetListTable(), nullptr) << c.id;
    TableIndexT rows = 0, cols = 0;
    combo->GetListTable()->GetTableSize(rows, cols);
    EXPECT_EQ(rows, c.rows) << c.id;
    Rect bounds;
    combo->GetListWindow()->GetGlobalBounds(bounds);
    const int rowHeight = LineHeight(combo);
    EXPECT_EQ(bounds.bottom - bounds.top, int(c.shown) * rowHeight + 2) << c.id;
    // The scroller fills the window; below eight rows its scroll bar is pushed past the
    // window's right edge.
    SDimension16 scroller;
    combo->GetListWindow()->FindPaneByID(LComboBox::kListScrollerID)->GetFrameSize(scroller);
    EXPECT_EQ(scroller.width, bounds.right - bounds.left + (c.rows < 8 ? 15 : 0)) << c.id;
    EXPECT_EQ(scroller.height, bounds.bottom - bounds.top) << c.id;
  }
  EXPECT_EQ(Combo(2)->GetListWindow(), nullptr) << "no list ID, no list";
}

TEST_F(ComboBoxTest, TheListOpensUnderTheField) {
  for (PaneIDT id : {PaneIDT(1), PaneIDT(6)}) {
    LComboBox* combo = Combo(id);
    Focus(combo);
    Gesture(combo, ArrowPoint(combo), {});
    ASSERT_TRUE(ListShown(combo)) << id;
    EXPECT_EQ(window->GetOpenPopup(), combo->GetListWindow());
    Rect frame;
    combo->CalcPortFrameRect(frame);
    Point bottomLeft{frame.bottom, SInt16(frame.left + 2)};
    window->PortToGlobalPoint(bottomLeft);
    Rect list;
    combo->GetListWindow()->GetGlobalBounds(list);
    EXPECT_EQ(list.top, bottomLeft.v) << id;
    EXPECT_EQ(list.left, bottomLeft.h) << id;
    // Narrow entries: the field's width less 6 pixels.
    EXPECT_EQ(list.right - list.left, frame.right - frame.left - 6) << id;
    // A second click closes it.
    Gesture(combo, ArrowPoint(combo), {});
    EXPECT_FALSE(ListShown(combo)) << id;
  }
  // With no list the arrow takes the click and nothing opens.
  LComboBox* none = Combo(2);
  Focus(none, "abc");
  Gesture(none, ArrowPoint(none), {});
  EXPECT_EQ(Text(none), "abc");
}

TEST_F(ComboBoxTest, ArrowKeysWalkTheList) {
  LComboBox* combo = Combo(4);
  Focus(combo);
  Key(kTEDownArrowChar);
  EXPECT_TRUE(ListShown(combo));
  EXPECT_EQ(Text(combo), "a1");
  EXPECT_EQ(Selection(combo), std::make_pair(2, 2)) << "caret after the entry";
  Key(kTEDownArrowChar);
  Key(kTEDownArrowChar);
  EXPECT_EQ(Text(combo), "a3");
  Key(kTEUpArrowChar);
  EXPECT_EQ(Text(combo), "a2");
  EXPECT_EQ(combo->GetListTable()->GetFirstSelectedCell().row, 2u);
  // A click on a row puts it into the field and closes the list.
  LComboPop* table = combo->GetListTable();
  Rect cell;
  table->GetLocalCellRect(STableCell{5, 1}, cell);
  Gesture(table, Pt(cell.left + 5, (cell.top + cell.bottom) / 2), {});
  EXPECT_EQ(Text(combo), "a5");
  EXPECT_EQ(Selection(combo), std::make_pair(0, 2));
  EXPECT_FALSE(ListShown(combo));
  // Without a list the down arrow only moves the caret.
  LComboBox* none = Combo(2);
  Focus(none, "xy");
  Key(kTEDownArrowChar);
  EXPECT_EQ(Text(none), "xy");
}

// A full field beeps only on a key that would add a character: Backspace, forward delete and
// the arrow keys still shorten it or move the caret.
TEST_F(ComboBoxTest, AFullFieldRefusesOnlyWhatWouldLengthenIt) {
  LComboBox* combo = Combo(8);  // at most 5 characters
  Focus(combo, "abcde");
  Key(kTEEndChar);
  struct Case {
    UInt8 key;
    const char* text;
    int beeps;
  };
  const Case cases[] = {
      {'f', "abcde", 1},
      {kTELeftArrowChar, "abcde", 0},
      {kTERightArrowChar, "abcde", 0},
      {kTEBackspaceChar, "abcd", 0},  // a full field can always be shortened
      {'z', "abcdz", 0},
      {'y', "abcdz", 1},
  };
  for (const Case& c : cases) {
    toolbox::sound::ResetBeepCount();
    Key(c.key);
    EXPECT_EQ(Text(combo), c.text) << int(c.key);
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps) << int(c.key);
  }
}

// Only Command keys and Tab leave the field: Return and Enter are typed into the text (the
// window's default button never hears them), and so is Escape; with the list open Escape
// closes it instead.
TEST_F(ComboBoxTest, ReturnEnterAndEscapeAreTypedIntoTheField) {
  LComboBox* combo = Combo(8);
  Focus(combo, "ab");
  Key(kTEEndChar);
  struct Case {
    UInt8 key;
    const char* text;
  };
  const Case cases[] = {{0x0D, "ab\r"}, {0x03, "ab\r\x03"}, {0x1B, "ab\r\x03\x1b"}};
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(Text(combo), c.text) << int(c.key);
    EXPECT_EQ(LCommander::GetTarget(), combo) << int(c.key);
  }
  // Kept from the text engine: forward delete deletes the character after the caret.
  Focus(combo, "abc");
  Key(kTEEndChar);
  Key(kTELeftArrowChar);
  Key(kTEForwardDeleteChar);
  EXPECT_EQ(Text(combo), "ab");
  // Escape with the list open closes it and changes nothing else.
  LComboBox* listed = Combo(1);
  Focus(listed);
  Gesture(listed, ArrowPoint(listed), {});
  ASSERT_TRUE(ListShown(listed));
  Key(0x1B);
  EXPECT_FALSE(ListShown(listed));
  EXPECT_EQ(Text(listed), "Paris");
}

TEST_F(ComboBoxTest, APasteLongerThanTheRoomLeftBeepsAndPastesNothing) {
  LComboBox* combo = Combo(8);  // at most 5 characters
  struct Case {
    const char* clipboard;
    const char* after;
    int beeps;
  };
  const Case cases[] = {{"123456789", "ab", 1}, {"1234", "ab", 1}, {"123", "ab123", 0}};
  for (const Case& c : cases) {
    Focus(combo, "ab");
    Key(kTEEndChar);
    UScrap::ClearData();
    UScrap::SetData(FourCC("TEXT"), c.clipboard, SInt32(std::strlen(c.clipboard)));
    toolbox::sound::ResetBeepCount();
    combo->ObeyCommand(cmd_Paste, nullptr);
    EXPECT_EQ(Text(combo), c.after) << c.clipboard;
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps) << c.clipboard;
  }
}

TEST_F(ComboBoxTest, TheListGoesWithTheField) {
  LComboBox* combo = Combo(1);
  Focus(combo);
  Gesture(combo, ArrowPoint(combo), {});
  ASSERT_TRUE(ListShown(combo));
  combo->Hide();
  EXPECT_FALSE(ListShown(combo)) << "a hidden field shows no list";
  combo->Show();
  Gesture(combo, ArrowPoint(combo), {});
  ASSERT_TRUE(ListShown(combo));
  LWindow* list = combo->GetListWindow();
  const WindowRef listRef = list->GetMacWindow();
  delete combo;
  EXPECT_EQ(window->GetOpenPopup(), nullptr);
  EXPECT_EQ(LWindow::FetchWindowObject(listRef), nullptr) << "the list window went too";
}

TEST_F(ComboBoxTest, LongEntriesAreReadWhole) {
  LComboBox* combo = Combo(9);
  Str255 entry;
  combo->GetListTable()->GetEntry(STableCell{1, 1}, entry);
  EXPECT_EQ(entry[0], 200);
  Focus(combo);
  Key(kTEDownArrowChar);
  EXPECT_EQ(Text(combo), std::string(200, 'x'));
}

TEST_F(ComboBoxTest, ArrowPictureFollowsTheState) {
  auto* imp = static_cast<LAMComboBoximp*>(Combo(1)->GetControlImp());
  EXPECT_EQ(imp->ArrowPictureID(), LAMComboBoximp::kArrowPicture);
  Combo(1)->Disable();
  EXPECT_EQ(imp->ArrowPictureID(), LAMComboBoximp::kArrowPictureInactive);
  // The arrow reaches one pixel past the inset frame, 15 or 18 pixels wide.
  const Rect inset{10, 10, 30, 110};
  for (bool small : {true, false}) {
    const Rect r = LAMComboBoximp::ArrowRect(inset, small);
    EXPECT_EQ(r.right - r.left, small ? 15 : 18);
    EXPECT_EQ(r.right, 111);
    EXPECT_EQ(r.bottom, 31);
  }
  EXPECT_TRUE(Combo(7)->IsSmall());
  SDimension16 size;
  Combo(7)->GetFrameSize(size);
  EXPECT_EQ(size.height, 22) << "the small variant is 22 pixels high";
}

TEST_F(ComboBoxTest, TheChosenRowIsShadedInTheTint) {
  LComboBox* combo = Combo(4);
  Focus(combo);
  Key(kTEDownArrowChar);
  Key(kTEDownArrowChar);
  LWindow* list = combo->GetListWindow();
  DrainEvents();
  list->UpdatePort();
  Save(window, "combo-field");
  Save(list, "combo-list");
  LComboPop* table = combo->GetListTable();
  auto cellPixel = [&](TableIndexT row, int dx) {
    Rect r;
    table->GetLocalCellRect(STableCell{row, 1}, r);
    Point p{SInt16(r.bottom - 3), SInt16(r.left + dx)};
    table->LocalToPortPoint(p);
    return testsupport::Pixel(Pixels(list), p.h, p.v) & 0xFFFFFF;
  };
  const std::uint32_t chosen = cellPixel(2, 40), other = cellPixel(3, 40);
  EXPECT_NE(chosen, other);
  EXPECT_GT(chosen & 0xFF, (chosen >> 16) & 0xFF) << "a blue band";
  EXPECT_EQ(other, 0xFFFFFFu);
}

}  // namespace
}  // namespace periphery_test
