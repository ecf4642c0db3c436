// The search field built from layouts: its rectangles and hot spots, the placeholder and
// cancel-button states, the search button's menu, keys the text never takes, the length
// limit for typing and pasting, one broadcast per change, and its frame drawn from the
// pictures in plain and textured windows within the clip it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/LMenu.h"
#include "framework/LTETextAction.h"
#include "framework/LTabGroup.h"
#include "framework/LUndoer.h"
#include "framework/UScrap.h"
#include "tests/toolbox/menus/MenuTestSupport.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/quickdraw/StRegion.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolkit/LAMSearchFieldimp.h"
#include "toolkit/LSearchField.h"
#include "tools/rezc/RezCompiler.h"

namespace periphery_test {
namespace {

constexpr ResIDT kMenuID = 1200;

// Window 220 is plain, 221 textured, each with: field 1 with a search button and menu
// 1200, at most 10 characters, laid out 40 pixels high; field 2 without a search button;
// field 3 with a search button and no menu; field 4 whose maximum value is below the
// cancel value.
std::string FieldsSource(int id, bool textured) {
  const std::string attributes = std::string("windAttr_CloseBox | windAttr_TitleBar | ") +
                                 "windAttr_Enabled | windAttr_Targetable" +
                                 (textured ? " | windAttr_Metal" : "");
  const std::string n = std::to_string(id);
  return "resource 'WIND' " + n + " { bounds = [60, 40, 240, 300] title = \"Search\" }\n" +
         "resource 'PPob' " + n + " { 'wind' {\n  templateID = " + n +
         "\n  attributes = " + attributes + R"(
  'sear' { paneID = 1 left = 20 top = 20 width = 200 height = 40 valueMessage = 701
           maxValue = 1000 placeholder = "Search" maxChars = 10 menuID = 1200 }
  'sear' { paneID = 2 left = 20 top = 70 width = 200 height = 27 valueMessage = 702
           maxValue = 1000 placeholder = "Plain" searchButton = 0 }
  'sear' { paneID = 3 left = 20 top = 110 width = 200 height = 27 valueMessage = 703
           maxValue = 1000 placeholder = "Find" }
  'sear' { paneID = 4 left = 20 top = 145 width = 200 height = 27 valueMessage = 704
           maxValue = 500 placeholder = "Low" }
} }
)";
}

const char* kMenuSource = R"(
resource 'MENU' 1200 { menuID = 1200 title = "Search"
  items = [ { text = "Tout" }, { text = "Nom" }, { text = "Contenu" } ] }
)";

class SearchFieldTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    LSearchField::RegisterClass();
    LAMSearchFieldimp::RegisterClass();
    UScrap::ClearData();
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    toolbox::menus::ResetMenuManager();
    PeripheryTest::TearDown();
  }

  // The program's records, the toolkit's pictures (unless left out) and both windows.
  void Load(bool withPictures = true) {
    rezc::Compiler compiler;
    const std::string root = SourceRoot() + "/resources/";
    for (const char* source : {"00-types.zr", "04-toolkit-controls.zr", "54-toolkit-pictures.zr"}) {
      if (!withPictures && std::string(source) == "54-toolkit-pictures.zr") continue;
      compiler.CompileSource(root + source, ReadFile(root + source));
    }
    compiler.CompileSource("search.zr", FieldsSource(220, false) + FieldsSource(221, true) +
                                            kMenuSource);
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mBytes, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "search"), 0);
  }
  LSearchField* OpenField(PaneIDT id, bool textured = false) {
    window = Open(textured ? 221 : 220);
    if (!window) return nullptr;
    auto* field = Find<LSearchField>(window, id);
    if (field) field->AddListener(&heard);
    return field;
  }

  static Boolean Key(UInt8 c, EventModifiers modifiers = 0) {
    EventRecord ev{};
    ev.what = keyDown;
    ev.message = c;
    ev.modifiers = modifiers;
    LCommander* target = LCommander::GetTarget();
    return target ? target->ProcessKeyPress(ev) : false;
  }
  static void Type(const std::string& text) {
    for (char c : text) Key(static_cast<UInt8>(c));
  }
  // The whole text of the record, placeholder included.
  static std::string RecordText(const LSearchField* f) {
    TEHandle te = f->GetMacTEH();
    return std::string(*TEGetText(te), std::size_t((*te)->teLength));
  }
  static void Caret(LSearchField* f, int at) {
    f->FocusDraw();
    TESetSelect(at, at, f->GetMacTEH());
  }
  // Broadcasts of the field's message heard since the last call.
  std::size_t Broadcasts(MessageT message) {
    const std::size_t n = std::size_t(std::count(heard.messages.begin(), heard.messages.end(), message));
    heard.messages.clear();
    heard.params.clear();
    return n;
  }
  void Click(LSearchField* f, Point local) { Gesture(f, local, {}); }
  static Point CancelSpot(const LSearchField* f) {
    const Rect r = f->CalcRects().cancelHotSpot;
    return Pt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static Point TextSpot(const LSearchField* f) {
    const Rect r = f->CalcRects().text;
    return Pt(r.left + 3, (r.top + r.bottom) / 2);
  }
  // The darkest grey channel inside a local rectangle of the field.
  int Darkest(LSearchField* f, Rect local) {
    Point tl{local.top, local.left}, br{local.bottom, local.right};
    f->LocalToPortPoint(tl);
    f->LocalToPortPoint(br);
    int darkest = 255;
    for (int v = tl.v; v < br.v; ++v)
      for (int h = tl.h; h < br.h; ++h)
        darkest = std::min<int>(darkest, int(testsupport::Pixel(Pixels(window), h, v) & 0xFF));
    return darkest;
  }

  LWindow* window = nullptr;
  periphery_test::Heard heard;

 private:
  std::vector<unsigned char> mBytes;
};

