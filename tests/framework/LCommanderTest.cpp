// The chain of command: target switching, keys passing up, commands and their status,
// attachments on the way, synthetic commands and undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LAction.h"
#include "framework/LAttachment.h"
#include "framework/LCommander.h"
#include "framework/LUndoer.h"

namespace {

// The names of the handlers that acted, in order, such as "field key" or "a dont", checked against
// expected lists.
std::vector<std::string> gLog;

// A commander that handles one key and one command of its own and logs when it does. Anything else
// goes to the LCommander base, which the tests show passes it up to the super commander.
class Cmdr : public LCommander {
 public:
  Cmdr(const char* name, LCommander* super, char key = 0, CommandT command = 0)
      : LCommander(super), name(name), key(key), command(command) {}
  // Only the character code bits of the message are compared with the key.
  Boolean HandleKeyPress(const EventRecord& ev) override {
    if (key && static_cast<char>(ev.message & charCodeMask) == key) {
      gLog.push_back(name + " key");
      return true;
    }
    return LCommander::HandleKeyPress(ev);
  }
  Boolean ObeyCommand(CommandT c, void* p) override {
    if (command && c == command) {
      gLog.push_back(name + " obeys");
      return true;
    }
    return LCommander::ObeyCommand(c, p);
  }
  void FindCommandStatus(CommandT c, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 n) override {
    if (command && c == command) {
      enabled = true;
      return;
    }
    LCommander::FindCommandStatus(c, enabled, usesMark, mark, n);
  }
  // When set, AllowDontBeTarget refuses, and SwitchTarget away from this commander fails.
  Boolean refuseToLeave = false;
  std::string name;
  char key;
  CommandT command;

