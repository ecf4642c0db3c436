// Choosing from the Scripts menu: a script runs (its output and its errors on standard
// output), the Option key shows it in the Finder instead, item 1 opens the Scripts folder,
// and choices the menu does not own are left to the host.
#include <algorithm>

#include "application/CSubDirectoryMenu.h"
#include "application/FinderLaunch.h"
#include "application/LScriptMenuAttachment.h"
#include "framework/LCommander.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/memory/MacMemory.h"
#include "tests/application/ScriptsTestSupport.h"

namespace {

using scripts_test::ScriptsFolderTest;
using scripts_test::WriteScript;
namespace fs = std::filesystem;

class ScriptsMenuChoiceTest : public ScriptsFolderTest {
 protected:
  void SetUp() override {
    ScriptsFolderTest::SetUp();
    WriteScript(Scripts() / "Backup.scpt", "print('ran Backup.scpt')");
    WriteScript(Scripts() / "Backup", "print('ran Backup')");
    WriteScript(Scripts() / "Broken.scpt", "local x = 1\rerror('it broke', 0)");
    WriteScript(Scripts() / "-Private" / "Stray.scpt", "print('ran Stray')");
    WriteScript(Scripts() / "Tools" / "Tool.scpt", "print('ran Tool')");
    mMenu = std::make_unique<LScriptMenuAttachment>();
    ASSERT_EQ(mMenu->GetStatus(), noErr);
    // Backup (the one without suffix), Backup (Backup.scpt), Broken, Stray, Tools>[Tool]
  }
  void TearDown() override {
    mMenu.reset();
    toolbox::events::HostSetModifiers(0);
    ScriptsFolderTest::TearDown();
  }

  SInt16 ItemNamed(const std::string& text) const {
    MenuRef m = mMenu->GetMenuHandle();
    for (UInt16 i = 1; i <= CountMenuItems(m); ++i) {
      Str255 t;
      GetMenuItemText(m, static_cast<short>(i), t);
      if (std::string(reinterpret_cast<char*>(t + 1), t[0]) == text) return static_cast<SInt16>(i);
    }
    return 0;
  }

  // Chooses the item; what the script printed, and whether the host went on.
  std::string Choose(ResIDT menuID, SInt16 item, Boolean* hostGoesOn = nullptr) {
    testing::internal::CaptureStdout();
    const Boolean goOn = mMenu->Execute(LCommander::SyntheticCommandFor(menuID, item), nullptr);
    if (hostGoesOn) *hostGoesOn = goOn;
    return testing::internal::GetCapturedStdout();
  }