// ---- Geometry -------------------------------------------------------------------------------

TEST(SearchFieldRects, FollowTheButtons) {
  const Rect frame{10, 20, 50, 220};  // 40 high: the field counts 27 of it
  struct Case {
    bool search, cancel;
    Rect text, erase, redraw;
  };
  const Case cases[] = {
      {true, true, {16, 49, 31, 195}, {13, 47, 34, 197}, {10, 44, 37, 200}},
      {true, false, {16, 49, 31, 202}, {13, 47, 34, 204}, {10, 44, 37, 207}},
      {false, true, {16, 38, 31, 195}, {13, 36, 34, 197}, {10, 33, 37, 200}},
      {false, false, {16, 38, 31, 202}, {13, 36, 34, 204}, {10, 33, 37, 207}},
  };
  auto same = [](const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
  };
  for (const Case& c : cases) {
    const SSearchFieldRects r = LSearchField::CalcRects(frame, c.search, c.cancel);
    SCOPED_TRACE(std::string(c.search ? "search" : "no search") + (c.cancel ? ", cancel" : ""));
    EXPECT_TRUE(same(r.frame, Rect{10, 20, 37, 220}));
    EXPECT_TRUE(same(r.text, c.text));
    EXPECT_TRUE(same(r.textErase, c.erase));
    EXPECT_TRUE(same(r.frameRedraw, c.redraw));
    EXPECT_TRUE(same(r.textRefresh, Rect{15, 25, 32, 215}));
    EXPECT_TRUE(same(r.cancelHotSpot, Rect{12, 194, 39, 218}));
    EXPECT_TRUE(same(r.searchHotSpot, Rect{10, 20, 37, 50}));
  }
}

TEST(SearchFieldRects, PiecesOfTheFrame) {
  const Rect frame{0, 0, 27, 200};  // P = (3, 3, 24, 197)
  using I = LAMSearchFieldimp;
  struct Case {
    I::EPiece piece;
    bool search, cancel;
    ResIDT active, inactive;
    Rect where;
  };
  const Case cases[] = {
      {I::kMiddle, true, true, 7, 13, {3, 22, 25, 178}},
      {I::kMiddle, false, false, 7, 13, {3, 15, 25, 185}},
      {I::kLeftWithSearch, true, false, 4, 10, {3, 4, 25, 28}},
      {I::kLeftPlain, false, false, 9, 15, {3, 4, 25, 17}},
      {I::kRightWithCancel, false, true, 5, 11, {3, 178, 25, 198}},
      {I::kRightPlain, false, false, 8, 14, {3, 185, 25, 198}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.piece));
    EXPECT_EQ(I::PictureID(c.piece, true), c.active);
    EXPECT_EQ(I::PictureID(c.piece, false), c.inactive);
    const Rect r = I::PieceRect(c.piece, frame, c.search, c.cancel);
    EXPECT_EQ(r.top, c.where.top);
    EXPECT_EQ(r.left, c.where.left);
    EXPECT_EQ(r.bottom, c.where.bottom);
    EXPECT_EQ(r.right, c.where.right);
  }
}

