// The Scripts menu built from a Scripts folder beside the program's bundle: which items it
// lists and in which sub-menus, what choosing them runs, and how it follows the folder.
#include <functional>

#include "application/CSubDirectoryMenu.h"
#include "application/LScriptMenuAttachment.h"
#include "framework/LCommander.h"
#include "tests/application/ScriptsTestSupport.h"

namespace {

using scripts_test::Listing;
using scripts_test::ScriptsFolderTest;
using scripts_test::WriteFile;
using scripts_test::WriteScript;
namespace fs = std::filesystem;

// The two fixed items as Listing joins them; every expected listing in this file starts with this
// text.
constexpr const char* kHead = "Ouvrir le dossier Scripts, -";

// One folder layout to build under the Scripts path, with the listing it should produce; name also
// becomes the test's suffix through the name generator passed to INSTANTIATE_TEST_SUITE_P.
struct LayoutCase {
  const char* name;
  std::function<void(const fs::path& scripts)> make;
  std::string expected;  // the Scripts menu after its two fixed items
};

class ScriptsMenuLayoutTest : public ScriptsFolderTest,
                              public testing::WithParamInterface<LayoutCase> {};

TEST_P(ScriptsMenuLayoutTest, ListsTheFolder) {
  // The folder must be filled before the attachment is built, since the menu is read from the
  // folder when it is made.
  GetParam().make(Scripts());
  LScriptMenuAttachment menu;
  ASSERT_EQ(menu.GetStatus(), noErr);
  // An empty expectation adds no trailing separator: the Empty case expects kHead alone.
  const std::string expected =
      GetParam().expected.empty() ? kHead : std::string(kHead) + ", " + GetParam().expected;
  EXPECT_EQ(Listing(menu.GetMenuHandle()), expected);
}

// Builds the listing expected for AtMostTwentyOneSubMenus, for example "F01>[s1], F02>[s2]" up to
// F21, then the plain script of F22.
std::string TwentyTwoFolders() {
  std::string s;
  for (int i = 1; i <= 21; ++i) {
    char name[8];
    // The two-digit padding makes the folder names F01 to F22; with the NUL, four bytes of the
    // eight-byte buffer are used.
    std::snprintf(name, sizeof name, "F%02d", i);
    s += std::string(s.empty() ? "" : ", ") + name + ">[s" + std::to_string(i) + "]";
  }
  // The 22nd folder gets no sub-menu: its script is listed in the Scripts menu itself.
  return s + ", s22";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ScriptsMenuLayoutTest,
    testing::Values(
        LayoutCase{"Empty", [](const fs::path& s) { fs::create_directories(s); }, ""},
        LayoutCase{"SuffixHiddenOnlyInLowerCase",
                   [](const fs::path& s) {
                     // The lower-case suffix is dropped (Backup), a file with no suffix stays as
                     // it is (Plain), and upper-case LOUD.SCPT keeps its suffix.
                     WriteScript(s / "Backup.scpt", "return 1");
                     WriteScript(s / "Plain", "return 1");
                     WriteScript(s / "LOUD.SCPT", "return 1");
                   },
                   "Backup, LOUD.SCPT, Plain"},
        LayoutCase{"OnlyCompiledScripts",
                   [](const fs::path& s) {
                     // notes.txt holds script text that was never encoded, and picture.scpt has
                     // the suffix but not a script's bytes; neither is listed, so the name alone
                     // does not admit a file.
                     WriteFile(s / "notes.txt", "return 1");
                     WriteFile(s / "picture.scpt", "\x89PNG\r\n\x1a\n");
                     WriteScript(s / "Real.scpt", "return 1");
                   },
                   "Real"},
        LayoutCase{"HyphenNamesSkipped",
                   [](const fs::path& s) {
                     // Neither the hyphen script nor the hyphen folder is listed, yet Inside from
                     // that folder still is.
                     WriteScript(s / "-Hidden.scpt", "return 1");
                     WriteScript(s / "-Private" / "Inside.scpt", "return 1");
                     WriteScript(s / "Shown.scpt", "return 1");
                   },
                   // A hyphen folder is not listed; its scripts go into the Scripts menu.
                   "Inside, Shown"},
        LayoutCase{"ThreeLevels",
                   [](const fs::path& s) {
                     // Four.scpt sits one level below C; the expected listing shows C as a
                     // sub-menu with no items, so four.scpt never appears.
                     WriteScript(s / "A" / "one.scpt", "return 1");
                     WriteScript(s / "A" / "B" / "two.scpt", "return 1");
                     WriteScript(s / "A" / "B" / "C" / "four.scpt", "return 1");
                   },
                   // C lies at the third level: a sub-menu without items.
                   "A>[B>[C>[], two], one]"},
        LayoutCase{"NamesWithMenuCharacters",
                   [](const fs::path& s) {
                     // Semicolons, parentheses, angle brackets and the exclamation mark stay as
                     // plain text in the item, and only the suffix is removed.
                     WriteScript(s / "Open; Close (x) <y>!.scpt", "return 1");
                     // The two UTF-8 bytes of the name's last character show as one byte in the
                     // item text.
                     WriteScript(s / "caf\xC3\xA9.scpt", "return 1");
                   },
                   "Open; Close (x) <y>!, caf\x8E"},
        LayoutCase{"AtMostTwentyOneSubMenus",
                   [](const fs::path& s) {
                     // Twenty-two folders, each holding one script, which is one more folder than
                     // can get a sub-menu.
                     for (int i = 1; i <= 22; ++i) {
                       char name[8];
                       std::snprintf(name, sizeof name, "F%02d", i);
                       WriteScript(s / name / ("s" + std::to_string(i) + ".scpt"), "return 1");
                     }
                   },
                   TwentyTwoFolders()}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// IDs follow the order of creation, depth first: A gets 64, B inside A gets 65, and C gets 66.
TEST_F(ScriptsFolderTest, SubMenusTakeIDsFrom64InTheOrderMade) {
  WriteScript(Scripts() / "A" / "x.scpt", "return 1");
  WriteScript(Scripts() / "A" / "B" / "y.scpt", "return 1");
  WriteScript(Scripts() / "C" / "z.scpt", "return 1");
  LScriptMenuAttachment menu;
  const CDirectoryList& subs = menu.GetSubMenus();
  ASSERT_EQ(subs.GetCount(), 3);
  Str255 title;
  const char* names[] = {"A", "B", "C"};
  for (SInt32 i = 1; i <= 3; ++i) {
    EXPECT_EQ(subs.GetItem(i)->GetMenuID(), 63 + i);
    GetMenuTitle(subs.GetItem(i)->GetMenuHandle(), title);
    // Str255 is a Pascal string, with its length in byte 0 and the characters after it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), names[i - 1]);
  }
  EXPECT_EQ(subs.FindByMenuID(65), subs.GetItem(2));
  // FindByParID maps a folder's ID to its sub-menu handle; an unknown ID yields nullptr.
  EXPECT_EQ(subs.FindByParID(subs.GetItem(3)->GetFolderID()), subs.GetItem(3)->GetMenuHandle());
  EXPECT_EQ(subs.FindByParID(-12345), nullptr);
}

TEST_F(ScriptsFolderTest, AppleScriptsFolderWhenThereIsNoScriptsFolder) {
  // Only the older AppleScripts folder exists, so the menu is built from it.
  WriteScript(mRoot / "AppleScripts" / "Old.scpt", "return 1");
  LScriptMenuAttachment menu;
  ASSERT_EQ(menu.GetStatus(), noErr);
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", Old");
}

TEST_F(ScriptsFolderTest, ScriptsFolderWinsOverAppleScripts) {
  WriteScript(mRoot / "AppleScripts" / "Old.scpt", "return 1");
  WriteScript(Scripts() / "New.scpt", "return 1");
  LScriptMenuAttachment menu;
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", New");
}

TEST_F(ScriptsFolderTest, NoFolderNoMenu) {
  LScriptMenuAttachment menu;
  // With neither folder present, the attachment reports an error and installs no menu under
  // MENU_Scripts.
  EXPECT_NE(menu.GetStatus(), noErr);
  EXPECT_EQ(menu.GetMenuHandle(), nullptr);
  EXPECT_EQ(GetMenuHandle(MENU_Scripts), nullptr);
}

TEST_F(ScriptsFolderTest, MenuComesLastInTheBarWithItsIconTitle) {
  fs::create_directories(Scripts());
  LScriptMenuAttachment menu;
  const std::vector<MenuRef> bar = toolbox::menus::MenuBarMenus();
  ASSERT_FALSE(bar.empty());
  // The Scripts menu is appended after every menu of bar 128, and its title is an icon suite
  // rather than text.
  EXPECT_EQ(bar.back(), menu.GetMenuHandle());
  UInt32 type = 0;
  void* icon = nullptr;
  EXPECT_EQ(GetMenuTitleIcon(menu.GetMenuHandle(), &type, &icon), noErr);
  EXPECT_EQ(type, kMenuIconSuiteType);
  EXPECT_NE(icon, nullptr);
  // Building the menu must raise no debugging signal.
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
}

TEST_F(ScriptsFolderTest, DestructionTakesTheMenusAway) {
  WriteScript(Scripts() / "A" / "x.scpt", "return 1");
  {
    LScriptMenuAttachment menu;
    EXPECT_NE(GetMenuHandle(MENU_Scripts), nullptr);
    // Sub-menu 64, for folder A, is installed with the main menu, and both go when the attachment
    // is destroyed.
    EXPECT_NE(GetMenuHandle(64), nullptr);
  }
  EXPECT_EQ(GetMenuHandle(MENU_Scripts), nullptr);
  EXPECT_EQ(GetMenuHandle(64), nullptr);
}

EventRecord ResumeEvent() {
  EventRecord e{};
  e.what = osEvt;
  // The message type sits in the high byte and resumeFlag in the low bits; the suspend at 180 is
  // the same message without the flag.
  e.message = static_cast<long>((suspendResumeMessage << 24) | resumeFlag);
  return e;
}

TEST_F(ScriptsFolderTest, ResumeFollowsTheFolder) {
  WriteScript(Scripts() / "First.scpt", "return 1");
  LScriptMenuAttachment menu;
  WriteScript(Scripts() / "Second.scpt", "return 1");
  EventRecord resume = ResumeEvent();
  // A suspend changes nothing; the host's own handling goes on either way.
  EventRecord suspend = resume;
  suspend.message = static_cast<long>(suspendResumeMessage << 24);
  // Execute returns true for these events, so the host's own event handling still runs.
  EXPECT_TRUE(menu.Execute(msg_Event, &suspend));
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", First");
  // Only a resume rescans the folder, so Second appears here and not after the suspend.
  EXPECT_TRUE(menu.Execute(msg_Event, &resume));
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", First, Second");

  // The folder goes: the menu goes; it comes back with the folder.
  fs::remove_all(Scripts());
  // On resume, a missing folder takes the menu out of the bar and sets kScriptsFolderGoneStatus.
  menu.Execute(msg_Event, &resume);
  EXPECT_EQ(menu.GetStatus(), kScriptsFolderGoneStatus);
  EXPECT_EQ(GetMenuHandle(MENU_Scripts), nullptr);
  WriteScript(Scripts() / "Third.scpt", "print('ran Third')");
  menu.Execute(msg_Event, &resume);
  EXPECT_EQ(menu.GetStatus(), noErr);
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", Third");
  // The folder made anew is found by its new number: its script runs.
  testing::internal::CaptureStdout();
  // A synthetic command for item kFirstScriptItem of MENU_Scripts runs Third, which proves the
  // script is located in the folder that was made anew.
  menu.Execute(LCommander::SyntheticCommandFor(MENU_Scripts, kFirstScriptItem), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ran Third\n");
}

