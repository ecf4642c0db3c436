// The recent-file and recent-folder lists on a preferences file of the test's own: how
// recording files and folders changes them, dead entries and entries on a volume that is not
// mounted, the Open Recent menu built from them and refreshed by a click in the menu bar,
// and its commands.
#include "framework/URecentItems.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "framework/LApplication.h"
#include "framework/LCommander.h"
#include "framework/LMenuBar.h"
#include "tests/framework/MenuFrameworkSupport.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/Preferences.h"

namespace {

using framework::kRecentFilesKey;
using framework::kRecentFoldersKey;
using framework::ReadRecentEntries;
using framework::RecentEntry;
using toolbox::files::testing::NameOf;
using toolbox::files::testing::TempVolume;

// The stored list as names, newest first: a name for an entry that resolves, "†" for one
// whose item is gone, "offline" for one on a volume that is not mounted.
std::vector<std::string> Stored(const char* key) {
  std::vector<std::string> out;
  for (const RecentEntry& e : ReadRecentEntries(key))
    out.push_back(e.resolved ? NameOf(e.spec) : e.offline ? "offline" : "†");
  return out;
}

std::size_t StoredCount(const char* key) {
  CFArrayValue list;
  CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication, &list);
  return list.size();
}

// A list as another writer may have stored it: the alias records of the items, in order.
CFArrayValue AliasesOf(const std::vector<FSSpec>& specs) {
  CFArrayValue list;
  for (const FSSpec& spec : specs) {
    AliasHandle alias = nullptr;
    EXPECT_EQ(NewAlias(nullptr, &spec, &alias), noErr);
    if (!alias) continue;
    Handle h = reinterpret_cast<Handle>(alias);
    const auto* bytes = reinterpret_cast<const UInt8*>(*h);
    list.emplace_back(bytes, bytes + GetHandleSize(h));
    DisposeHandle(h);
  }
  return list;
}

class RecentItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::files::ResetPreferences();
    vol = std::make_unique<TempVolume>();
  }
  void TearDown() override {
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
    vol.reset();
    toolbox::files::ResetPreferences();
  }
  FSSpec File(const std::string& name) {
    if (access(vol->Path(name).c_str(), F_OK) != 0) vol->MakeFile(name, "x");
    return vol->Spec(name);
  }
  FSSpec Folder(const std::string& name) {
    vol->MakeFolder(name);
    return vol->Spec(name);
  }
  void Remove(const std::string& name) {
    const std::string cmd = "rm -rf '" + vol->Path(name) + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::unique_ptr<TempVolume> vol;
  std::vector<std::string> mounts;
};

// ---- Transitions of the lists --------------------------------------------------------------

struct Step {
  char op;  // 'f': record a file, 'd': record a folder, 'x': delete the item
  std::string name;
};

struct TransitionCase {
  const char* what;
  std::vector<Step> steps;
  const char* key;
  std::vector<std::string> want;
};

std::vector<Step> Record(char op, const std::string& prefix, int from, int to) {
  std::vector<Step> steps;
  for (int i = from; i <= to; ++i) steps.push_back({op, prefix + std::to_string(i)});
  return steps;
}

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> Names(const std::string& prefix, std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(prefix + std::to_string(n));
  return out;
}