  std::unique_ptr<LScriptMenuAttachment> mMenu;
};

struct ChoiceCase {
  const char* item;
  const char* output;
};

TEST_F(ScriptsMenuChoiceTest, ChosenScriptRuns) {
  const ChoiceCase cases[] = {
      {"Backup", "ran Backup\n"},
      {"Broken", "Script error -2700. 'it broke'\n"},
      // Listed in the Scripts menu but lying in a hyphen folder: the item runs the file it
      // was made from.
      {"Stray", "ran Stray\n"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.item);
    const SInt16 item = ItemNamed(c.item);
    ASSERT_NE(item, 0);
    Boolean goesOn = true;
    EXPECT_EQ(Choose(MENU_Scripts, item, &goesOn), c.output);
    EXPECT_FALSE(goesOn);
  }
}

TEST_F(ScriptsMenuChoiceTest, EachItemRunsTheFileItWasMadeFrom) {
  // The two items that both show "Backup": the second, made from Backup.scpt, runs that
  // file, though the text it shows names the file Backup.
  EXPECT_EQ(Choose(MENU_Scripts, ItemNamed("Backup")), "ran Backup\n");
  EXPECT_EQ(Choose(MENU_Scripts, static_cast<SInt16>(ItemNamed("Backup") + 1)),
            "ran Backup.scpt\n");
  // An item whose file went away since the menu was built runs no other file.
  fs::remove(Scripts() / "Backup");
  UDebugging::ClearRecordedThrowAlerts();
  EXPECT_EQ(Choose(MENU_Scripts, ItemNamed("Backup")), "");
}

// Names the menu cannot show as they are: each item still runs its own file.
TEST_F(ScriptsMenuChoiceTest, AwkwardNamesRunTheirOwnFile) {
  const std::string longName = std::string(70, 'L') + ".scpt";
  const std::string longerName = std::string(70, 'L') + "x.scpt";
  WriteScript(Scripts() / "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.scpt", "print('ran nihongo')");
  WriteScript(Scripts() / "???.scpt", "print('ran question marks')");
  WriteScript(Scripts() / longName, "print('ran long')");
  WriteScript(Scripts() / longerName, "print('ran longer')");
  WriteScript(Scripts() / "Notes.scpt", "print('ran Notes.scpt')");
  scripts_test::WriteFile(Scripts() / "Notes", "print('ran the text file Notes')");
  mMenu->RebuildScriptMenu();
  MenuRef m = mMenu->GetMenuHandle();
  std::vector<std::string> ran;
  for (UInt16 i = kFirstScriptItem; i <= CountMenuItems(m); ++i) {
    MenuID sub = 0;
    if (GetMenuItemHierarchicalID(m, static_cast<short>(i), &sub) == noErr && sub != 0) continue;
    ran.push_back(Choose(MENU_Scripts, static_cast<SInt16>(i)));
  }
  const auto count = [&](const std::string& out) { return std::count(ran.begin(), ran.end(), out); };
  // 日本語 shows as "???" like the other: two items of one text, each its own file.
  EXPECT_EQ(count("ran nihongo\n"), 1);
  EXPECT_EQ(count("ran question marks\n"), 1);
  // Names longer than an FSSpec holds run too, each its own.
  EXPECT_EQ(count("ran long\n"), 1);
  EXPECT_EQ(count("ran longer\n"), 1);
  // The item "Notes" is Notes.scpt's; the text file Notes is not a listed script.
  EXPECT_EQ(count("ran Notes.scpt\n"), 1);
  EXPECT_EQ(count("ran the text file Notes\n"), 0);
}

TEST_F(ScriptsMenuChoiceTest, NameLookupStillAddsTheSuffix) {
  // By name (the menu's own lookup for a name): no file named Broken, so Broken.scpt.
  testing::internal::CaptureStdout();
  Str255 name = "\x06" "Broken";
  EXPECT_THROW(mMenu->ExecuteAppleScript(name, 0), LException);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Script error -2700. 'it broke'\n");
}

TEST_F(ScriptsMenuChoiceTest, FailedRunIsReportedAndSwallowed) {
  UDebugging::ClearRecordedThrowAlerts();
  Choose(MENU_Scripts, ItemNamed("Broken"));
  EXPECT_EQ(CAppleScript::fgLastError, errOSAGeneralError);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(CAppleScript::fgLastErrorStr + 1),
                        CAppleScript::fgLastErrorStr[0]),
            "it broke");
  // The line of the error: the second one.
  EXPECT_EQ(CAppleScript::fgStartPos, 12);
  EXPECT_EQ(CAppleScript::fgEndPos, 32);
}

TEST_F(ScriptsMenuChoiceTest, SeparatorDoesNothing) {
  Boolean goesOn = true;
  EXPECT_EQ(Choose(MENU_Scripts, kScriptsMenuSeparatorItem, &goesOn), "");
  EXPECT_FALSE(goesOn);
  EXPECT_TRUE(mLaunched.empty());
}

TEST_F(ScriptsMenuChoiceTest, SubMenuScriptRunsFromItsFolder) {
  const CSubDirectoryMenu* tools = mMenu->GetSubMenus().FindByMenuID(kFirstScriptSubMenuID);
  ASSERT_NE(tools, nullptr);
  Boolean goesOn = true;
  EXPECT_EQ(Choose(tools->GetMenuID(), 1, &goesOn), "ran Tool\n");
  EXPECT_FALSE(goesOn);
  // An item the sub-menu does not have: no name, nothing done, the host goes on.
  EXPECT_EQ(Choose(tools->GetMenuID(), 9, &goesOn), "");
  EXPECT_TRUE(goesOn);
}

TEST_F(ScriptsMenuChoiceTest, OtherMenusAndCommandsAreTheHosts) {
  Boolean goesOn = false;
  EXPECT_EQ(Choose(129, 1, &goesOn), "");
  EXPECT_TRUE(goesOn);
  EXPECT_TRUE(mMenu->Execute(cmd_Copy, nullptr));
}