TEST_F(SearchFieldTest, StaysTwentySevenHighAndFindsItsHotSpots) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  SDimension16 size;
  f->GetFrameSize(size);
  EXPECT_EQ(size.height, 27) << "the layout said 40";
  f->ResizeFrameBy(20, 15, false);
  f->GetFrameSize(size);
  EXPECT_EQ(size.width, 220);
  EXPECT_EQ(size.height, 27);
  f->ResizeFrameBy(-20, 0, false);

  Rect frame;
  f->CalcLocalFrameRect(frame);
  struct Case {
    int h, v;
    bool cancelShown;
    SInt16 spot;
  };
  const Case cases[] = {
      {frame.left, frame.top, false, 1},          {frame.left + 29, frame.top + 26, false, 1},
      {frame.left + 30, frame.top + 5, false, 0}, {frame.right - 10, frame.top + 10, false, 0},
      {frame.right - 26, frame.top + 2, true, 2}, {frame.right - 3, frame.top + 26, true, 2},
      {frame.right - 2, frame.top + 10, true, 0}, {frame.right - 27, frame.top + 10, true, 0},
      {frame.right - 10, frame.top + 1, true, 0},
  };
  for (const Case& c : cases) {
    if (c.cancelShown != f->HasCancelButton()) {
      LCommander::SwitchTarget(f);
      if (c.cancelShown) Key('a');
    }
    ASSERT_EQ(f->HasCancelButton(), c.cancelShown);
    EXPECT_EQ(f->FindHotSpot(Pt(c.h, c.v)), c.spot) << c.h << "," << c.v;
  }
  // Without a search button there is no search hot spot.
  auto* plain = Find<LSearchField>(window, 2);
  plain->CalcLocalFrameRect(frame);
  EXPECT_EQ(plain->FindHotSpot(Pt(frame.left + 5, frame.top + 5)), 0);
}

// ---- Placeholder, cancel button and menu -----------------------------------------------------

TEST_F(SearchFieldTest, PlaceholderCancelButtonAndTheirBroadcasts) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  const Rect text = f->CalcRects().text;

  // Made: the placeholder in grey, no typed text, no cancel button.
  EXPECT_TRUE(f->ShowsPlaceholder());
  EXPECT_EQ(RecordText(f), "Search");
  EXPECT_EQ(f->GetText(), "");
  EXPECT_FALSE(f->HasCancelButton());
  EXPECT_GE(Darkest(f, text), 0xA0) << "the placeholder is grey";

  // Tabbed into, it keeps the placeholder with the caret at the start.
  f->ProcessCommand(msg_TabSelect);
  LCommander::SwitchTarget(f);
  EXPECT_TRUE(f->ShowsPlaceholder());
  EXPECT_EQ((*f->GetMacTEH())->selEnd, 0);
  EXPECT_FALSE(f->IsIdling()) << "no caret over the placeholder";

  // A key leaves it: the text empties, the key goes in, the cancel button shows.
  Key('a');
  EXPECT_FALSE(f->ShowsPlaceholder());
  EXPECT_EQ(f->GetText(), "a");
  EXPECT_TRUE(f->HasCancelButton());
  EXPECT_TRUE(f->IsIdling());
  EXPECT_EQ(Broadcasts(701), 1u);
  window->UpdatePort();
  EXPECT_LT(Darkest(f, text), 0x60) << "typed text is in the normal colour";

  // Deleting the last character hides the cancel button and broadcasts nothing; nor does a
  // key that leaves the field empty.
  Key(kTEBackspaceChar);
  EXPECT_EQ(f->GetText(), "");
  EXPECT_FALSE(f->HasCancelButton());
  EXPECT_EQ(Broadcasts(701), 0u);
  Key(kTELeftArrowChar);
  EXPECT_EQ(Broadcasts(701), 0u);

  // The cancel button empties the field and sets 901: the change broadcasts, and the
  // field broadcasts once more.
  Type("ab");
  EXPECT_EQ(Broadcasts(701), 2u);
  ASSERT_TRUE(f->HasCancelButton());
  Click(f, CancelSpot(f));
  EXPECT_EQ(f->GetText(), "");
  EXPECT_EQ(RecordText(f), "");
  EXPECT_FALSE(f->HasCancelButton());
  EXPECT_EQ(f->GetValue(), LSearchField::kCancelValue);
  EXPECT_EQ(Broadcasts(701), 2u);
  EXPECT_TRUE(f->ShowsPlaceholder()) << "back in the placeholder state, empty";

  // The next key starts editing again.
  Key('x');
  EXPECT_EQ(f->GetText(), "x");
  EXPECT_FALSE(f->ShowsPlaceholder());
  EXPECT_EQ(Broadcasts(701), 1u);
  // Cancelling with the value already 901 broadcasts once.
  Click(f, CancelSpot(f));
  EXPECT_EQ(f->GetValue(), LSearchField::kCancelValue);
  EXPECT_EQ(Broadcasts(701), 1u);
}