TEST_F(RecentItemsTest, RecordingChangesTheListsSo) {
  const TransitionCase cases[] = {
      {"the same file twice", {{'f', "a"}, {'f', "a"}}, kRecentFilesKey, {"a"}},
      {"an eleventh file drops the oldest", Record('f', "f", 0, 10), kRecentFilesKey,
       Names("f", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
      {"a file of a full list moves to the front",
       Join(Record('f', "f", 0, 9), {{'f', "f5"}}), kRecentFilesKey,
       Names("f", {5, 9, 8, 7, 6, 4, 3, 2, 1, 0})},
      {"a folder of a full list moves to the front",
       Join(Record('d', "d", 0, 9), {{'d', "d2"}}), kRecentFoldersKey,
       Names("d", {2, 9, 8, 7, 6, 5, 4, 3, 1, 0})},
      {"names that differ in their last character", {{'f', "doc1"}, {'f', "doc2"}},
       kRecentFilesKey, {"doc2", "doc1"}},
      {"a folder list keeps its dead entry and loses the duplicate",
       {{'d', "a"}, {'d', "b"}, {'d', "c"}, {'x', "b"}, {'d', "a"}}, kRecentFoldersKey,
       {"a", "c", "†"}},
      {"a file list loses every dead entry",
       {{'f', "a"}, {'f', "b"}, {'f', "c"}, {'f', "e"}, {'x', "b"}, {'x', "e"}, {'f', "d"}},
       kRecentFilesKey, {"d", "c", "a"}},
      {"files and folders are separate lists", {{'f', "a"}, {'d', "s"}}, kRecentFoldersKey,
       {"s"}},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox::files::ResetPreferences();
    unlink(toolbox::files::PreferencesFilePath().c_str());
    for (const Step& s : c.steps) {
      switch (s.op) {
        case 'f': EXPECT_TRUE(Update_Preferences_File(File(s.name))); break;
        case 'd': EXPECT_TRUE(Update_Preferences_Dir(Folder(s.name))); break;
        case 'x': Remove(s.name); break;
      }
    }
    EXPECT_EQ(Stored(c.key), c.want);
  }
}

// A list of more than ten entries (another writer's) is cut to ten when next written; the
// entries past the tenth are never looked at.
TEST_F(RecentItemsTest, AListLongerThanTenIsCutToTen) {
  std::vector<FSSpec> files;
  for (int i = 0; i < 12; ++i) files.push_back(File("old" + std::to_string(i)));
  const CFArrayValue list = AliasesOf(files);
  for (const char* key : {kRecentFilesKey, kRecentFoldersKey}) {
    CFPreferencesSetAppValue(key, &list, kCFPreferencesCurrentApplication);
  }
  ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  EXPECT_EQ(ReadRecentEntries(kRecentFilesKey).size(), 10u);
  ASSERT_TRUE(Update_Preferences_File(File("new")));
  ASSERT_TRUE(Update_Preferences_Dir(Folder("newdir")));
  for (const char* key : {kRecentFilesKey, kRecentFoldersKey}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(StoredCount(key), 10u);
    const std::vector<std::string> names = Stored(key);
    EXPECT_EQ(names.back(), "old8");
  }
}

// Entries that are no alias records (another writer's, a damaged value) resolve to nothing:
// they never show, and go as dead entries do.
TEST_F(RecentItemsTest, DamagedEntriesCountAsDead) {
  const CFArrayValue good = AliasesOf({File("good.txt")});
  CFDataValue truncated = good[0];
  truncated.resize(truncated.size() / 2);
  CFDataValue badMagic = good[0];
  badMagic[8] ^= 0xFF;
  const CFArrayValue stored = {
      {}, {1, 2, 3}, CFDataValue(200, 0xFF), truncated, badMagic, good[0]};
  for (const char* key : {kRecentFilesKey, kRecentFoldersKey})
    CFPreferencesSetAppValue(key, &stored, kCFPreferencesCurrentApplication);
  ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  const std::vector<std::string> seen = {"†", "†", "†", "†", "†", "good.txt"};
  EXPECT_EQ(Stored(kRecentFilesKey), seen);
  EXPECT_EQ(framework::RecentFiles().size(), 1u);
  EXPECT_TRUE(framework::DropDeadRecentFiles());
  EXPECT_EQ(Stored(kRecentFilesKey), std::vector<std::string>{"good.txt"});
  EXPECT_EQ(framework::RecentFolders(true).size(), 1u);
  EXPECT_EQ(StoredCount(kRecentFoldersKey), 1u);
}

TEST_F(RecentItemsTest, AnAliasThatCannotBeMadeLeavesTheListAlone) {
  ASSERT_TRUE(Update_Preferences_Dir(Folder("kept")));
  FSSpec missing = vol->Spec("");
  missing.name[0] = 4;
  std::memcpy(missing.name + 1, "none", 4);
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(Update_Preferences_Dir(missing));
  EXPECT_FALSE(Update_Preferences_File(missing));
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "\n NewAlias error: -43.\n NewAlias error: -43.");
  EXPECT_EQ(Stored(kRecentFoldersKey), std::vector<std::string>{"kept"});
  EXPECT_EQ(StoredCount(kRecentFilesKey), 0u);
}

// A folder on a volume that is not mounted now is not dropped as dead: it comes back with
// its volume. One that was deleted is dropped.
TEST_F(RecentItemsTest, AnOfflineFolderIsKeptAndADeletedOneDropped) {
  // A file system of its own (a small tmpfs), shown at a mount point through a bind mount so
  // that it can leave and come back with its files.
  const std::string store = vol->Base() + "/store", point = vol->Path("disk");
  vol->MakeFolder("disk");
  ASSERT_EQ(mkdir(store.c_str(), 0755), 0);
  if (mount("none", store.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no file system can be mounted here";
  mounts.push_back(store);
  ASSERT_EQ(mount(store.c_str(), point.c_str(), nullptr, MS_BIND, nullptr), 0);
  mounts.push_back(point);
  ASSERT_TRUE(Update_Preferences_Dir(Folder("disk/away")));
  ASSERT_TRUE(Update_Preferences_Dir(Folder("gone")));
  ASSERT_TRUE(Update_Preferences_Dir(Folder("here")));
  Remove("gone");
  ASSERT_EQ(umount2(point.c_str(), 0), 0);
  mounts.pop_back();
  std::vector<std::string> names;
  for (const FSSpec& s : framework::RecentFolders(true)) names.push_back(NameOf(s));
  EXPECT_EQ(names, std::vector<std::string>{"here"});
  EXPECT_EQ(Stored(kRecentFoldersKey), (std::vector<std::string>{"here", "offline"}));
  ASSERT_EQ(mount(store.c_str(), point.c_str(), nullptr, MS_BIND, nullptr), 0);
  mounts.push_back(point);
  names.clear();
  for (const FSSpec& s : framework::RecentFolders(true)) names.push_back(NameOf(s));
  EXPECT_EQ(names, (std::vector<std::string>{"here", "away"}));
}

// ---- The Open Recent menu ------------------------------------------------------------------

// The program's own menus (MENU 200 with its two fixed items) and an application object.
class RecentMenuTest : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    menus_test::MenuTest::SetUp();
    toolbox::files::ResetPreferences();
    toolbox::appleevents::ResetAppleEvents();
    vol = std::make_unique<TempVolume>();
    OpenProgramMenus();
    app = std::make_unique<LApplication>();
    LCommander::ForceTargetSwitch(app.get());
    bar = std::make_unique<LMenuBar>(128);
  }
  void TearDown() override {
    bar.reset();
    app.reset();
    vol.reset();
    toolbox::appleevents::ResetAppleEvents();
    toolbox::files::ResetPreferences();
    menus_test::MenuTest::TearDown();
  }
  static void OpenProgramMenus() {
    rezc::Compiler compiler;
    for (const char* name : {"00-types.zr", "30-application.zr"}) {
      std::ifstream in(testsupport::SourceRoot() + "/resources/" + name);
      std::stringstream text;
      text << in.rdbuf();
      compiler.CompileSource(name, text.str());
    }
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
  }
  FSSpec File(const std::string& name) {
    vol->MakeFile(name, "x");
    return vol->Spec(name);
  }
  // The menu's items as "text=command", enabled ones marked with '+'.
  std::vector<std::string> MenuItems() {
    std::vector<std::string> out;
    LMenu* menu = bar->FetchMenu(theResPref);
    MenuRef m = menu->GetMacMenuH();
    for (int i = 1; i <= CountMenuItems(m); ++i) {
      out.push_back((IsMenuItemEnabled(m, MenuItemIndex(i)) ? "+" : "") +
                    menus_test::ItemText(m, i) + "=" +
                    std::to_string(menu->CommandFromIndex(SInt16(i))));
    }
    return out;
  }
  // A press on the File title with nothing chosen: the menus open and close.
  void ClickMenuBar() {
    const Rect title = toolbox::menus::MenuTitleRect(129);
    Mouse().PressAt(menus_test::Mid(title));
    EventRecord ev{};
    ev.what = mouseDown;
    ev.where = menus_test::Mid(title);
    app->DispatchEvent(ev);
  }
  Boolean Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    app->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }

  std::unique_ptr<TempVolume> vol;
  std::unique_ptr<LApplication> app;
  std::unique_ptr<LMenuBar> bar;
};

