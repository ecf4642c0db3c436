// Text fields: typing within the maximum and the key filter, the value message once per
// change, the target on click and by Tab, the caret's blinking from idle time, and cut, copy,
// paste, clear and undo through the framework's text actions.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/LBroadcaster.h"
#include "framework/LEditText.h"
#include "framework/LGAEditTextImp.h"
#include "framework/LListener.h"
#include "framework/LPeriodical.h"
#include "framework/LTabGroup.h"
#include "framework/UScrap.h"
#include "tests/framework/ControlWindowFixture.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/SysBeep.h"

namespace control_test {
namespace {

class Recorder : public LListener {
 public:
  // Keeps every message heard, in order and with repeats.
  void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
  std::vector<MessageT> messages;
};

class EditTextTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    // Registers the grayscale implementations; GrayscaleImplementationAndItsFocusRing checks that
    // a field then uses LGAEditTextImp.
    UControlRegistry::RegisterGAImpClasses();
  }
  // The title becomes a Pascal string, so text is at most 255 characters. The field's commander is
  // super when given and otherwise the window, and FinishCreate runs before the field is returned.
  LEditText* Field(PaneIDT id, int top, const char* text = "", SInt16 maxChars = 255,
                   UInt8 filter = keyFilter_None, LCommander* super = nullptr) {
    Str255 t;
    t[0] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(t + 1, text, t[0]);
    auto* f = new LEditText(Info(id, 20, top, 200, 24), super ? super : window, t, 0, maxChars,
                            0, filter);
    f->FinishCreate();
    return f;
  }
  // Reads the field's text through its descriptor, as a Pascal string.
  static std::string TextOf(const LEditText* f) {
    Str255 s;
    f->GetDescriptor(s);
    return Text(s);
  }
};

struct TypingCase {
  const char* name;
  const char* initial;
  SInt16 maxChars;
  UInt8 filter;
  // keys are sent one character at a time as key codes. beeps is how many of them were refused.
  std::string keys;
  const char* expected;
  int beeps;
};

class EditTextTyping : public EditTextTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditTextTyping, TypesWhatFitsAndBeepsOnTheRest) {
  const TypingCase& c = GetParam();
  LEditText* f = Field(1, 20, c.initial, c.maxChars, c.filter);
  LCommander::SwitchTarget(f);
  // The initial text is selected: the first key replaces it; start from a caret at its end.
  f->FocusDraw();
  TESetSelect(32767, 32767, f->GetMacTEH());
  // Counts only beeps from typing, not from creating the field.
  toolbox::sound::ResetBeepCount();
  for (char k : c.keys) Key(static_cast<UInt8>(k));
  EXPECT_EQ(TextOf(f), c.expected);
  EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps);
}