TEST_F(SearchFieldTest, AClickInThePlaceholderEmptiesIt) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  Click(f, TextSpot(f));
  EXPECT_TRUE(f->IsTarget());
  EXPECT_FALSE(f->ShowsPlaceholder());
  EXPECT_EQ(RecordText(f), "");
  EXPECT_TRUE(f->IsIdling());
  EXPECT_EQ(Broadcasts(701), 0u) << "the typed text did not change";
}

TEST_F(SearchFieldTest, FieldsWithoutASearchButtonOrMenu) {
  Load();
  ASSERT_NE(OpenField(1), nullptr);
  // Without a search button: its text is real text, never grey, never a cancel button.
  auto* plain = Find<LSearchField>(window, 2);
  plain->AddListener(&heard);
  EXPECT_FALSE(plain->ShowsPlaceholder());
  EXPECT_EQ(plain->GetText(), "Plain");
  LCommander::SwitchTarget(plain);
  Caret(plain, 5);
  Key('s');
  EXPECT_EQ(plain->GetText(), "Plains");
  EXPECT_FALSE(plain->HasCancelButton());
  EXPECT_EQ(Broadcasts(702), 1u);

  // A search button without a menu empties the field as the cancel button does.
  auto* find = Find<LSearchField>(window, 3);
  find->AddListener(&heard);
  Click(find, TextSpot(find));
  Type("abc");
  EXPECT_EQ(Broadcasts(703), 3u);
  Rect frame;
  find->CalcLocalFrameRect(frame);
  const Point searchButton = Pt(frame.left + 8, frame.top + 13);
  Click(find, searchButton);
  EXPECT_EQ(find->GetText(), "");
  EXPECT_FALSE(find->HasCancelButton());
  EXPECT_EQ(find->GetValue(), LSearchField::kCancelValue);
  EXPECT_EQ(Broadcasts(703), 2u);
  // In the placeholder state it does nothing.
  Click(find, searchButton);
  EXPECT_EQ(Broadcasts(703), 0u);

  // A cancel keeps the value within the control's range, and the change broadcasts too.
  auto* low = Find<LSearchField>(window, 4);
  low->AddListener(&heard);
  Click(low, TextSpot(low));
  Type("z");
  Broadcasts(704);
  Click(low, CancelSpot(low));
  EXPECT_EQ(low->GetValue(), 500);
  EXPECT_EQ(Broadcasts(704), 2u);
}

TEST_F(SearchFieldTest, TheSearchButtonsMenuBroadcastsEachChoiceOnce) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->GetMenu(), nullptr);
  MenuRef menu = f->GetMenu()->GetMacMenuH();
  // Item 1 of the menu pops up with its top left at (F.left + 2, F.top + 29).
  Rect frame;
  f->CalcLocalFrameRect(frame);
  const Point at = Global(f, Pt(frame.left + 2, frame.top + 29));
  const toolbox::menus::PanelLayout panel = toolbox::menus::LayoutPanel(
      menu, Point{SInt16(at.v - toolbox::menus::kPanelPadding), at.h});
  auto& mouse = menus_test::MenuMouse::Get();
  toolbox::events::SetHostPump(&menus_test::MenuMouse::Pump, nullptr);

  struct Case {
    int item;  // 0: released away from the menu
    SInt32 value;
    std::size_t broadcasts;
  };
  const Case cases[] = {{2, 2, 1}, {2, 2, 1}, {3, 3, 1}, {0, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const Point p = c.item ? menus_test::Mid(panel.ItemRect(c.item)) : Point{SInt16(at.v + 150), SInt16(at.h + 300)};
    mouse.Clear();
    mouse.Hold(p, 25).Up(p);
    const Point press = Global(f, Pt(frame.left + 8, frame.top + 13));
    mouse.PressAt(press);
    EventRecord ev{};
    ev.what = mouseDown;
    ev.where = press;
    ev.when = TickCount();
    app->DispatchEvent(ev);
    DrainEvents();
    EXPECT_EQ(f->GetValue(), c.value);
    EXPECT_EQ(f->GetMenuValue(), c.item ? SInt32((UInt32(kMenuID) << 16) | UInt32(c.item)) : 0);
    EXPECT_EQ(Broadcasts(701), c.broadcasts);
  }
  EXPECT_TRUE(f->ShowsPlaceholder()) << "a menu choice leaves the text alone";
}

// ---- Keys, the length limit and the clipboard -----------------------------------------------

// Return and Enter do nothing and do not reach the window; every other key is typed,
// Escape included, and broadcasts when it leaves text in the field, changed or not.
TEST_F(SearchFieldTest, ReturnAndEnterDoNothingAndOtherKeysAreTyped) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  struct Case {
    UInt8 key;
    int caret;
    const char* after;
    std::size_t broadcasts;
  };
  const Case cases[] = {
      {0x0D, 3, "abc", 0},                // Return: nothing, and not to the window
      {0x03, 3, "abc", 0},                // Enter
      {0x1B, 3, "abc\x1b", 1},            // Escape: typed
      {0x7F, 0, "bc", 1},                 // Delete: deletes forwards
      {0x7F, 3, "abc", 1},                // ... nothing after the caret, still said
      {kTELeftArrowChar, 3, "abc", 1},    // a caret move leaves text: said
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    Click(f, TextSpot(f));
    f->SetText("abc", 3);
    Caret(f, c.caret);
    Broadcasts(701);
    toolbox::sound::ResetBeepCount();
    Key(c.key);
    EXPECT_EQ(f->GetText(), c.after);
    EXPECT_EQ(Broadcasts(701), c.broadcasts);
    EXPECT_TRUE(f->IsTarget());
  }
}

// A full field beeps only on a key that would add a character: Backspace, forward delete and
// the arrow keys still shorten it or move the caret.
TEST_F(SearchFieldTest, AFullFieldStillShortens) {
  Load();
  LSearchField* f = OpenField(1);  // at most 10 characters
  ASSERT_NE(f, nullptr);
  Click(f, TextSpot(f));
  struct Case {
    UInt8 key;
    int caret;
    const char* after;
    int beeps;
  };
  const Case cases[] = {
      {'k', 10, "abcdefghij", 1},
      {kTEBackspaceChar, 10, "abcdefghi", 0},
      {kTEForwardDeleteChar, 0, "bcdefghij", 0},
      {kTELeftArrowChar, 5, "abcdefghij", 0},
      {kTERightArrowChar, 5, "abcdefghij", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    f->SetText("abcdefghij", 10);
    Caret(f, c.caret);
    toolbox::sound::ResetBeepCount();
    Key(c.key);
    EXPECT_EQ(f->GetText(), c.after);
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps);
  }
  // With a selection a letter replaces it.
  f->SetText("abcdefghij", 10);
  f->FocusDraw();
  TESetSelect(2, 4, f->GetMacTEH());
  toolbox::sound::ResetBeepCount();
  Key('Z');
  EXPECT_EQ(f->GetText(), "abZefghij");
  EXPECT_EQ(toolbox::sound::BeepCount(), 0);
}

// A paste longer than the room left beeps and pastes nothing; none broadcasts or moves the
// cancel button.
TEST_F(SearchFieldTest, APasteThatDoesNotFitBeepsAndPastesNothing) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  struct Case {
    const char* clipboard;
    const char* before;  // nullptr: the placeholder
    int caret;
    const char* after;
    int beeps;
    bool cancel;
  };
  const Case cases[] = {
      {"0123456789ABC", nullptr, 0, "Search", 1, false},  // too long even for the whole field
      {"0123456789", nullptr, 0, "0123456789", 0, false},  // replaces the placeholder
      {"0123456789ABC", "abcdefgh", 8, "abcdefgh", 1, true},
      {"xyz", "abcdefghij", 10, "abcdefghij", 1, true},  // no room: a beep
      {"xyz", "abc", 3, "abcxyz", 0, true},
  };
  LCommander::SwitchTarget(f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    if (c.before) {
      f->SetText(c.before, SInt32(std::strlen(c.before)));
      Key(kTERightArrowChar);  // out of the placeholder state
      Caret(f, c.caret);
    }
    ASSERT_EQ(f->ShowsPlaceholder(), c.before == nullptr);
    UScrap::SetData(FourCC("TEXT"), c.clipboard, SInt32(std::strlen(c.clipboard)), true);
    Broadcasts(701);
    toolbox::sound::ResetBeepCount();
    EXPECT_TRUE(f->ProcessCommand(cmd_Paste));
    EXPECT_EQ(c.before == nullptr && c.beeps ? RecordText(f) : f->GetText(), c.after);
    EXPECT_LE((*f->GetMacTEH())->teLength, f->GetMaxChars());
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps);
    EXPECT_EQ(f->HasCancelButton(), c.cancel);
    EXPECT_EQ(Broadcasts(701), 0u);
  }
}

TEST_F(SearchFieldTest, CutPasteAndClearNeitherBroadcastNorMoveTheCancelButton) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  Click(f, TextSpot(f));
  Type("abc");
  ASSERT_TRUE(f->HasCancelButton());
  Broadcasts(701);
  struct Step {
    CommandT command;
    const char* after;
    bool cancel;
    std::size_t broadcasts;
  };
  const Step steps[] = {
      {cmd_SelectAll, "abc", true, 0}, {cmd_Cut, "", true, 0},    {cmd_Paste, "abc", true, 0},
      {cmd_SelectAll, "abc", true, 0}, {cmd_Copy, "abc", true, 0}, {cmd_Clear, "", true, 0},
      {cmd_Paste, "abc", true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    EXPECT_TRUE(f->ProcessCommand(s.command));
    EXPECT_EQ(f->GetText(), s.after);
    EXPECT_EQ(f->HasCancelButton(), s.cancel);
    EXPECT_EQ(Broadcasts(701), s.broadcasts);
  }
  // The notice of an undone or redone edit is taken and changes nothing more.
  f->SetText(nullptr, 0);
  EXPECT_TRUE(f->ProcessCommand(cmd_ActionPaste));
  EXPECT_TRUE(f->HasCancelButton());
  EXPECT_EQ(Broadcasts(701), 0u);
}