 protected:
  Boolean AllowDontBeTarget(LCommander*) override { return !refuseToLeave; }
  void BeTarget() override { gLog.push_back(name + " be"); }
  void DontBeTarget() override { gLog.push_back(name + " dont"); }
};

EventRecord Key(char c) {
  EventRecord ev;
  ev.what = keyDown;
  ev.message = static_cast<unsigned char>(c);
  return ev;
}

class LCommanderTest : public ::testing::Test {
 protected:
  // The target is static, so it is cleared before and after each test. The stack commanders die at
  // the end of a test and must not stay the target.
  void SetUp() override {
    gLog.clear();
    LCommander::ForceTargetSwitch(nullptr);
  }
  void TearDown() override { LCommander::ForceTargetSwitch(nullptr); }
};

TEST_F(LCommanderTest, KeysPassUpTheTargetChain) {
  Cmdr app("app", nullptr, 'a');
  auto* window = new Cmdr("window", &app, 'w');
  auto* field = new Cmdr("field", window, 'f');
  LCommander::SwitchTarget(field);
  struct Case {
    char key;
    bool handled;
    const char* by;
  } cases[] = {{'f', true, "field key"}, {'w', true, "window key"}, {'a', true, "app key"},
               {'z', false, nullptr}};
  // Each key goes to the current target, which is the field. It is handled by the first commander
  // up the chain that knows it; 'z' is known to none, so the result is false and nothing is
  // logged.
  for (const auto& c : cases) {
    gLog.clear();
    EXPECT_EQ(LCommander::GetTarget()->ProcessKeyPress(Key(c.key)), c.handled) << c.key;
    if (c.by) {
      EXPECT_EQ(gLog, (std::vector<std::string>{c.by}));
    } else {
      EXPECT_TRUE(gLog.empty());
    }
  }
}

TEST_F(LCommanderTest, SwitchingPutsTheChainOnDuty) {
  Cmdr app("app", nullptr);
  auto* window = new Cmdr("window", &app);
  auto* a = new Cmdr("a", window);
  auto* b = new Cmdr("b", window);
  // The flag is cleared first, so the true read after the switch shows that the switch set it.
  LCommander::SetUpdateCommandStatus(false);
  EXPECT_TRUE(LCommander::SwitchTarget(a));
  EXPECT_TRUE(LCommander::GetUpdateCommandStatus());  // the menus must follow
  EXPECT_TRUE(a->IsTarget());
  EXPECT_TRUE(window->IsOnDuty() && app.IsOnDuty() && a->IsOnDuty());
  EXPECT_FALSE(b->IsOnDuty());
  gLog.clear();
  EXPECT_TRUE(LCommander::SwitchTarget(b));
  // Between siblings under one window, only the old target leaves duty and only the new one
  // becomes target; window and app stay on duty and are not told.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a dont", "b be"}));
  EXPECT_FALSE(a->IsOnDuty());
  EXPECT_TRUE(window->IsOnDuty());
  // The window remembers b as its latent sub, which RestoreTarget follows later.
  EXPECT_EQ(window->GetLatentSub(), b);
  // A target that refuses to let go keeps the target.
  b->refuseToLeave = true;
  EXPECT_FALSE(LCommander::SwitchTarget(a));
  EXPECT_TRUE(b->IsTarget());
  // Forcing skips AllowDontBeTarget, so b's refusal does not stop it.
  LCommander::ForceTargetSwitch(&app);  // forcing does not ask
  EXPECT_TRUE(app.IsTarget());
  // From app, the latent chain leads app to window to b, so b becomes the target again.
  app.RestoreTarget();  // back down the latent chain
  EXPECT_TRUE(b->IsTarget());
  b->refuseToLeave = false;
}

TEST_F(LCommanderTest, DeletingTheTargetHandsItToTheSuperCommander) {
  Cmdr app("app", nullptr);
  auto* window = new Cmdr("window", &app);
  auto* field = new Cmdr("field", window);
  LCommander::SwitchTarget(field);
  // The field is the target when the window goes; the target falls to app, and app keeps no sub or
  // latent link to the dead window.
  delete window;  // takes the field with it
  EXPECT_EQ(LCommander::GetTarget(), &app);
  EXPECT_TRUE(app.GetSubCommanders().empty());
  EXPECT_EQ(app.GetLatentSub(), nullptr);
}

TEST_F(LCommanderTest, CommandsAndTheirStatusPassUp) {
  Cmdr app("app", nullptr, 0, cmd_Quit);
  auto* field = new Cmdr("field", &app, 0, cmd_Copy);
  struct Case {
    CommandT command;
    bool obeyed;
    bool enabled;
  } cases[] = {{cmd_Copy, true, true}, {cmd_Quit, true, true}, {cmd_Paste, false, false}};
  // cmd_Paste has no handler in the chain, so ProcessCommand returns false and the status comes
  // back disabled, even though enabled started true.
  for (const auto& c : cases) {
    EXPECT_EQ(field->ProcessCommand(c.command), c.obeyed) << c.command;
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    field->ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
    EXPECT_EQ(enabled != 0, c.enabled) << c.command;
  }
}

// Execute-host is off, so a message it takes never reaches the host's own handler.
class Swallow : public LAttachment {
 public:
  explicit Swallow(MessageT m) : LAttachment(m, false) {}
  int seen = 0;