TEST_F(ScriptsMenuChoiceTest, OptionKeyShowsTheScriptInTheFinder) {
  toolbox::events::HostSetModifiers(optionKey);
  ASSERT_TRUE(LScriptMenuAttachment::OptionKeyIsDown());
  EXPECT_EQ(Choose(MENU_Scripts, ItemNamed("Broken")), "");
  ASSERT_EQ(mLaunched.size(), 1u);
  EXPECT_EQ(mLaunched[0],
            (std::vector<std::string>{"xdg-open", (Scripts() / "Broken.scpt").string()}));
  // In a sub-menu too.
  mLaunched.clear();
  Choose(kFirstScriptSubMenuID, 1);
  ASSERT_EQ(mLaunched.size(), 1u);
  EXPECT_EQ(mLaunched[0][1], (Scripts() / "Tools" / "Tool.scpt").string());
}

TEST_F(ScriptsMenuChoiceTest, PathWithShellCharactersReachesTheFinderAsOneArgument) {
  const std::string name = "it's \"quoted\"; rm -rf ~ $(x) \\ end.scpt";
  WriteScript(Scripts() / name, "print('x')");
  mMenu->RebuildScriptMenu();
  toolbox::events::HostSetModifiers(optionKey);
  Choose(MENU_Scripts, ItemNamed("it's \"quoted\"; rm -rf ~ $(x) \\ end"));
  ASSERT_EQ(mLaunched.size(), 1u);
  EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", (Scripts() / name).string()}));
}

TEST_F(ScriptsMenuChoiceTest, LongPathIsNotGivenToTheFinder) {
  // A full path of 299 bytes or more makes the choice do nothing, not even a beep.
  fs::path deep = Scripts();
  while ((deep / "x.scpt").string().size() < 340) deep /= std::string(60, 'd');
  WriteScript(deep / "x.scpt", "print('x')");
  const std::string full = (deep / "x.scpt").string();
  FSRef ref;
  Boolean isFolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(full.c_str()), &ref, &isFolder), noErr);
  FSSpec file;
  ASSERT_EQ(FSRefMakeFSSpec(&ref, &file), noErr);
  SInt16 length = 0;
  Handle path = nullptr;
  ASSERT_EQ(FSpGetFullPath(&file, &length, &path), noErr);
  DisposeHandle(path);
  ASSERT_GE(length, kLongestFinderPath);
  mMenu->OpenInFinder(file);
  EXPECT_TRUE(mLaunched.empty());
  EXPECT_EQ(toolbox::sound::BeepCount(), 0);
}

TEST_F(ScriptsMenuChoiceTest, FirstItemOpensTheScriptsFolderInTheFinder) {
  toolbox::osa::ClearFinderEvents();
  Choose(MENU_Scripts, kScriptsMenuOpenFolderItem);
  ASSERT_EQ(mLaunched.size(), 1u);
  EXPECT_EQ(fs::path(mLaunched[0][1]), Scripts());
  // The Finder was brought forward first by the kept Finder script, then asked to open.
  const auto& events = toolbox::osa::FinderEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].eventID, FourCC("actv"));
  EXPECT_EQ(events[1].eventID, FourCC("odoc"));
  CAppleScript* kept = mMenu->GetFinderScript();
  ASSERT_NE(kept, nullptr);
  Choose(MENU_Scripts, kScriptsMenuOpenFolderItem);
  EXPECT_EQ(mMenu->GetFinderScript(), kept);
  EXPECT_EQ(mLaunched.size(), 2u);
}

TEST_F(ScriptsMenuChoiceTest, FinderScriptThatFailsIsMadeAgain) {
  // Without the Finder the activation fails: the script is dropped, the folder still asked.
  Choose(MENU_Scripts, kScriptsMenuOpenFolderItem);
  ASSERT_NE(mMenu->GetFinderScript(), nullptr);
  toolbox::osa::RemoveFinder();
  toolbox::appleevents::ResetAppleEvents();
  testing::internal::CaptureStdout();
  mMenu->OpenAppleScriptsFolder();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(mMenu->GetFinderScript(), nullptr);
}

TEST(FinderLaunchTest, NoFilesIsAParameterError) {
  FSSpec spec;
  EXPECT_EQ(FinderLaunch(0, &spec), paramErr);
  EXPECT_EQ(FinderLaunch(1, nullptr), paramErr);
}

}  // namespace
