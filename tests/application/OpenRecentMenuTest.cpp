// The Open Recent menu of the built program, over a preferences file of the test's own: the
// recent files show newest first above the Clear item, a file deleted since drops out when
// the menu opens, Clear empties the list; seen headless through screenshots and in the real
// desktop window under the X display (skipped without one).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/URecentItems.h"
#include "tests/application/DesktopSession.h"
#include "tests/application/HeadlessProgram.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Preferences.h"
#include "toolbox/quickdraw/QDPng.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Screen places of the menus (the program's menu bar and its File menu): the File title,
// the Open Recent item, and the left edge and first item of the sub-menu that opens there.
constexpr int kFileTitleH = 143, kFileTitleV = 10;
constexpr int kOpenRecentH = 160, kOpenRecentV = 72;
constexpr int kSubMenuH = 340, kSubMenuTextH = 350, kSubMenuTop = 62, kItemHeight = 19;
// The files recorded, oldest first; the menu shows them newest first.
const std::vector<std::string> kFiles = {"Notes.txt", "Courbe été.txt", "Surface de Klein.txt"};

using Image = headless_test::Shot;

// The preferences folder, the documents and the recorded list of one test; the program
// started from the test finds the same preferences through the environment.
class RecentFilesFolder {
 public:
  RecentFilesFolder() {
    std::string templ = (fs::temp_directory_path() / "zrecentXXXXXX").string();
    path_ = mkdtemp(templ.data());
    fs::create_directories(path_ / "docs");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old, hadSaved_ = true;
    setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    toolbox::files::ResetPreferences();
  }
  ~RecentFilesFolder() {
    toolbox::files::ResetPreferences();
    if (hadSaved_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Makes the file and records it as the program does when the user opens it.
  void Record(const std::string& name) {
    std::ofstream(path_ / "docs" / name) << "x";
    FSSpec spec;
    ASSERT_EQ(toolbox::files::SpecOfPath((path_ / "docs" / name).string(), spec), noErr);
    ASSERT_TRUE(Update_Preferences_File(spec));
  }
  void Delete(const std::string& name) { fs::remove(path_ / "docs" / name); }
  // The names of the stored list, newest first, as a later run reads them.
  std::vector<std::string> Stored() {
    toolbox::files::ResetPreferences();
    std::vector<std::string> names;
    for (const FSSpec& s : framework::RecentFiles()) {
      std::string path;
      toolbox::files::PathOfSpec(s, path);
      names.push_back(fs::path(path).filename().string());
    }
    return names;
  }
  std::size_t StoredCount() {
    toolbox::files::ResetPreferences();
    CFArrayValue list;
    CFPreferencesCopyAppValue(framework::kRecentFilesKey, kCFPreferencesCurrentApplication, &list);
    return list.size();
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  std::string saved_;
  bool hadSaved_ = false;
};

// Runs the program headless on a script in the folder; its exit status and standard error.
int RunScript(const fs::path& dir, const std::string& script, std::string* err) {
  return headless_test::RunScriptIn(dir, script, err);
}

// The height of the open sub-menu: the white rows of its left edge from its top.
int SubMenuHeight(const Image& shot) {
  int v = kSubMenuTop;
  while (v < shot.height && (shot.At(kSubMenuH, v) == 0xFFFFFF ||
                             shot.At(kSubMenuH, v) == 0xD4D4D4))  // the separator line
    ++v;
  return v - kSubMenuTop;
}

// Whether item n (from 0) of the sub-menu shows text.
bool ItemShowsText(const Image& shot, int n) {
  const int top = kSubMenuTop + n * kItemHeight, bottom = top + kItemHeight;
  for (int v = top; v < bottom; ++v)
    for (int h = kSubMenuTextH; h < kSubMenuTextH + 100; ++h)
      if ((shot.At(h, v) & 0xFF) < 0x60) return true;
  return false;
}

// Opens File ▸ Open Recent with the mouse and saves the screen while it is open.
const char* kOpenMenuScript = R"(wait 30
move 143 10
down
move 160 72
wait 10
screenshot recent.png
move 700 700
up
)";

TEST(OpenRecentMenu, ShowsTheRecentFilesNewestFirstAndNotTheDeletedOnes) {
  int heights[3] = {};
  const struct {
    const char* what;
    std::vector<std::string> record, remove;
    int items;
  } cases[] = {{"one file", {kFiles[0]}, {}, 1},
               {"three files", kFiles, {}, 3},
               {"three files and a deleted one", {"Gone.txt", kFiles[0], kFiles[1], kFiles[2]},
                {"Gone.txt"}, 3}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecentFilesFolder folder;
    for (const std::string& name : c.record) folder.Record(name);
    for (const std::string& name : c.remove) folder.Delete(name);
    std::string err;
    ASSERT_EQ(RunScript(folder.path(), kOpenMenuScript, &err), 0) << err;
    const Image shot = headless_test::LoadShot(folder.path() / "recent.png");
    ASSERT_GT(shot.width, 0);
    heights[i++] = SubMenuHeight(shot);
    for (int n = 0; n < c.items; ++n) EXPECT_TRUE(ItemShowsText(shot, n)) << "item " << n;
    // Opening the menu dropped the deleted file from the stored list.
    if (c.items == 3) {
      EXPECT_EQ(folder.Stored(), (std::vector<std::string>{kFiles[2], kFiles[1], kFiles[0]}));
      EXPECT_EQ(folder.StoredCount(), 3u);
    }
  }
  EXPECT_EQ(heights[1] - heights[0], 2 * kItemHeight) << "an item a file";
  EXPECT_EQ(heights[2], heights[1]) << "no item for the deleted file";
}

// The items are there to be chosen; Clear empties the stored list; a deleted file has no item.
TEST(OpenRecentMenu, ItemsCanBeChosenAndClearEmptiesTheList) {
  RecentFilesFolder folder;
  for (const std::string& name : kFiles) folder.Record(name);
  folder.Record("Gone.txt");
  folder.Delete("Gone.txt");
  std::string err;
  const std::string open = std::string(kOpenMenuScript) + "menu File \"Open Recent\" \"" +
                           kFiles[1] + "\"\nwait 5\n";
  EXPECT_EQ(RunScript(folder.path(), open, &err), 0) << err;
  EXPECT_EQ(RunScript(folder.path(), std::string(kOpenMenuScript) +
                                         "menu File \"Open Recent\" \"Gone.txt\"\n",
                      &err),
            1);
  EXPECT_NE(err.find("Gone.txt"), std::string::npos) << err;
  EXPECT_EQ(folder.StoredCount(), 3u);
  EXPECT_EQ(RunScript(folder.path(), "menu File \"Open Recent\" \"Clear Menu\"\nwait 5\n", &err),
            0)
      << err;
  EXPECT_EQ(folder.StoredCount(), 0u);
}

// A menu title stays lit while the chosen command runs and for 8 ticks from the press that
// began the selection, then goes out: a quick choice still shows which menu it came from.
TEST(OpenRecentMenu, AQuickChoiceKeepsItsMenuTitleLitForEightTicks) {
  RecentFilesFolder folder;
  // Press on File, choose "Open…" two ticks later: the open window comes.
  const std::string script = "wait 30\nmove 143 10\ndown\nmove 165 54\nup\n"
                             "screenshot t2.png\nwait 3\nscreenshot t5.png\nwait 5\n"
                             "screenshot t10.png\n";
  std::string err;
  ASSERT_EQ(RunScript(folder.path(), script, &err), 0) << err;
  auto lit = [&](const char* name) {
    const Image shot = headless_test::LoadShot(folder.path() / name);
    EXPECT_GT(shot.width, 0) << name;
    if (shot.width == 0) return false;
    const std::uint32_t p = shot.At(kFileTitleH - 13, kFileTitleV);
    return int(p & 0xFF) - int(p >> 16) > 40;  // the blue of a lit title
  };
  EXPECT_TRUE(lit("t2.png"));
  EXPECT_TRUE(lit("t5.png"));
  EXPECT_FALSE(lit("t10.png"));
}

// ---- In the desktop window -------------------------------------------------------------------

TEST(OpenRecentMenuOnDisplay, TheMouseOpensTheMenuInTheDesktopWindow) {
  RecentFilesFolder folder;
  for (const std::string& name : kFiles) folder.Record(name);
  desktop_test::DesktopSession s(folder.path());
  if (!s.Ready() && (s.Why().rfind("no X display", 0) == 0 ||
                     s.Why().find("XTest") != std::string::npos))
    GTEST_SKIP() << s.Why();
  ASSERT_TRUE(s.Ready()) << s.Why();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  s.MoveTo(kFileTitleH, kFileTitleV);
  s.Press();
  s.MoveTo(kFileTitleH + 7, kFileTitleV + 2);
  s.MoveTo(kOpenRecentH, kOpenRecentV);
  // The sub-menu shows three recent files and the two fixed items below them: its white
  // reaches down past the third file, and each file's row shows text.
  auto textIn = [&](const desktop_test::WindowShot& w, int n) {
    for (int v = kSubMenuTop + n * kItemHeight; v < kSubMenuTop + (n + 1) * kItemHeight; ++v)
      for (int h = kSubMenuTextH; h < kSubMenuTextH + 100; ++h)
        if ((s.ScreenPixel(w, h, v) & 0xFF) < 0x60) return true;
    return false;
  };
  auto open = [&](const desktop_test::WindowShot& w) {
    return (s.ScreenPixel(w, kSubMenuH, kSubMenuTop + 3 * kItemHeight + 25) & 0xFFFFFF) ==
               0xFFFFFF &&
           textIn(w, 0) && textIn(w, 1) && textIn(w, 2);
  };
  const desktop_test::WindowShot shot = s.WaitForShot(open);
  EXPECT_TRUE(open(shot)) << "the sub-menu with the three files did not open";
  s.MoveTo(700, 700);
  s.Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace
