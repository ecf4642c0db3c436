// The alert's loop: which item the keys and clicks choose, tracking of a press, beeps for
// clicks outside, the window's place from the template, and what is left behind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolbox/dialogs/AlertTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace alerts_test {
namespace {

using toolbox::dialogs::FrontAlert;

// Each case lists the keys queued before Alert, as a character and its modifier flags. It also
// gives the stages word for the ALRT template and the item Alert must return.
struct KeyCase {
  const char* name;
  std::vector<std::pair<UInt8, UInt16>> keys;  // character, modifiers
  UInt16 stages;
  DialogItemIndex expected;
};

class AlertKeys : public AlertTest, public ::testing::WithParamInterface<KeyCase> {};

// Keys are queued on the driver before Alert runs, and the alert's loop takes them in order. In
// PlainKeysDoNothing the final Return is what ends the alert. A result of 1 therefore shows that
// the period and Command-x were ignored.
TEST_P(AlertKeys, ChooseTheDefaultOrTheCancelItem) {
  OpenStandardSet(0, GetParam().stages);
  for (const auto& [c, mods] : GetParam().keys) AlertDriver::Get().Key(c, 0, mods);
  EXPECT_EQ(Alert(300, nullptr), GetParam().expected);
}

// 0x444C differs from 0x4444 only in its lowest digit. That change alone swaps which of items 1
// and 2 Return and Escape choose.
INSTANTIATE_TEST_SUITE_P(
    Table, AlertKeys,
    ::testing::Values(KeyCase{"Return", {{kReturn, 0}}, 0x4444, 1},
                      KeyCase{"Enter", {{kEnter, 0}}, 0x4444, 1},
                      KeyCase{"Escape", {{kEscape, 0}}, 0x4444, 2},
                      KeyCase{"CommandPeriod", {{'.', cmdKey}}, 0x4444, 2},
                      // A period alone, other letters and Command-other are not choices.
                      KeyCase{"PlainKeysDoNothing", {{'.', 0}, {'x', cmdKey}, {kReturn, 0}},
                              0x4444, 1},
                      // A stage whose default is item 2 swaps the two.
                      KeyCase{"DefaultTwoReturn", {{kReturn, 0}}, 0x444C, 2},
                      KeyCase{"DefaultTwoEscape", {{kEscape, 0}}, 0x444C, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The only button is item 1 and the text is disabled, so Escape finds no cancel item and is
// ignored. The Return after it ends the alert with 1.
TEST_F(AlertTest, EscapeWithoutACancelButtonDoesNothing) {
  ASSERT_GT(Open({{kAlertResourceType, 301, AlrtBytes(R(100, 100, 400, 200), 301, 0x4444, 0)},
                  {kDialogItemListResourceType, 301,
                   DitlBytes({{R(200, 60, 280, 80), kButtonDialogItem, "OK"},
                              {R(10, 10, 280, 50), UInt8(kStaticTextDialogItem | 128), "Note"}})}}),
            0);
  AlertDriver::Get().Key(kEscape);
  AlertDriver::Get().Key(kReturn);
  EXPECT_EQ(Alert(301, nullptr), 1);
}

class AlertClicks : public AlertTest, public ::testing::WithParamInterface<DialogItemIndex> {};

// Items 1, 2 and 4 are the clickable buttons of the standard set. Item 3 is the disabled text, so
// it is not in the table.
TEST_P(AlertClicks, ClickingAButtonChoosesIt) {
  OpenStandardSet();
  AlertDriver::Get().ClickItem(GetParam());
  EXPECT_EQ(Alert(300, nullptr), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, AlertClicks, ::testing::Values(1, 2, 4));

// The press starts on item 2 but is released over the disabled text, so it chooses nothing. The
// far click only beeps. The Do callback then still finds the alert in front, and the final Return
// ends it with 1.
TEST_F(AlertTest, PressDraggedOutOfTheButtonChoosesNothing) {
  OpenStandardSet();
  AlertDriver& d = AlertDriver::Get();
  bool pressedDrawn = false;
  d.PressAt([] { return AlertDriver::ItemCentre(2); });
  d.MoveTo([] { return AlertDriver::ItemCentre(3); });  // onto the (disabled) text
  d.ReleaseAt([] { return AlertDriver::ItemCentre(3); });
  d.ClickAt(Point{400, 400});  // nowhere near: it beeps, the alert stays
  d.Do([&] { pressedDrawn = FrontAlert() != nullptr; });
  d.Key(kReturn);
  EXPECT_EQ(Alert(300, nullptr), 1);
  EXPECT_TRUE(pressedDrawn);
}

// Tracking follows the mouse out to (700, 700) and back. A release inside the button that was
// pressed still chooses it.
TEST_F(AlertTest, ReleaseBackInsideTheButtonChoosesIt) {
  OpenStandardSet();
  AlertDriver& d = AlertDriver::Get();
  d.PressAt([] { return AlertDriver::ItemCentre(4); });
  d.MoveTo([] { return Point{700, 700}; });
  d.MoveTo([] { return AlertDriver::ItemCentre(4); });
  d.ReleaseAt([] { return AlertDriver::ItemCentre(4); });
  EXPECT_EQ(Alert(300, nullptr), 4);
}

// Each of the three clicks lands outside the alert and beeps once, making 3 beeps. None of them
// ends the alert, so Return does. Afterwards the document window is in front.
TEST_F(AlertTest, AClickOutsideTheAlertBeepsAndChoosesNothing) {
  OpenStandardSet();
  WindowRef behind = nullptr;
  Rect b = R(700, 500, 1000, 700);
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &b, &behind),
            noErr);
  ShowWindow(behind);
  AlertDriver& d = AlertDriver::Get();
  d.ClickAt(Point{600, 800});  // in the document window
  d.ClickAt(Point{10, 10});    // in the menu bar
  d.ClickAt(Point{790, 20});   // on the desktop
  d.Key(kReturn);
  EXPECT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(toolbox::sound::BeepCount(), 3);
  EXPECT_EQ(FrontWindow(), behind);
}

// Changing the stages word's lowest digit from 4 to 6 makes the alert beep twice as it appears. No
// click or wrong key is involved.
TEST_F(AlertTest, TheTemplateStageBeepsWhenTheAlertShows) {
  OpenStandardSet(0, 0x4446);  // two beeps
  AlertDriver::Get().Key(kReturn);
  EXPECT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(toolbox::sound::BeepCount(), 2);
}

// The four ParamText strings replace ^0 to ^3 in the item texts. The empty third string leaves
// "two ,". The fourth string, ^0!, appears literally, so inserted text is not scanned again for
// carets. The OK button's text has no caret and stays unchanged.
TEST_F(AlertTest, TextsShowTheParameters) {
  OpenStandardSet();
  ParamText(reinterpret_cast<ConstStr255Param>("\1a"), reinterpret_cast<ConstStr255Param>("\2bc"),
            reinterpret_cast<ConstStr255Param>("\0"), reinterpret_cast<ConstStr255Param>("\3^0!"));
  std::string text, button;
  AlertDriver::Get().Do([&] {
    text = toolbox::dialogs::AlertItemText(FrontAlert(), 3);
    button = toolbox::dialogs::AlertItemText(FrontAlert(), 1);
  });
  AlertDriver::Get().Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(text, "Zero a, one bc, two , three ^0!.");
  EXPECT_EQ(button, "OK");
}

// Each case holds the positioning word put in the ALRT template and the placement it should
// produce.
struct PlaceCase {
  UInt16 position;
  const char* what;
};

class AlertPlace : public AlertTest, public ::testing::WithParamInterface<PlaceCase> {};

// The template bounds give a 400 by 160 content area. With a screen 800 high, centredTop = (800 +
// 22 - 160) / 2 = 331. The "centre" case must land within 22 of 331, and the "alert" case above
// 311.
TEST_P(AlertPlace, WindowSizedFromTheTemplateAndPlacedByItsPosition) {
  OpenStandardSet(GetParam().position);
  Rect content{};
  AlertDriver::Get().Do([&] {
    GetWindowBounds(toolbox::dialogs::FrontAlertWindow(), kWindowContentRgn, &content);
  });
  AlertDriver::Get().Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(content.right - content.left, 400);
  EXPECT_EQ(content.bottom - content.top, 160);
  const int screenCentre = toolbox::windows::ScreenWidth() / 2;
  const std::string what = GetParam().what;
  if (what == "own") {
    EXPECT_EQ(content, R(100, 100, 500, 260));
  } else {
    // Both placements centre the alert horizontally. One pixel of slack allows for the integer
    // halving of both widths.
    EXPECT_LE(std::abs((content.left + content.right) / 2 - screenCentre), 1);
    const int centredTop = (toolbox::windows::ScreenHeight() + 22 - 160) / 2;
    if (what == "centre") {
      EXPECT_NEAR(content.top, centredTop, 22);
    } else {
      EXPECT_LT(content.top, centredTop - 20);  // the alert position is higher up
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AlertPlace,
                         ::testing::Values(PlaceCase{0, "own"}, PlaceCase{0x280A, "centre"},
                                           PlaceCase{0x300A, "alert"}));

// Each case says whether ALRT 310 and its item list DITL 311 exist, and gives the stages word for
// the template.
struct MissingCase {
  bool alrt, ditl;
  UInt16 stages;
};

class AlertMissing : public AlertTest, public ::testing::WithParamInterface<MissingCase> {};

// Each case must make both Alert and StopAlert answer -1 with no window left open. resNotFound is
// checked only in the cases where a resource is left out. The STR resource keeps the resource list
// non-empty when both are absent.
TEST_P(AlertMissing, AnswersMinusOneWithoutAWindow) {
  std::vector<std::tuple<ResType, SInt16, std::vector<unsigned char>>> list;
  if (GetParam().alrt)
    list.push_back({kAlertResourceType, 310, AlrtBytes(R(0, 0, 100, 100), 311, GetParam().stages, 0)});
  if (GetParam().ditl)
    list.push_back({kDialogItemListResourceType, 311,
                    DitlBytes({{R(10, 10, 60, 30), kButtonDialogItem, "OK"}})});
  list.push_back({FourCC("STR "), 1, {0}});
  ASSERT_GT(Open(list), 0);
  EXPECT_EQ(Alert(310, nullptr), -1);
  EXPECT_EQ(StopAlert(310, nullptr), -1);
  EXPECT_EQ(GetWindowList(), nullptr);
  if (!GetParam().alrt || !GetParam().ditl) {
    EXPECT_EQ(ResError(), resNotFound);
  }
}

// In the last case both resources exist, but the stage's lowest digit is 0. An alert that is not
// drawn still answers -1.
INSTANTIATE_TEST_SUITE_P(Table, AlertMissing,
                         ::testing::Values(MissingCase{false, false, 0x4444},
                                           MissingCase{true, false, 0x4444},
                                           MissingCase{false, true, 0x4444},
                                           MissingCase{true, true, 0x4440}));  // not drawn

// The lambda captures nothing so that it converts to a plain function pointer for the UPP. It
// counts through a static instead. When it returns true after storing 9 in *hit, Alert returns
// that 9 unchanged.
TEST_F(AlertTest, TheFilterSeesEventsFirstAndMayChoose) {
  OpenStandardSet();
  static int seen;
  seen = 0;
  auto filter = [](DialogRef d, EventRecord* ev, DialogItemIndex* hit) -> Boolean {
    EXPECT_NE(GetDialogWindow(d), nullptr);
    ++seen;
    if (ev->what == keyDown && (ev->message & charCodeMask) == 'q') {
      *hit = 9;
      return true;
    }
    return false;
  };
  AlertDriver::Get().Key('q');
  EXPECT_EQ(Alert(300, NewModalFilterUPP(filter)), 9);
  EXPECT_GT(seen, 0);
}

// The alert opens over a selected document window. After Alert returns, the alert window is no
// longer valid and FrontAlert is null. No queued update or activate event names the alert, the
// document still gets its update, and it is in front again.
TEST_F(AlertTest, OtherWindowsEventsWaitAndNoneNamesTheGoneAlert) {
  OpenStandardSet();
  WindowRef doc = nullptr;
  Rect b = R(600, 400, 900, 600);
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &b, &doc),
            noErr);
  ShowWindow(doc);
  SelectWindow(doc);
  WindowRef alertWindow = nullptr;
  AlertDriver::Get().Do([&] { alertWindow = toolbox::dialogs::FrontAlertWindow(); });
  AlertDriver::Get().Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  ASSERT_NE(alertWindow, nullptr);
  EXPECT_FALSE(IsValidWindowPtr(alertWindow));
  EXPECT_EQ(toolbox::dialogs::FrontAlert(), nullptr);
  bool docUpdate = false;
  EventRecord ev;
  while (GetNextEvent(updateMask | activMask, &ev)) {
    EXPECT_NE(reinterpret_cast<WindowRef>(ev.message), alertWindow) << "event " << ev.what;
    if (ev.what == updateEvt && reinterpret_cast<WindowRef>(ev.message) == doc) docUpdate = true;
  }
  EXPECT_TRUE(docUpdate);
  EXPECT_EQ(FrontWindow(), doc);
}

// The filter ends the alert on the first event it sees. Even so, no update or activate event for
// the alert window may be left in the queue afterwards.
TEST_F(AlertTest, AFilterEndingTheAlertAtOnceLeavesNoEventForItsWindow) {
  OpenStandardSet();
  static WindowRef shown;
  shown = nullptr;
  auto filter = [](DialogRef d, EventRecord*, DialogItemIndex* hit) -> Boolean {
    shown = GetDialogWindow(d);
    *hit = 1;
    return true;
  };
  EXPECT_EQ(Alert(300, NewModalFilterUPP(filter)), 1);
  ASSERT_NE(shown, nullptr);
  EventRecord ev;
  while (GetNextEvent(everyEvent, &ev)) {
    if (ev.what == updateEvt || ev.what == activateEvt) {
      EXPECT_NE(reinterpret_cast<WindowRef>(ev.message), shown);
    }
  }
}

// Point takes v before h. The press lands 10 pixels above the content, on the title bar. Moving
// from top - 10 to top + 40 and from left + 150 to left + 200 shifts the window by 50 each way.
TEST_F(AlertTest, DraggingTheTitleBarMovesTheAlert) {
  OpenStandardSet();
  Rect before{}, after{};
  AlertDriver& d = AlertDriver::Get();
  d.Do([&] { GetWindowBounds(toolbox::dialogs::FrontAlertWindow(), kWindowContentRgn, &before); });
  d.PressAt([&] { return Point{SInt16(before.top - 10), SInt16(before.left + 150)}; });
  d.MoveTo([&] { return Point{SInt16(before.top + 40), SInt16(before.left + 200)}; });
  d.ReleaseAt([&] { return Point{SInt16(before.top + 40), SInt16(before.left + 200)}; });
  d.Do([&] { GetWindowBounds(toolbox::dialogs::FrontAlertWindow(), kWindowContentRgn, &after); });
  d.Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(after.left - before.left, 50);
  EXPECT_EQ(after.top - before.top, 50);
}

// The watch is set before Alert runs, yet while the alert shows the current theme cursor reads as
// the arrow.
TEST_F(AlertTest, TheCursorIsTheArrowWhileTheAlertShows) {
  OpenStandardSet();
  SetThemeCursor(kThemeWatchCursor);
  SInt32 shown = -2;
  AlertDriver::Get().Do([&] { shown = toolbox::cursors::CurrentThemeCursor(); });
  AlertDriver::Get().Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  EXPECT_EQ(shown, SInt32(kThemeArrowCursor));
}

}  // namespace
}  // namespace alerts_test

namespace alerts_test {
namespace {

// Item lists that no key and no click can end: the alert is refused before its window opens.
struct DeadEndCase {
  // Each case is an item list that no key and no click can end.
  const char* name;
  std::vector<ItemSpec> items;
};

// The cases are an empty list and a button disabled by the 128 flag. They also include a list of
// only disabled user items, and an enabled button placed far beyond the 300 by 100 window.
const DeadEndCase kDeadEnds[] = {
    {"NoItems", {}},
    {"DisabledButton", {{R(200, 60, 280, 80), UInt8(kButtonDialogItem | 128), "OK"}}},
    {"OnlyDisabledUserItems", {{R(10, 10, 100, 50), UInt8(kUserDialogItem | 128), ""}}},
    {"ButtonOutsideTheWindow",
     {{R(10, 10, 280, 50), UInt8(kStaticTextDialogItem | 128), "Note"},
      {R(10, 10, 280, 50), UInt8(kStaticTextDialogItem | 128), "Note"},
      {R(900, 900, 980, 920), kButtonDialogItem, "Far"}}},
};

class AlertDeadEnds : public AlertTest, public ::testing::WithParamInterface<DeadEndCase> {};

// Return and Escape are queued anyway. shown staying false proves no alert ever came to the front.
// The window list must also stay empty.
TEST_P(AlertDeadEnds, AlertThatNothingCanEndIsRefused) {
  ASSERT_GT(Open({{kAlertResourceType, 310, AlrtBytes(R(100, 100, 400, 200), 310, 0x4444, 0)},
                  {kDialogItemListResourceType, 310, DitlBytes(GetParam().items)}}),
            0);
  bool shown = false;
  AlertDriver::Get().Do([&] { shown = FrontAlert() != nullptr; });
  AlertDriver::Get().Key(kReturn);
  AlertDriver::Get().Key(kEscape);
  EXPECT_EQ(Alert(310, nullptr), -1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(GetWindowList(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, AlertDeadEnds, ::testing::ValuesIn(kDeadEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// An enabled static text as item 1 is a way out, unlike the dead ends above, so Return chooses it.
TEST_F(AlertTest, EnabledTextAsTheDefaultItemStillEndsTheAlert) {
  ASSERT_GT(Open({{kAlertResourceType, 311, AlrtBytes(R(100, 100, 400, 200), 311, 0x4444, 0)},
                  {kDialogItemListResourceType, 311,
                   DitlBytes({{R(10, 10, 280, 50), kStaticTextDialogItem, "Note"}})}}),
            0);
  AlertDriver::Get().Key(kReturn);
  EXPECT_EQ(Alert(311, nullptr), 1);
}

// With no default button text, StandardAlert answers paramErr and sets hit to -1. The Do callback
// never sees an alert.
TEST_F(AlertTest, StandardAlertWithoutButtonsIsRefused) {
  AlertStdAlertParamRec param;
  param.defaultText = nullptr;
  bool shown = false;
  AlertDriver::Get().Do([&] { shown = FrontAlert() != nullptr; });
  AlertDriver::Get().Key(kReturn);
  SInt16 hit = 0;
  EXPECT_EQ(StandardAlert(kAlertNoteAlert, reinterpret_cast<ConstStr255Param>("\x04Note"),
                          nullptr, &param, &hit),
            paramErr);
  EXPECT_EQ(hit, -1);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace alerts_test
