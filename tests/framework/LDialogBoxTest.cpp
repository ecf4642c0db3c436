// Dialogs: Return and Enter push the default button, Escape and Command-period the cancel
// button, only when that button can be pushed; the dialog broadcasts what its controls say.
// Radio groups keep one radio button on.
#include <cstring>
#include <vector>

#include "framework/LDialogBox.h"
#include "framework/LListener.h"
#include "framework/LRadioGroupView.h"
#include "tests/framework/ControlWindowFixture.h"

namespace control_test {
namespace {

// Keeps every message heard, in order and with repeats, so a test can compare the whole sequence;
// an empty vector means nothing was broadcast.
class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
  std::vector<MessageT> messages;
};

// A push button as the dialog sees one: a click released inside tells its message.
class PushPane : public LControlPane {
 public:
  using LControlPane::LControlPane;
  // The part number is ignored. Each hot-spot result broadcasts the pane's value message once, and
  // that single broadcast is what the key and click tests count.
  void HotSpotResult(SInt16) override { BroadcastValueMessage(); }
};

class DialogTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    UControlRegistry::RegisterGAImpClasses();
    SWindowInfo info;
    info.WINDid = 128;
    info.layer = 0;
    info.attributes = windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable;
    // The dialog gets msg_OK and msg_Cancel as its default and cancel button IDs. The two buttons
    // made next use those same numbers as their pane IDs, which is how the dialog finds them.
    dialog = new LDialogBox(info, app.get(), msg_OK, msg_Cancel);
    ok = Button(msg_OK, 300, "OK");
    cancel = Button(msg_Cancel, 200, "Cancel");
    // FinishCreate runs after both buttons exist. ControlsAddedBeforeFinishingAreHeard relies on
    // this order to show the dialog picks up controls made before it finished.
    dialog->FinishCreate();
    dialog->AddListener(&heard);
    // Key events reach the dialog only once it is shown, selected and the current target, so these
    // three steps come before any test presses a key.
    dialog->Show();
    dialog->Select();
    LCommander::SwitchTarget(dialog);
  }
  // Builds a Pascal string with the length in the first byte, so a title must be at most 255
  // characters. For example, "OK" becomes {2, 'O', 'K'}.
  LControlPane* Button(PaneIDT id, int left, const char* title) {
    Str255 t;
    t[0] = static_cast<unsigned char>(std::strlen(title));
    std::memcpy(t + 1, title, t[0]);
    SPaneInfo info;
    info.paneID = id;
    // OK sits at left 300 and Cancel at 200, both at top 100 and 80 by 20, so the two buttons do
    // not overlap.
    info.left = left;
    info.top = 100;
    info.width = 80;
    info.height = 20;
    info.superView = dialog;
    // id is passed both as the pane ID and again among the constructor arguments; the tests expect
    // a pushed button to broadcast that same number.
    return new PushPane(info, FourCC("ipus"), kControlPushButtonProc, t, 0, id, 0, 0, 0);
  }

  LDialogBox* dialog = nullptr;
  LControlPane* ok = nullptr;
  LControlPane* cancel = nullptr;
  Recorder heard;
};

// key is the character code sent, modifiers the modifier keys held down, and expected the dialog's
// broadcasts in order; an empty list means the key pushes nothing.
struct KeyCase {
  const char* name;
  UInt8 key;
  EventModifiers modifiers;
  std::vector<MessageT> expected;
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, PushTheirButtonOnce) {
  const KeyCase& c = GetParam();
  Key(c.key, c.modifiers);
  // A one-element expectation also proves the button was pushed exactly once, not twice.
  EXPECT_EQ(heard.messages, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeys,
    ::testing::Values(KeyCase{"Return", 0x0D, 0, {msg_OK}},
                      KeyCase{"Enter", 0x03, 0, {msg_OK}},
                      KeyCase{"Escape", 0x1B, 0, {msg_Cancel}},
                      KeyCase{"CommandPeriod", '.', cmdKey, {msg_Cancel}},
                      KeyCase{"PlainPeriod", '.', 0, {}},
                      KeyCase{"OtherKey", 'a', 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Return is refused because the default button is disabled, and Escape because the cancel button
// is hidden, so neither key broadcasts anything.
TEST_F(DialogTest, DisabledOrHiddenButtonsAreNotPushed) {
  ok->Disable();
  cancel->Hide();
  Key(0x0D);
  Key(0x1B);
  EXPECT_TRUE(heard.messages.empty());
}

TEST_F(DialogTest, SetDefaultButtonMovesReturn) {
  // After this call Return pushes Cancel, and the dialog reports msg_Cancel as its default button
  // ID.
  dialog->SetDefaultButton(msg_Cancel);
  Key(0x0D);
  EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_Cancel});
  EXPECT_EQ(dialog->GetDefaultButtonID(), msg_Cancel);
}

TEST_F(DialogTest, ControlsAddedBeforeFinishingAreHeard) {
  // The dialog relays the OK button's message even though the button was added before
  // FinishCreate.
  ok->SimulateHotSpotClick(1);
  EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_OK});
}

class RadioTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    UControlRegistry::RegisterGAImpClasses();
    SPaneInfo info = Info(10, 20, 20, 200, 120);
    SViewInfo viewInfo;
    // The last argument, 2, names the radio that starts on.
    group = new LRadioGroupView(info, viewInfo, 2);
    // Radios 1 to 3 are stacked 30 pixels apart, at tops 10, 40 and 70. Each has its own message,
    // FourCC("RAD0") plus its pane ID, and heard listens to the radios, not to the group.
    for (int i = 1; i <= 3; ++i) {
      SPaneInfo r;
      r.paneID = i;
      r.left = 10;
      r.top = 10 + 30 * (i - 1);
      r.width = 120;
      r.height = 18;
      r.superView = group;
      radios.push_back(new LControlPane(r, FourCC("irad"), kControlRadioButtonProc,
                                        PStr("Radio"), 0, FourCC("RAD0") + i, 0, 0, 1));
      radios.back()->AddListener(&heard);
    }
    // Runs after the radios are added; InitialRadioIsOn shows radio 2 is on once this returns.
    group->FinishCreate();
  }
  // Values come in pane-ID order because the radios were pushed in order 1 to 3.
  std::vector<SInt32> Values() const {
    std::vector<SInt32> v;
    for (auto* r : radios) v.push_back(r->GetValue());
    return v;
  }
  LRadioGroupView* group = nullptr;
  std::vector<LControlPane*> radios;
  Recorder heard;
};

TEST_F(RadioTest, InitialRadioIsOn) {
  EXPECT_EQ(group->GetCurrentRadioID(), 2);
  EXPECT_EQ(Values(), (std::vector<SInt32>{0, 1, 0}));
}

struct RadioCase {
  const char* name;
  int turnOn;  // pane ID turned on by its value (as a click does)
  std::vector<SInt32> values;
  PaneIDT current;
};

class RadioExclusive : public RadioTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioExclusive, TurningOneOnTurnsTheOthersOff) {
  const RadioCase& c = GetParam();
  // Drops anything broadcast during SetUp, so only the change below is counted.
  heard.messages.clear();
  // Pane ID n is at index n-1.
  radios[size_t(c.turnOn - 1)]->SetValue(1);
  EXPECT_EQ(Values(), c.values);
  EXPECT_EQ(group->GetCurrentRadioID(), c.current);
  // One message per radio button whose value changed.
  size_t changed = c.turnOn == 2 ? 0 : 2;
  // Turning on radio 1 changes radio 1 from 0 to 1 and radio 2 from 1 to 0, which gives two
  // messages. Turning on radio 2 again changes nothing, which gives zero.
  EXPECT_EQ(heard.messages.size(), changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadioExclusive,
    ::testing::Values(RadioCase{"First", 1, {1, 0, 0}, 1}, RadioCase{"Third", 3, {0, 0, 1}, 3},
                      RadioCase{"AlreadyOn", 2, {0, 1, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioTest, SetCurrentRadioIDAndNone) {
  group->SetCurrentRadioID(3);
  EXPECT_EQ(Values(), (std::vector<SInt32>{0, 0, 1}));
  // No radio has ID 0, so every radio turns off and the group reports 0 as current.
  group->SetCurrentRadioID(0);
  EXPECT_EQ(Values(), (std::vector<SInt32>{0, 0, 0}));
  EXPECT_EQ(group->GetCurrentRadioID(), 0);
}

TEST_F(RadioTest, DeletedRadioIsForgotten) {
  // Deletes the radio that is on, pane 2. Erasing it from radios keeps Values from touching the
  // freed pane.
  delete radios[1];
  radios.erase(radios.begin() + 1);
  EXPECT_EQ(group->GetCurrentRadioID(), 0);
  radios[0]->SetValue(1);
  EXPECT_EQ(group->GetCurrentRadioID(), 1);
}

}  // namespace
}  // namespace control_test