TEST_F(ScriptsFolderTest, FolderReplacedBetweenResumesKeepsItsScriptsRunnable) {
  WriteScript(Scripts() / "One.scpt", "print('old')");
  LScriptMenuAttachment menu;
  fs::remove_all(Scripts());
  WriteScript(Scripts() / "One.scpt", "print('new')");
  EventRecord resume = ResumeEvent();
  // The resume rebuilds the menu from the replacement folder, so choosing One runs the new text
  // and prints new.
  menu.Execute(msg_Event, &resume);
  testing::internal::CaptureStdout();
  menu.Execute(LCommander::SyntheticCommandFor(MENU_Scripts, kFirstScriptItem), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "new\n");
}

TEST_F(ScriptsFolderTest, FolderMadeLaterAppearsOnResume) {
  LScriptMenuAttachment menu;
  // The attachment survives having no folder at first and picks the folder up on a later resume.
  ASSERT_NE(menu.GetStatus(), noErr);
  WriteScript(Scripts() / "Late.scpt", "return 1");
  EventRecord resume = ResumeEvent();
  menu.Execute(msg_Event, &resume);
  EXPECT_EQ(menu.GetStatus(), noErr);
  EXPECT_EQ(Listing(menu.GetMenuHandle()), std::string(kHead) + ", Late");
}

TEST_F(ScriptsFolderTest, EveryItemIsEnabledAndUnmarked) {
  WriteScript(Scripts() / "S.scpt", "return 1");
  LScriptMenuAttachment menu;
  // Items 1 and 2 are the fixed items and 3 is S; the outputs start opposite to the expected
  // values so the checks prove that Execute wrote them.
  for (SInt16 item : {1, 2, 3}) {
    Boolean enabled = false, usesMark = true;
    UInt16 mark = 7;
    Str255 name = {0};
    SCommandStatus status{&enabled, &usesMark, &mark, name,
                          LCommander::SyntheticCommandFor(MENU_Scripts, item)};
    // False means the attachment answered the status itself.
    EXPECT_FALSE(menu.Execute(msg_CommandStatus, &status));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(usesMark);
    EXPECT_EQ(mark, 0);
  }
  // Another menu's status is the host's business.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  SCommandStatus other{&enabled, &usesMark, &mark, name, LCommander::SyntheticCommandFor(129, 1)};
  // For menu 129 Execute returns true, leaving the host to answer, and enabled stays untouched.
  EXPECT_TRUE(menu.Execute(msg_CommandStatus, &other));
  EXPECT_FALSE(enabled);
}

}  // namespace