// For example, with maximum 3, "abcd" keeps "abc" and beeps once for 'd'. "abc" with two
// backspaces becomes "a", and 'z' then fits, giving "az" with no beep. 0x1C is left arrow, which
// moves the caret even in a full field. A second '-' is refused under the integer filter.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTextTyping,
    ::testing::Values(
        TypingCase{"Plain", "", 255, keyFilter_None, "abc", "abc", 0},
        TypingCase{"AppendsAfterInitial", "x=", 255, keyFilter_None, "12", "x=12", 0},
        TypingCase{"StopsAtMaximum", "", 3, keyFilter_None, "abcd", "abc", 1},
        TypingCase{"FullFieldStillDeletes", "abc", 3, keyFilter_None, "\b\bz", "az", 0},
        TypingCase{"FullFieldMovesCaret", "abc", 3, keyFilter_None, "\x1C\x1C", "abc", 0},
        TypingCase{"IntegerFilterTakesDigits", "", 255, keyFilter_Integer, "1a2", "12", 1},
        TypingCase{"IntegerMinusOnlyFirst", "", 255, keyFilter_Integer, "-4-", "-4", 1},
        TypingCase{"PrintingFilterRefusesControls", "", 255, keyFilter_PrintingChar,
                   std::string("a\x07" "b"), "ab", 1},
        TypingCase{"AlphaNumericRefusesSpace", "", 255, keyFilter_AlphaNumeric, "a b", "ab", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTextTest, KeysTheFieldDoesNotTypeGoUpTheChain) {
  LEditText* f = Field(1, 20, "abc");
  LCommander::SwitchTarget(f);
  // Return, Enter and Escape leave the text unchanged, as does Command-x sent as a plain key.
  for (UInt8 c : {UInt8(0x0D), UInt8(0x03), UInt8(0x1B)}) {
    Key(c);
    EXPECT_EQ(TextOf(f), "abc") << int(c);
  }
  Key('x', cmdKey);
  EXPECT_EQ(TextOf(f), "abc");
}

TEST_F(EditTextTest, ValueMessageOncePerTypedKey) {
  LEditText* f = Field(1, 20);
  f->SetValueMessage(FourCC("EDIT"));
  Recorder r;
  f->AddListener(&r);
  LCommander::SwitchTarget(f);
  Type("ab");
  Key(0x1C);  // left arrow: no change, no message
  Key(0x08);
  // Three messages: for 'a', 'b' and the backspace.
  EXPECT_EQ(r.messages, (std::vector<MessageT>{FourCC("EDIT"), FourCC("EDIT"), FourCC("EDIT")}));
}

TEST_F(EditTextTest, NumberValue) {
  LEditText* f = Field(1, 20, "42");
  EXPECT_EQ(f->GetValue(), 42);
  f->SetValue(-17);
  EXPECT_EQ(TextOf(f), "-17");
  EXPECT_EQ(f->GetValue(), -17);
  f->SetDescriptor(PStr("zz"));
  // Text that is not a number gives 0.
  EXPECT_EQ(f->GetValue(), 0);
}

TEST_F(EditTextTest, ClickMakesTheFieldTheTargetAndStartsTheCaret) {
  LEditText* a = Field(1, 20, "one");
  LEditText* b = Field(2, 60, "two");
  LCommander::SwitchTarget(a);
  const SInt32 idlersBefore = LPeriodical::CountIdlers();
  SMouseDownEvent md{};
  Rect frame;
  b->CalcPortFrameRect(frame);
  // A point 10 pixels inside b's port frame; Point takes v then h. whereLocal is then converted
  // from port to local coordinates.
  md.wherePort = Point{SInt16(frame.top + 10), SInt16(frame.left + 10)};
  md.whereLocal = md.wherePort;
  b->PortToLocalPoint(md.whereLocal);
  md.macEvent.what = mouseDown;
  b->Click(md);
  EXPECT_TRUE(b->IsTarget());
  EXPECT_FALSE(a->IsTarget());
  // One field idles (blinks) at a time: the old one stopped, the new one started.
  EXPECT_EQ(LPeriodical::CountIdlers(), idlersBefore);
  EXPECT_TRUE((*b->GetMacTEH())->active);
  EXPECT_FALSE((*a->GetMacTEH())->active);
}

TEST_F(EditTextTest, CaretBlinksFromIdleTime) {
  LEditText* f = Field(1, 20, "abc");
  LCommander::SwitchTarget(f);
  f->FocusDraw();
  TESetSelect(1, 1, f->GetMacTEH());
  const SInt16 before = (*f->GetMacTEH())->caretState;
  // Moves the clock past one caret period, so the next idle pass toggles the caret.
  toolbox::events::AdvanceClockTicks(GetCaretTime() + 1);
  EventRecord ev{};
  LPeriodical::DevoteTimeToIdlers(ev);
  EXPECT_NE((*f->GetMacTEH())->caretState, before);
}

TEST_F(EditTextTest, CutPasteClearAndUndo) {
  LEditText* f = Field(1, 20, "hello");
  LCommander::SwitchTarget(f);
  f->SelectAll();
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name;
  f->ProcessCommandStatus(cmd_Cut, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(f->ProcessCommand(cmd_Cut));
  EXPECT_EQ(TextOf(f), "");
  // With the text gone there is no selection, so Cut is disabled.
  f->ProcessCommandStatus(cmd_Cut, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(UScrap::HasData(FourCC("TEXT")));
  EXPECT_TRUE(f->ProcessCommand(cmd_Paste));
  EXPECT_TRUE(f->ProcessCommand(cmd_Paste));
  EXPECT_EQ(TextOf(f), "hellohello");
  // One undo removes only the last paste, leaving "hello".
  EXPECT_TRUE(f->ProcessCommand(cmd_Undo));
  EXPECT_EQ(TextOf(f), "hello");
  f->SelectAll();
  EXPECT_TRUE(f->ProcessCommand(cmd_Clear));
  EXPECT_EQ(TextOf(f), "");
  EXPECT_TRUE(f->ProcessCommand(cmd_Undo));
  EXPECT_EQ(TextOf(f), "hello");
}

TEST_F(EditTextTest, TypingUndoesAsOneRun) {
  LEditText* f = Field(1, 20, "");
  LCommander::SwitchTarget(f);
  Type("abc");
  EXPECT_TRUE(f->ProcessCommand(cmd_Undo));
  EXPECT_EQ(TextOf(f), "");
  // A second undo redoes the whole typed run.
  EXPECT_TRUE(f->ProcessCommand(cmd_Undo));  // redo
  EXPECT_EQ(TextOf(f), "abc");
}

TEST_F(EditTextTest, PasteThatWouldPassTheMaximumBeepsAndPastesNothing) {
  LEditText* f = Field(1, 20, "abc", 5);
  LCommander::SwitchTarget(f);
  UScrap::SetData(FourCC("TEXT"), "xyz", 3, true);
  f->FocusDraw();
  TESetSelect(3, 3, f->GetMacTEH());
  toolbox::sound::ResetBeepCount();
  // Pasting "xyz" into "abc" would make 6 characters, over the maximum of 5, so the whole paste is
  // refused with one beep.
  f->ProcessCommand(cmd_Paste);
  EXPECT_EQ(TextOf(f), "abc");
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
}

TEST_F(EditTextTest, CopyLeavesTheTextAndFillsTheClipboard) {
  LEditText* f = Field(1, 20, "copy me");
  LCommander::SwitchTarget(f);
  f->SelectAll();
  f->ProcessCommand(cmd_Copy);
  EXPECT_EQ(TextOf(f), "copy me");
  Handle h = NewHandle(0);
  // n is the byte count of the clipboard text; it bounds the string read from the handle.
  const SInt32 n = UScrap::GetData(FourCC("TEXT"), h);
  EXPECT_EQ(std::string(*h, size_t(n)), "copy me");
  DisposeHandle(h);
}

// Tab and Shift-Tab among the fields of a tab group, skipping hidden and disabled ones.
TEST_F(EditTextTest, TabMovesTheTargetAmongUsableFields) {
  // The fields get the group as their commander, so the group handles Tab. From a, Tab skips
  // hidden b and disabled c to reach d, then wraps to a. Shift-Tab goes back to d, then to a.
  auto* group = new LTabGroup(window);
  LEditText* a = Field(1, 20, "a", 255, keyFilter_None, group);
  LEditText* hidden = Field(2, 60, "b", 255, keyFilter_None, group);
  LEditText* disabled = Field(3, 100, "c", 255, keyFilter_None, group);
  LEditText* d = Field(4, 140, "d", 255, keyFilter_None, group);
  hidden->Hide();
  disabled->Disable();
  LCommander::SwitchTarget(a);
  struct Step { EventModifiers modifiers; LEditText* expected; };
  const Step steps[] = {{0, d}, {0, a}, {shiftKey, d}, {shiftKey, a}};
  for (const Step& s : steps) {
    Key(char_Tab, s.modifiers);
    EXPECT_TRUE(s.expected->IsTarget()) << s.expected->GetPaneID();
    // A field reached by Tab has its whole text selected.
    EXPECT_TRUE(s.expected->HasSelection());
  }
}

TEST_F(EditTextTest, GrayscaleImplementationAndItsFocusRing) {
  LEditText* f = Field(1, 20, "ring");
  // The type is checked before the static_cast below relies on it.
  EXPECT_NE(dynamic_cast<LGAEditTextImp*>(f->GetControlImp()), nullptr);
  auto* imp = static_cast<LGAEditTextImp*>(f->GetControlImp());
  // The focus ring follows the target: off until the field becomes the target.
  EXPECT_FALSE(imp->PaneHasFocus());
  LCommander::SwitchTarget(f);
  EXPECT_TRUE(imp->PaneHasFocus());
}

// With the Appearance controls the field's text is also the edit-text control's, which draws
// it: a text set by the program shows there too.
class AppearanceEditTextTest : public EditTextTest {
 protected:
  void SetUp() override {
    // Calls ControlWindowTest::SetUp directly, not EditTextTest's, so only the Appearance
    // implementations are registered.
    ControlWindowTest::SetUp();
    UControlRegistry::RegisterAMImpClasses();
  }
  static std::string ControlText(const LEditText* f) {
    ControlRef control = f->GetControlImp()->GetMacControl();
    char text[256];
    Size actual = 0;
    if (!control || GetControlData(control, kControlEntireControl, kControlEditTextTextTag,
                                   sizeof text, text, &actual) != noErr)
      return "<none>";
    return std::string(text, std::size_t(std::min<Size>(actual, 255)));
  }
};

TEST_F(AppearanceEditTextTest, SetTextChangesTheTextTheControlShows) {
  LEditText* f = Field(1, 20, "7");
  ASSERT_NE(f->GetControlImp()->GetMacControl(), nullptr);
  EXPECT_EQ(ControlText(f), "7");
  // The empty string checks that clearing the text clears the control too.
  const char* cases[] = {"42", "", "-359"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    f->SetText(text, SInt32(std::strlen(text)));
    EXPECT_EQ(TextOf(f), text);
    EXPECT_EQ(ControlText(f), text);
  }
  // A value set by number shows in the control as its decimal text.
  f->SetValue(128);
  EXPECT_EQ(ControlText(f), "128");
}

}  // namespace
}  // namespace control_test