 protected:
  void ExecuteSelf(MessageT, void*) override { ++seen; }
};

// Both attachments run and turn off execute-host, so app's own key and command handlers never log;
// yet both calls still report the input as handled.
TEST_F(LCommanderTest, AttachmentsSeeCommandsAndKeysFirst) {
  Cmdr app("app", nullptr, 'k', cmd_Copy);
  auto* onCommand = new Swallow(cmd_Copy);
  auto* onKey = new Swallow(msg_KeyPress);
  app.AddAttachment(onCommand);
  app.AddAttachment(onKey);
  EXPECT_TRUE(app.ProcessCommand(cmd_Copy));
  EXPECT_TRUE(app.ProcessKeyPress(Key('k')));
  EXPECT_EQ(onCommand->seen, 1);
  EXPECT_EQ(onKey->seen, 1);
  EXPECT_TRUE(gLog.empty());  // the host did nothing itself
}

TEST_F(LCommanderTest, SyntheticCommandsCarryMenuAndItem) {
  struct Case {
    ResIDT menu;
    SInt16 item;
  } cases[] = {{20001, 3}, {1, 1}, {64, 200}, {32767, 1}};
  // Each menu and item pair is packed into a command and unpacked again, including the largest
  // menu ID and an item of 200.
  for (const auto& c : cases) {
    ResIDT menu = 0;
    SInt16 item = 0;
    const CommandT command = LCommander::SyntheticCommandFor(c.menu, c.item);
    ASSERT_TRUE(LCommander::IsSyntheticCommand(command, menu, item)) << c.menu;
    EXPECT_EQ(menu, c.menu);
    EXPECT_EQ(item, c.item);
  }
  ResIDT menu;
  SInt16 item;
  // Ordinary commands, message constants and 0 are not taken as synthetic; only the return value
  // is checked.
  for (CommandT notSynthetic : {cmd_Copy, msg_AnyMessage, msg_BroadcasterDied, 0}) {
    EXPECT_FALSE(LCommander::IsSyntheticCommand(notSynthetic, menu, item)) << notSynthetic;
  }
}

// Counts Counter objects that are alive, which shows whether the undoer kept an action or deleted
// it.
int gLiveActions = 0;
// An action whose redo adds one to *value and whose undo takes one away, so value tells how many
// times it is done. postable decides whether an undoer may keep it.
class Counter : public LAction {
 public:
  Counter(int* value, Boolean postable = true) : LAction(0, 0, false), value(value), postable(postable) {
    ++gLiveActions;
  }
  ~Counter() override { --gLiveActions; }
  Boolean IsPostable() const override { return postable; }
  int* value;
  Boolean postable;

 protected:
  void RedoSelf() override { ++*value; }
  void UndoSelf() override { --*value; }
};

TEST_F(LCommanderTest, PostedActionIsDoneAndUndoable) {
  gLiveActions = 0;
  Cmdr app("app", nullptr);
  auto* undoer = new LUndoer;
  app.AddAttachment(undoer);
  auto* doc = new Cmdr("doc", &app);
  int value = 0;
  // The doc has no undoer of its own; the post reaches the undoer attached to app, and posting
  // does the action at once, so value is 1.
  doc->PostAction(new Counter(&value));
  EXPECT_EQ(value, 1);
  // Asks the doc for the status of cmd_Undo and copies the Pascal menu text into name; it returns
  // whether Undo is enabled.
  auto status = [&](std::string& name) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 n = {0};
    doc->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, n);
    name.assign(reinterpret_cast<char*>(n + 1), n[0]);
    return enabled != 0;
  };
  std::string name;
  EXPECT_TRUE(status(name));
  EXPECT_EQ(name, "Undo");
  EXPECT_TRUE(doc->ProcessCommand(cmd_Undo));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(status(name));
  EXPECT_EQ(name, "Redo");
  doc->ProcessCommand(cmd_Undo);  // Undo again means Redo
  EXPECT_EQ(value, 1);
  // A new action replaces the kept one; an unpostable one is done and not kept.
  doc->PostAction(new Counter(&value));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(gLiveActions, 1);
  // An unpostable action is done (value 3) and deleted at once; the kept action stays, so the
  // count is still 1.
  doc->PostAction(new Counter(&value, false));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(gLiveActions, 1);
  // Undo reverses the kept postable action, taking value from 3 to 2; the unpostable one is not
  // undone.
  doc->ProcessCommand(cmd_Undo);
  EXPECT_EQ(value, 2);  // the kept one was undone
}

TEST_F(LCommanderTest, ActionWithoutUndoerIsDoneAndDeleted) {
  gLiveActions = 0;
  Cmdr app("app", nullptr);
  int value = 0;
  // With no undoer in the chain, the action is done and deleted, and Undo stays disabled.
  app.PostAction(new Counter(&value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(gLiveActions, 0);
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 n = {0};
  app.ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, n);
  EXPECT_FALSE(enabled);
}

}  // namespace
