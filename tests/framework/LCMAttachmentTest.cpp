// The contextual-menu attachment without the mouse: its layout data, the items it adds for
// commands as the target chain enables and names them, where the chosen command goes, which
// events it takes and the cursor it asks for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/LCMAttachment.h"
#include "framework/LCommander.h"
#include "framework/LDataStream.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "framework/UDebugging.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"

namespace {

// Three command numbers that give StatusCommander three kinds of behaviour for the AddCommand and
// PopulateMenu cases.
constexpr CommandT cmd_Named = 500;     // enabled, named by the chain
constexpr CommandT cmd_Disabled = 501;  // disabled, named
constexpr CommandT cmd_Nameless = 502;  // enabled, no name

// Writes a Pascal string: a length byte, then the characters, with no terminator. The text must
// fit in 255 bytes.
void SetName(Str255 name, const char* text) {
  name[0] = UInt8(std::strlen(text));
  std::memcpy(name + 1, text, name[0]);
}

// Claims every command it is given and records it in obeyed. It enables only cmd_Named and
// cmd_Nameless, and it names only cmd_Named and cmd_Disabled, so cmd_Nameless keeps whatever name
// the caller passed in.
class StatusCommander : public LCommander {
 public:
  explicit StatusCommander(LCommander* super = nullptr) : LCommander(super) {}
  std::vector<CommandT> obeyed;
  // Returns true for any command, so nothing reaches a super commander. The dispatch test can then
  // check exactly what arrived here.
  Boolean ObeyCommand(CommandT command, void* param) override {
    obeyed.push_back(command);
    return true;
  }
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean&, UInt16&,
                         Str255 name) override {
    enabled = command == cmd_Named || command == cmd_Nameless;
    if (command == cmd_Named) SetName(name, "Named");
    if (command == cmd_Disabled) SetName(name, "Disabled");
  }
};

// Both a pane and a commander, so FindCommandTarget can reach it either as the host itself or by
// its pane ID.
class CommanderPane : public LPane, public StatusCommander {
 public:
  explicit CommanderPane(const SPaneInfo& info) : LPane(info), StatusCommander(nullptr) {}
};

// Turns a menu item's Pascal text into a std::string, using the length byte at index 0.
std::string ItemText(MenuRef menu, SInt16 item) {
  Str255 t;
  GetMenuItemText(menu, item, t);
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

// An empty Pascal string, used both as a menu title and as "no text given" to AddCommand.
const unsigned char kEmpty[1] = {0};
const unsigned char kGiven[6] = {5, 'G', 'i', 'v', 'e', 'n'};

class LCMAttachmentTest : public ::testing::Test {
 protected:
  // Resets the menu manager so menus from earlier tests do not carry over. It clears recorded
  // signals and installs a handler that does nothing, so debug signals are only recorded. It makes
  // the fixture's target the target, which the cases below use when no other commander is found,
  // and it resets the contextual cursor so LastContextualCursorID starts at 0.
  void SetUp() override {
    toolbox::menus::ResetMenuManager();
    UDebugging::ClearRecordedSignals();
    mPrevious = UDebugging::SetSignalHandler([](const char*, const char*, const char*, long) {});
    LCommander::SwitchTarget(&target);
    framework::ResetContextualCursor();
  }
  // Clears the target before the fixture's target member is destroyed, and puts back the signal
  // handler SetUp replaced.
  void TearDown() override {
    LCommander::SwitchTarget(nullptr);
    UDebugging::SetSignalHandler(mPrevious);
    toolbox::menus::ResetMenuManager();
  }
  StatusCommander target;
  UDebugging::SignalHandler mPrevious = nullptr;
};

// One AddCommand case: answer is the index of the new item, or 0 when nothing is added, and
// itemText and enabled describe that new item.
struct AddCase {
  const char* what;
  CommandT command;
  const unsigned char* text;
  Boolean alwaysAdd;
  SInt16 answer;         // the new item, 0 for none
  const char* itemText;  // of the new item
  bool enabled;
};

TEST_F(LCMAttachmentTest, AddCommandAddsWhatTheTargetEnablesOrWhatIsAlwaysAdded) {
  const AddCase cases[] = {
      {"separator", cmd_Nothing, kEmpty, false, 2, "-", false},
      {"enabled, named by the chain", cmd_Named, kEmpty, false, 2, "Named", true},
      {"enabled, text given", cmd_Named, kGiven, false, 2, "Given", true},
      {"disabled, not always", cmd_Disabled, kEmpty, false, 0, nullptr, false},
      {"disabled, always", cmd_Disabled, kEmpty, true, 2, "Disabled", false},
      {"enabled without a name or text", cmd_Nameless, kEmpty, false, 0, nullptr, false},
      {"enabled without a name, text given", cmd_Nameless, kGiven, false, 2, "Given", true},
  };
  // Each case starts from a menu with one item, so a new item appended with kAtEnd is item 2, and
  // an answer of 0 leaves the count at 1.
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    MenuRef menu = NewMenu(1, kEmpty);
    AppendMenuItemText(menu, kGiven);  // one item already there
    LCMAttachment cm;
    EXPECT_EQ(cm.AddCommand(menu, c.command, c.text, LCMAttachment::kAtEnd, c.alwaysAdd),
              c.answer);
    EXPECT_EQ(CountMenuItems(menu), c.answer ? 2 : 1);
    // The separator row has no command ID or text to check, so only its item count is tested.
    if (c.answer && c.command != cmd_Nothing) {
      EXPECT_EQ(ItemText(menu, c.answer), c.itemText);
      MenuCommand command = 0;
      GetMenuItemCommandID(menu, c.answer, &command);
      EXPECT_EQ(CommandT(command), c.command);
      EXPECT_EQ(IsMenuItemEnabled(menu, MenuItemIndex(c.answer)), c.enabled);
    }
    DisposeMenu(menu);
  }
}