TEST_F(RecentMenuTest, WithNoListOnlyTheFixedItemsShowAndClearIsDisabled) {
  ClickMenuBar();
  const std::vector<std::string> items = MenuItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].substr(items[1].find('C')), "Clear Menu=42");
  EXPECT_FALSE(Enabled(cmd_ClearRecent));
  EXPECT_TRUE(Enabled(cmd_OpenRecent));
  EXPECT_TRUE(Enabled(cmd_OpenRecent + 9));
}

TEST_F(RecentMenuTest, RecordingAFileRebuildsTheMenuNewestFirst) {
  ASSERT_TRUE(Update_Preferences_File(File("a.txt")));
  ASSERT_TRUE(Update_Preferences_File(File("b.txt")));
  std::vector<std::string> items = MenuItems();
  items.resize(2);
  EXPECT_EQ(items, (std::vector<std::string>{"+b.txt=32", "+a.txt=33"}));
  EXPECT_EQ(MenuItems().size(), 4u);
  EXPECT_TRUE(Enabled(cmd_ClearRecent));
}

// A click in the menu bar drops the files that are gone from the list and the menu; one on
// a volume that is not mounted stays in the list and is left out of the menu, the others
// keeping their own commands.
TEST_F(RecentMenuTest, AClickInTheMenuBarShowsTheListAsItIsNow) {
  for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(Update_Preferences_File(File(name)));
  ASSERT_EQ(unlink(vol->Path("b").c_str()), 0);
  ClickMenuBar();
  EXPECT_EQ(Stored(kRecentFilesKey), (std::vector<std::string>{"d", "c", "a"}));
  std::vector<std::string> items = MenuItems();
  items.resize(3);
  EXPECT_EQ(items, (std::vector<std::string>{"+d=32", "+c=33", "+a=34"}));
  EXPECT_EQ(MenuItems().size(), 5u);

  // "c" on a file system that goes away.
  const std::string store = vol->Base() + "/store", point = vol->Path("disk");
  vol->MakeFolder("disk");
  ASSERT_EQ(mkdir(store.c_str(), 0755), 0);
  if (mount("none", store.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no file system can be mounted here";
  ASSERT_EQ(mount(store.c_str(), point.c_str(), nullptr, MS_BIND, nullptr), 0);
  ASSERT_TRUE(Update_Preferences_File(File("disk/e")));
  umount2(point.c_str(), MNT_DETACH);
  umount2(store.c_str(), MNT_DETACH);
  ClickMenuBar();
  EXPECT_EQ(Stored(kRecentFilesKey), (std::vector<std::string>{"offline", "d", "c", "a"}));
  items = MenuItems();
  items.resize(3);
  EXPECT_EQ(items, (std::vector<std::string>{"+d=33", "+c=34", "+a=35"}));
}

// Ten items at most, commands 32 to 41, whatever the stored list holds: no eleventh entry
// ever takes command 42, the Clear command's.
TEST_F(RecentMenuTest, TheMenuNeverHoldsMoreThanTenFiles) {
  std::vector<FSSpec> files;
  for (int i = 0; i < 12; ++i) files.push_back(File("f" + std::to_string(i)));
  const CFArrayValue list = AliasesOf(files);
  CFPreferencesSetAppValue(kRecentFilesKey, &list, kCFPreferencesCurrentApplication);
  ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  ClickMenuBar();
  const std::vector<std::string> items = MenuItems();
  ASSERT_EQ(items.size(), 12u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(items[std::size_t(i)], "+f" + std::to_string(i) + "=" + std::to_string(32 + i));
  int clears = 0;
  for (const std::string& s : items) clears += s.ends_with("=42");
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(StoredCount(kRecentFilesKey), 10u) << "the entries past the tenth are dropped";
}

TEST_F(RecentMenuTest, ClearingEmptiesTheListAndTheMenuAtTheNextClick) {
  // With no stored list, nothing is written.
  EXPECT_TRUE(app->ObeyCommand(cmd_ClearRecent, nullptr));
  EXPECT_NE(access(toolbox::files::PreferencesFilePath().c_str(), F_OK), 0);
  ASSERT_TRUE(Update_Preferences_File(File("a")));
  EXPECT_TRUE(Enabled(cmd_ClearRecent));
  EXPECT_TRUE(app->ObeyCommand(cmd_ClearRecent, nullptr));
  EXPECT_FALSE(Enabled(cmd_ClearRecent));
  CFArrayValue stored{{1}};
  EXPECT_TRUE(CFPreferencesCopyAppValue(kRecentFilesKey, kCFPreferencesCurrentApplication, &stored));
  EXPECT_TRUE(stored.empty()) << "an empty list, not a missing one";
  EXPECT_EQ(MenuItems().size(), 3u) << "the menu waits for the next click";
  ClickMenuBar();
  EXPECT_EQ(MenuItems().size(), 2u);
}

OSErr TakeOpenDocuments(const AppleEvent* event, AppleEvent*, SRefCon refCon) {
  auto* seen = static_cast<std::vector<FSSpec>*>(refCon);
  FSSpec spec{};
  DescType type = 0;
  Size size = 0;
  const OSErr err =
      AEGetParamPtr(event, keyDirectObject, typeFSS, &type, &spec, sizeof spec, &size);
  if (err == noErr && type == typeFSS && size == Size(sizeof spec)) seen->push_back(spec);
  return err;
}

// An Open Recent command sends the program the open-documents event for its file, once, and
// leaves the list in its order; a command whose entry is gone sends nothing.
TEST_F(RecentMenuTest, OpenRecentSendsTheOpenDocumentsEventToTheProgram) {
  std::vector<FSSpec> seen;
  AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, TakeOpenDocuments, &seen, false);
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(Update_Preferences_File(File(name)));
  const struct {
    CommandT command;
    const char* opens;
  } cases[] = {{cmd_OpenRecent + 1, "b"}, {cmd_OpenRecent, "c"}, {cmd_OpenRecent + 3, nullptr},
               {cmd_OpenRecent + 9, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    seen.clear();
    EXPECT_TRUE(app->ObeyCommand(c.command, nullptr));
    EXPECT_TRUE(seen.empty()) << "the event arrives through the event loop";
    EventRecord ev;
    while (GetNextEvent(highLevelEventMask, &ev)) AEProcessAppleEvent(&ev);
    if (!c.opens) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    FSSpec want = vol->Spec(c.opens);
    EXPECT_EQ(NameOf(seen[0]), c.opens);
    EXPECT_EQ(SInt32(seen[0].parID), SInt32(want.parID));
    EXPECT_EQ(seen[0].vRefNum, want.vRefNum);
  }
  EXPECT_EQ(Stored(kRecentFilesKey), (std::vector<std::string>{"c", "b", "a"}));
  // A deleted file's command sends nothing.
  ASSERT_EQ(unlink(vol->Path("b").c_str()), 0);
  seen.clear();
  EXPECT_TRUE(app->ObeyCommand(cmd_OpenRecent + 1, nullptr));
  EventRecord ev;
  while (GetNextEvent(highLevelEventMask, &ev)) AEProcessAppleEvent(&ev);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