// Undo and redo change the text as the edits did, without a broadcast or a change of the
// cancel button.
TEST_F(SearchFieldTest, UndoAndRedoChangeTheTextQuietly) {
  app->AddAttachment(new LUndoer);
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  Click(f, TextSpot(f));
  Type("ab");
  Broadcasts(701);
  struct Step {
    CommandT command;
    const char* after;
    bool cancel;
  };
  const Step steps[] = {{cmd_Undo, "", true}, {cmd_Undo, "ab", true},  // undo, then redo
                        {cmd_SelectAll, "ab", true}, {cmd_Cut, "", true},
                        {cmd_Undo, "ab", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    f->ProcessCommand(s.command);
    EXPECT_EQ(f->GetText(), s.after);
    EXPECT_EQ(f->HasCancelButton(), s.cancel);
    EXPECT_EQ(Broadcasts(701), 0u);
  }
}

// ---- Drawing --------------------------------------------------------------------------------

TEST_F(SearchFieldTest, TheFrameStaysInsideTheClipItIsGiven) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  const Rect frame = f->CalcRects().frame;
  ASSERT_TRUE(f->FocusDraw());
  // Red over the field, then the frame drawn with only its left half in the clip.
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  PaintRect(&frame);
  const Rect left{frame.top, frame.left, frame.bottom, SInt16((frame.left + frame.right) / 2)};
  StRegion clip(left);
  SetClip(clip);
  f->GetControlImp()->DrawSelf();
  StRegion after;
  GetClip(after);
  EXPECT_TRUE(EqualRgn(after, clip)) << "the clip is given back";
  ClipRect(&frame);

  Point inLeft{SInt16(frame.top + 13), SInt16(frame.left + 8)};
  Point inRight{SInt16(frame.top + 13), SInt16(frame.right - 8)};
  f->LocalToPortPoint(inLeft);
  f->LocalToPortPoint(inRight);
  EXPECT_NE(testsupport::Pixel(Pixels(window), inLeft.h, inLeft.v) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(testsupport::Pixel(Pixels(window), inRight.h, inRight.v) & 0xFFFFFF, 0xFF0000u)
      << "nothing drawn outside the clip";
}

TEST_F(SearchFieldTest, InactiveAndDisabledFieldsDrawTheInactivePieces) {
  Load();
  LSearchField* f = OpenField(1);
  ASSERT_NE(f, nullptr);
  // The top edge of the middle piece: dark when active, lighter otherwise.
  Point edge{SInt16(f->CalcRects().frame.top + 3), SInt16(f->CalcRects().frame.left + 100)};
  f->LocalToPortPoint(edge);
  auto grey = [&] {
    window->UpdatePort();
    return testsupport::Pixel(Pixels(window), edge.h, edge.v) & 0xFF;
  };
  EXPECT_EQ(grey(), 0x70u);
  f->Disable();
  EXPECT_EQ(grey(), 0xB0u);
  f->Enable();
  EXPECT_EQ(grey(), 0x70u);
  window->Deactivate();
  EXPECT_EQ(grey(), 0xB0u);
  window->Activate();
  EXPECT_EQ(grey(), 0x70u);
}

TEST_F(SearchFieldTest, TexturedWindowsPaintRoundTheFrame) {
  Load();
  for (bool textured : {false, true}) {
    SCOPED_TRACE(textured);
    LSearchField* f = OpenField(1, textured);
    ASSERT_NE(f, nullptr);
    // Top-left corner, inside the frame but outside the rounded outline.
    Point corner{SInt16(f->CalcRects().frame.top + 2), SInt16(f->CalcRects().frame.left + 2)};
    f->LocalToPortPoint(corner);
    const UInt32 px = testsupport::Pixel(Pixels(window), corner.h, corner.v) & 0xFF;
    if (textured) EXPECT_TRUE(px == 0xC0 || px == 0xBB) << std::hex << px;
    else EXPECT_GT(px, 0xD0u) << std::hex << px;
    delete window;
    window = nullptr;
  }
}

TEST_F(SearchFieldTest, WithoutItsPicturesTheFrameIsLightGrey) {
  Load(false);
  LSearchField* f = OpenField(3);
  ASSERT_NE(f, nullptr);
  Rect frame = f->CalcRects().frame;
  // In the frame area at the left end: the light grey pattern's black and white dots.
  int black = 0, white = 0;
  Point tl{SInt16(frame.top + 8), SInt16(frame.left + 6)};
  f->LocalToPortPoint(tl);
  for (int v = tl.v; v < tl.v + 8; ++v)
    for (int h = tl.h; h < tl.h + 8; ++h) {
      const UInt32 px = testsupport::Pixel(Pixels(window), h, v) & 0xFFFFFF;
      black += px == 0;
      white += px == 0xFFFFFF;
    }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, black);
  // The field still takes typing.
  Click(f, TextSpot(f));
  Type("ok");
  EXPECT_EQ(f->GetText(), "ok");
}

TEST_F(SearchFieldTest, ScreenshotsPlainAndTexturedFocusedAndNot) {
  Load();
  for (bool textured : {false, true}) {
    LSearchField* f = OpenField(1, textured);
    ASSERT_NE(f, nullptr);
    window->UpdatePort();
    const std::string name = textured ? "search-field-textured" : "search-field-plain";
    Save(window, name);
    Click(f, TextSpot(f));
    Type("abc");
    window->UpdatePort();
    EXPECT_TRUE(f->HasFocusRing());
    EXPECT_TRUE(f->HasCancelButton());
    Save(window, name + "-focused");
    delete window;
    window = nullptr;
  }
}

}  // namespace
}  // namespace periphery_test