TEST_F(LCMAttachmentTest, AddCommandInsertsAfterTheItemGiven) {
  MenuRef menu = NewMenu(1, kEmpty);
  AppendMenuItemText(menu, kGiven);
  AppendMenuItemText(menu, kGiven);
  LCMAttachment cm;
  // Inserting after item 1 puts the new item at 2 and pushes the old second item to 3; the return
  // value is the new index.
  EXPECT_EQ(cm.AddCommand(menu, cmd_Named, kEmpty, 1, false), 2);
  EXPECT_EQ(ItemText(menu, 2), "Named");
  EXPECT_EQ(ItemText(menu, 3), "Given");
  DisposeMenu(menu);
}

// message -2, execute host 0, host owns 1, menu ID 0, cursor 451, help type 2, help "Hi",
// commands [500, 0, 501], target pane 77.
const unsigned char kLayout[] = {0xFF, 0xFF, 0xFF, 0xFE, 0, 1, 0, 0, 0x01, 0xC3, 0, 0, 0, 2,
                                 2, 'H', 'i', 0, 3, 0, 0, 0x01, 0xF4, 0, 0, 0, 0,
                                 0, 0, 0x01, 0xF5, 0, 0, 0, 77};

TEST_F(LCMAttachmentTest, LayoutDataAndMenuIDZeroMeaningTheDefault) {
  LDataStream stream(kLayout, SInt32(sizeof kLayout));
  LCMAttachment cm(&stream);
  EXPECT_EQ(cm.GetMessage(), msg_AnyMessage);
  EXPECT_FALSE(cm.GetExecuteHost());
  EXPECT_TRUE(cm.GetHostOwns());
  EXPECT_EQ(cm.GetMenuID(), 12346);
  EXPECT_EQ(cm.GetCursorID(), 451);
  EXPECT_EQ(cm.GetHelpType(), 2u);
  EXPECT_EQ(cm.GetCommands(), (std::vector<CommandT>{500, 0, 501}));
  EXPECT_EQ(cm.GetTargetPaneID(), 77);
  // The layout's commands in order: the disabled one is left out.
  MenuRef menu = NewMenu(cm.GetMenuID(), kEmpty);
  // Walks the layout's commands 500, 0, 501. Command 500 is enabled and named, so it gives
  // "Named"; 0 gives a separator; 501 is disabled and not always added, so it is left out. That
  // leaves 2 items.
  cm.PopulateMenu(menu);
  ASSERT_EQ(CountMenuItems(menu), 2);
  EXPECT_EQ(ItemText(menu, 1), "Named");
  EXPECT_EQ(ItemText(menu, 2), "-");
  DisposeMenu(menu);
}

