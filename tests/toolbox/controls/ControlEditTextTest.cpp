// Keys to the focused edit-text control through TextEdit, password fields, locking, and the
// text record the control hands out.
#include <cstring>

#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/textedit/TextEdit.h"

namespace controls_test {
namespace {

// Tests the edit text control through its key handling and data tags: TextOf reads the control's
// text through the text tag, and Type feeds it one character code per key. Each case creates a
// field, focuses it (which selects all of its text) and then types. Password fields hold bullets
// in their text record, and the real characters are read back only through the password tag.
// Locking and deactivating are checked to leave the text unchanged, and text set through the tag
// is checked to reach the record with the caret after it.
std::string TextOf(ControlRef c) {
  char buf[256] = {0};
  Size n = 0;
  GetControlData(c, 0, kControlEditTextTextTag, sizeof buf, buf, &n);
  return std::string(buf, std::size_t(n));
}

void Type(ControlRef c, const std::string& keys) {
  // The cast through UInt8 keeps bytes above 0x7F from sign-extending into negative character
  // codes; the key code is always 0.
  for (char ch : keys) HandleControlKey(c, 0, SInt16(UInt8(ch)), 0);
}

struct KeyCase {
  const char* name;
  bool password;
  const char* start;
  const char* keys;
  const char* want;
};

class ControlEditKeyTest : public ControlTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ControlEditKeyTest, KeysEditTheFocusedField) {
  const KeyCase& k = GetParam();
  Rect r = R(20, 20, 220, 42);
  ControlRef c = nullptr;
  ASSERT_EQ(CreateEditTextControl(window, &r, P(k.start).data(), k.password, false, nullptr, &c), noErr);
  ASSERT_EQ(SetKeyboardFocus(window, c, kControlEditTextPart), noErr);  // selects all
  Type(c, k.keys);
  EXPECT_EQ(TextOf(c), k.want) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlEditKeyTest,
    ::testing::Values(KeyCase{"typing replaces the selection", false, "old", "new", "new"},
                      KeyCase{"backspace", false, "", "abc\b", "ab"},
                      KeyCase{"arrow then insert", false, "", "ac\x1C" "b", "abc"},
                      KeyCase{"password typing", true, "", "s3cret", "s3cret"},
                      KeyCase{"password backspace", true, "", "abc\b\b", "a"},
                      KeyCase{"password replaces the selection", true, "old", "x", "x"}));

TEST_F(ControlTest, PasswordFieldShowsBulletsInItsRecord) {
  Rect r = R(20, 20, 220, 42);
  ControlRef c = nullptr;
  CreateEditTextControl(window, &r, P("").data(), true, false, nullptr, &c);
  SetKeyboardFocus(window, c, kControlEditTextPart);
  Type(c, "abc");
  TEHandle te = nullptr;
  ASSERT_EQ(GetControlData(c, 0, kControlEditTextTEHandleTag, sizeof te, &te, nullptr), noErr);
  ASSERT_NE(te, nullptr);
  ASSERT_EQ(TEGetTextLength(te), 3);
  CharsHandle h = TEGetText(te);
  // Each of the three typed characters is stored in the record as byte 0xA5.
  EXPECT_EQ(std::string(*h, 3), std::string(3, char(0xA5)));
  char buf[8] = {0};
  Size n = 0;
  // The real characters come back only through the password tag.
  ASSERT_EQ(GetControlData(c, 0, kControlEditTextPasswordTag, sizeof buf, buf, &n), noErr);
  EXPECT_EQ(std::string(buf, std::size_t(n)), "abc");
}

TEST_F(ControlTest, LockedOrInactiveFieldsIgnoreTyping) {
  Rect r = R(20, 20, 220, 42);
  ControlRef c = nullptr;
  CreateEditTextControl(window, &r, P("keep").data(), false, false, nullptr, &c);
  SetKeyboardFocus(window, c, kControlEditTextPart);
  Boolean locked = true;
  ASSERT_EQ(SetControlData(c, 0, kControlEditTextLockedTag, sizeof locked, &locked), noErr);
  // While locked, the key is swallowed and the text stays as created.
  Type(c, "x");
  EXPECT_EQ(TextOf(c), "keep");
  locked = false;
  SetControlData(c, 0, kControlEditTextLockedTag, sizeof locked, &locked);
  DeactivateControl(c);
  // Once unlocked, an inactive field still refuses the key and reports no part handled.
  EXPECT_EQ(HandleControlKey(c, 0, 'x', 0), kControlNoPart);
  EXPECT_EQ(TextOf(c), "keep");
}

TEST_F(ControlTest, TextSetThroughTheTagReachesTheRecord) {
  Rect r = R(20, 20, 220, 42);
  ControlRef c = nullptr;
  CreateEditTextControl(window, &r, P("").data(), false, false, nullptr, &c);
  const char text[] = "x = 2";
  ASSERT_EQ(SetControlData(c, 0, kControlEditTextTextTag, Size(std::strlen(text)), text), noErr);
  TEHandle te = nullptr;
  GetControlData(c, 0, kControlEditTextTEHandleTag, sizeof te, &te, nullptr);
  ASSERT_NE(te, nullptr);
  EXPECT_EQ(TEGetTextLength(te), 5);
  ControlEditTextSelectionRec sel;
  GetControlData(c, 0, kControlEditTextSelectionTag, sizeof sel, &sel, nullptr);
  // Setting text through the tag leaves an empty selection at its end, so for the 5-character text
  // both ends are 5.
  EXPECT_EQ(sel.selStart, 5);  // the caret after the new text
  EXPECT_EQ(sel.selEnd, 5);
}

}  // namespace
}  // namespace controls_test