TEST_F(LCMAttachmentTest, TheChoiceGoesToTheCommanderTheAttachmentNames) {
  LView root;
  SPaneInfo info;
  info.width = info.height = 10;
  info.superView = &root;
  info.paneID = 77;
  auto* commanderPane = new CommanderPane(info);
  info.paneID = 78;
  auto* host = new LPane(info);
  StatusCommander explicitTarget;

  // given is the commander passed to the constructor, paneID selects a pane in the host's view
  // tree or the host itself, and expected is what FindCommandTarget should return.
  struct Case {
    const char* what;
    LCommander* given;
    PaneIDT paneID;
    LAttachable* hostObject;
    LCommander* expected;
  } cases[] = {
      {"the commander given", &explicitTarget, LCMAttachment::kTargetIsHost, host, &explicitTarget},
      {"the host that is a commander", nullptr, LCMAttachment::kTargetIsHost, commanderPane, commanderPane},
      {"the pane of the host's window", nullptr, 77, host, commanderPane},
      {"no such pane: the target", nullptr, 99, host, &target},
      {"a host that is no commander: the target", nullptr, LCMAttachment::kTargetIsHost, host, &target},
  };
  // Each case attaches a fresh attachment with the owner flag true, then removes and deletes it
  // within the iteration, so every host starts the next case with no attachments.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* cm = new LCMAttachment(c.given, c.paneID);
    c.hostObject->AddAttachment(cm, nullptr, true);
    EXPECT_EQ(cm->FindCommandTarget(), c.expected);
    c.hostObject->RemoveAttachment(cm);
    delete cm;
  }
  // A chosen item reaches the commander; a cancelled menu or a help choice sends nothing.
  LCMAttachment cm(&explicitTarget, LCMAttachment::kTargetIsHost);
  // Only a selected item with a real command reaches ObeyCommand. A cancelled menu, a help choice,
  // and a selected cmd_Nothing all send nothing, so obeyed holds just cmd_Named.
  cm.DispatchCommand(kCMMenuItemSelected, cmd_Named);
  cm.DispatchCommand(kCMNothingSelected, cmd_Named);
  cm.DispatchCommand(kCMShowHelpSelected, cmd_Named);
  cm.DispatchCommand(kCMMenuItemSelected, cmd_Nothing);
  EXPECT_EQ(explicitTarget.obeyed, (std::vector<CommandT>{cmd_Named}));
}

TEST_F(LCMAttachmentTest, ClicksWithoutControlGoToTheHostAndControlShowsTheCursor) {
  LCMAttachment cm;
  EventRecord plain{};
  plain.what = mouseDown;
  // A true result means the host goes on to handle the event itself.
  EXPECT_TRUE(cm.Execute(msg_Event, &plain));  // not a contextual click: the host handles it
  EventRecord key{};
  key.what = keyDown;
  key.modifiers = controlKey;
  // A key press with control held is not a contextual click, so the host still gets it.
  EXPECT_TRUE(cm.Execute(msg_Event, &key));
  EventRecord over{};
  over.what = nullEvent;
  // Without control no cursor is requested, so the ID stays at the 0 that SetUp reset it to.
  EXPECT_TRUE(cm.Execute(msg_AdjustCursor, &over));
  EXPECT_EQ(framework::LastContextualCursorID(), 0);
  over.modifiers = controlKey;
  // With control held, the attachment asks for its theme cursor.
  cm.Execute(msg_AdjustCursor, &over);
  EXPECT_EQ(framework::LastContextualCursorID(), LCMAttachment::kThemeCursorID);
  // None of these calls raised a debug signal.
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
}

}  // namespace
