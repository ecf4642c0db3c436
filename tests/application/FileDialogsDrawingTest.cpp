// The file dialogs of the built program drawn as a user sees them, headless over a home of the
// test's own (folders, files with names in Japanese and Chinese, sidebar bookmarks): a click
// in the save sheet's browser draws nothing outside the browser; the open window's hidden
// folder button leaves no pixels; names show their own characters in both views, and the
// list view writes today's and yesterday's dates as words; the save sheet's "Nouveau dossier"
// makes the folder named in its window and shows it, and "Masquer l'extension" takes the
// extension out of the name field. Texts are found in the screenshots by drawing them with
// the program's own fonts and looking for the same ink.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int h, int v) const {
    return pixels[std::size_t(v) * std::size_t(width) + std::size_t(h)] & 0xFFFFFF;
  }
  bool Valid() const { return width > 0; }
};

Shot LoadPNG(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  Shot shot;
  if (!toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), shot.pixels, shot.width,
                                     shot.height))
    shot = {};
  return shot;
}

// A rectangle of screen pixels, [left, right) × [top, bottom).
struct Box {
  int left, top, right, bottom;
  bool Holds(int h, int v) const { return h >= left && h < right && v >= top && v < bottom; }
};

// Dark pixels, as black text on white leaves them.
bool Ink(std::uint32_t rgb) {
  const int r = int(rgb >> 16) & 0xFF, g = int(rgb >> 8) & 0xFF, b = int(rgb) & 0xFF;
  return (r * 30 + g * 59 + b * 11) / 100 < 128;
}

// The ink of a UTF-8 text drawn in black on white in the font the browser's cells use, cut
// to its bounding box: one string a row, '#' for ink.
std::vector<std::string> TextInk(const std::string& utf8) {
  const Rect bounds{0, 0, 40, 400};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return {};
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
  RGBBackColor(&white);
  RGBForeColor(&black);
  EraseRect(&bounds);
  UseThemeFont(kThemeViewsFont, smSystemScript);
  MoveTo(10, 28);
  toolbox::quickdraw::DrawUTF8Text(utf8);
  PixMapHandle pm = GetGWorldPixMap(world);
  const auto* base = reinterpret_cast<const std::uint8_t*>(GetPixBaseAddr(pm));
  const SInt32 rowBytes = GetPixRowBytes(pm);
  auto at = [&](int h, int v) {
    return reinterpret_cast<const std::uint32_t*>(base + std::ptrdiff_t(v) * rowBytes)[h] &
           0xFFFFFF;
  };
  int left = 400, top = 40, right = 0, bottom = 0;
  for (int v = 0; v < 40; ++v)
    for (int h = 0; h < 400; ++h)
      if (Ink(at(h, v))) {
        left = std::min(left, h), right = std::max(right, h + 1);
        top = std::min(top, v), bottom = std::max(bottom, v + 1);
      }
  std::vector<std::string> rows;
  for (int v = top; v < bottom; ++v) {
    std::string row;
    for (int h = left; h < right; ++h) row += Ink(at(h, v)) ? '#' : '.';
    rows.push_back(row);
  }
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(world);
  return rows;
}

// Whether the shot shows that ink somewhere inside the area, with no other ink in the row of
// pixels around it. On a shaded row (a selected folder) the edges of the glyphs blend with
// another background: `slack` pixels in a hundred may then differ.
bool ShowsInk(const Shot& shot, const Box& area, const std::vector<std::string>& ink,
              int slack = 0) {
  if (ink.empty()) return false;
  const int w = int(ink[0].size()), h = int(ink.size());
  const int allowed = (w + 2) * (h + 2) * slack / 100;
  for (int top = area.top + 1; top + h < area.bottom; ++top)
    for (int left = area.left + 1; left + w < area.right; ++left) {
      int wrong = 0;
      for (int y = -1; wrong <= allowed && y <= h; ++y)
        for (int x = -1; wrong <= allowed && x <= w; ++x) {
          const bool inside = y >= 0 && y < h && x >= 0 && x < w;
          const bool want = inside && ink[std::size_t(y)][std::size_t(x)] == '#';
          wrong += Ink(shot.At(left + x, top + y)) != want;
        }
      if (wrong <= allowed) return true;
    }
  return false;
}

int ChangedPixels(const Shot& a, const Shot& b, const Box& area, const std::vector<Box>& skip) {
  int n = 0;
  for (int v = area.top; v < area.bottom; ++v)
    for (int h = area.left; h < area.right; ++h) {
      bool skipped = false;
      for (const Box& s : skip) skipped = skipped || s.Holds(h, v);
      if (!skipped && a.At(h, v) != b.At(h, v)) ++n;
    }
  return n;
}

// Local noon of today, or of the day before.
std::time_t Noon(int daysBack) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = 12;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  tm.tm_mday -= daysBack;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

void Touch(const fs::path& path, std::time_t when) {
  std::ofstream(path) << "x";
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The save sheet's Cancel button, pressed at the end of a script that showed the sheet.
constexpr const char* kCloseSaveSheet = "click 754 513\nwait 30\n";

// A folder with the test's home in it; the program runs there with that home.
class FileDialogsDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "zdrawXXXXXX").string();
    dir_ = mkdtemp(templ.data());
    home_ = dir_ / "home";
    fs::create_directories(home_ / "Projets" / "Alpha");
    fs::create_directories(home_ / "Projets" / "Beta");
    fs::create_directories(home_ / "Documents" / "Rapports");
    fs::create_directories(home_ / ".config" / "gtk-3.0");
    Touch(home_ / "Projets" / "notes.txt", Noon(1));
    for (const char* name : {"中国.txt", "日本.txt", "日本語ファイル.txt"})
      Touch(home_ / "Projets" / name, Noon(0));
    std::ofstream(home_ / ".config" / "gtk-3.0" / "bookmarks")
        << "file://" << (home_ / "Projets").string() << "\n"
        << "file://" << (home_ / "Documents").string() << "\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the program headless on the script; its exit status (standard error in err_). A
  // save sheet left up is closed first (with its Cancel button), as a user ends with it.
  int Run(const std::string& script) {
    std::ofstream(dir_ / "run.script")
        << script << (script.find("command 2134") != std::string::npos ? kCloseSaveSheet : "");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string var(*e);
      // Headless, the program needs no display.
      if (var.rfind("HOME=", 0) == 0 || var.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
          var.rfind("XDG_DATA_HOME=", 0) == 0 || var.rfind("DISPLAY=", 0) == 0)
        continue;
      env.push_back(var);
    }
    env.push_back("HOME=" + home_.string());
    env.push_back("XDG_CONFIG_HOME=" + (home_ / ".config").string());
    env.push_back("XDG_DATA_HOME=" + (home_ / ".local" / "share").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {Z_PROGRAM_PATH, "--script", "run.script", "--resources",
                                     Z_RESOURCE_FILE_PATH};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    err_ = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  Shot Load(const std::string& name) { return LoadPNG(dir_ / name); }

  fs::path dir_, home_;
  std::string err_;
};

// Screen places. The open window's content starts at (120, 80): its places list (view 44 at
// (10, 42), rows 38 high), its view buttons, its browser and its hidden "Choisir" (pane 15
// at (410, 388)). The save sheet's content starts at (280, 120); its places list and browser
// lie in view 4 at (10, 46).
constexpr int kOpenPlacesRow2V = 122 + 38 + 19;
constexpr int kListViewButtonH = 213, kViewButtonV = 100;
constexpr Box kOpenChoisir{530, 468, 620, 488};
constexpr Box kOpenColumns{482, 123, 650, 405};  // the browser's second column
constexpr Box kOpenNames{311, 140, 472, 405};     // list view: the name column under its header
constexpr Box kOpenDates{472, 140, 795, 405};     // and the date column
constexpr int kSavePlacesRow2V = 198 + 38 + 19;
constexpr Box kSaveSheet{280, 120, 920, 540};
constexpr Box kSaveBrowser{460, 198, 910, 460};

TEST_F(FileDialogsDrawing, AClickInTheSaveSheetsBrowserDrawsInsideTheBrowser) {
  // "Projets" from the places list, then its folder "Alpha" (first row of the second column).
  // The mouse is moved off the sheet for each screenshot.
  ASSERT_EQ(Run("wait 30\ncommand 2134\nwait 60\nclick 356 " + std::to_string(kSavePlacesRow2V) +
                "\nmove 1200 700\nwait 30\nscreenshot before.png\nclick 665 207\n"
                "move 1200 700\nwait 30\nscreenshot after.png\n"),
            0)
      << err_;
  const Shot before = Load("before.png"), after = Load("after.png");
  ASSERT_TRUE(before.Valid() && after.Valid());
  EXPECT_GT(ChangedPixels(before, after, kSaveBrowser, {}), 0) << "the browser did not answer";
  // What the click may change outside the browser: the path popup's label, the back button,
  // the name field's focus ring (the browser takes the keys) and the buttons' row. The places
  // list, redrawn when the browser takes the keys, must look as it did.
  const std::vector<Box> mayChange = {kSaveBrowser,
                                      {505, 162, 755, 192},
                                      {286, 162, 352, 192},
                                      {384, 128, 656, 162},
                                      {280, 500, 920, 540}};
  EXPECT_EQ(ChangedPixels(before, after, kSaveSheet, mayChange), 0)
      << "the click drew outside the browser";
}

TEST_F(FileDialogsDrawing, TheOpenWindowsHiddenFolderButtonLeavesNoPixels) {
  ASSERT_EQ(Run("wait 30\ncommand 2135\nwait 30\nscreenshot open.png\n"), 0) << err_;
  const Shot open = Load("open.png");
  ASSERT_TRUE(open.Valid());
  int drawn = 0;
  for (int v = kOpenChoisir.top; v < kOpenChoisir.bottom; ++v)
    for (int h = kOpenChoisir.left; h < kOpenChoisir.right; ++h)
      drawn += open.At(h, v) != 0xFFFFFF;
  EXPECT_EQ(drawn, 0) << "the hidden \"Choisir\" shows";
}

TEST_F(FileDialogsDrawing, NamesShowTheirOwnCharactersAndTheListWritesRecentDatesAsWords) {
  ASSERT_EQ(Run("wait 30\ncommand 2135\nwait 30\nclick 200 " + std::to_string(kOpenPlacesRow2V) +
                "\nwait 30\nscreenshot columns.png\nclick " + std::to_string(kListViewButtonH) +
                " " + std::to_string(kViewButtonV) + "\nwait 30\nscreenshot list.png\n"),
            0)
      << err_;
  const Shot columns = Load("columns.png"), list = Load("list.png");
  ASSERT_TRUE(columns.Valid() && list.Valid());
  for (const char* name : {"中国.txt", "日本.txt", "日本語ファイル.txt", "notes.txt"})
    EXPECT_TRUE(ShowsInk(columns, kOpenColumns, TextInk(name))) << "column view: " << name;
  for (const char* name : {"中国.txt", "日本.txt", "notes.txt"})
    EXPECT_TRUE(ShowsInk(list, kOpenNames, TextInk(name))) << "list view: " << name;
  EXPECT_FALSE(ShowsInk(columns, kOpenColumns, TextInk("??.txt")));
  EXPECT_TRUE(ShowsInk(list, kOpenDates, TextInk("Aujourd'hui, 12:00")));
  EXPECT_TRUE(ShowsInk(list, kOpenDates, TextInk("Hier, 12:00")));
}

// Inside the save sheet's name field (its frame and focus ring left out), and its two further
// controls.
constexpr Box kSaveNameText{393, 137, 647, 153};
constexpr int kNewFolderH = 360, kNewFolderV = 513;
constexpr Box kSaveChoisir{610, 504, 700, 524};
constexpr int kHideExtensionH = 307, kHideExtensionV = 484;

TEST_F(FileDialogsDrawing, NewFolderMakesTheNamedFolderInTheFolderShownAndShowsIt) {
  ASSERT_EQ(Run("wait 30\ncommand 2134\nwait 60\nclick 356 " + std::to_string(kSavePlacesRow2V) +
                "\nwait 30\nclick " + std::to_string(kNewFolderH) + " " +
                std::to_string(kNewFolderV) + "\nwait 30\nscreenshot asking.png\n"
                "type Nouveaux travaux\nkey return\nmove 1200 700\nwait 30\n"
                "screenshot made.png\n"),
            0)
      << err_;
  EXPECT_TRUE(fs::is_directory(home_ / "Projets" / "Nouveaux travaux"));
  // While the window asks, the sheet is inactive: its hidden "Choisir" stays undrawn.
  const Shot asking = Load("asking.png");
  ASSERT_TRUE(asking.Valid());
  int drawn = 0;
  for (int v = kSaveChoisir.top; v < kSaveChoisir.bottom; ++v)
    for (int h = kSaveChoisir.left; h < kSaveChoisir.right; ++h)
      drawn += asking.At(h, v) != 0xFFFFFF;
  EXPECT_EQ(drawn, 0) << "the hidden \"Choisir\" shows";
  const Shot made = Load("made.png");
  ASSERT_TRUE(made.Valid());
  // The browser shows the new folder: its name heads the first column.
  EXPECT_TRUE(ShowsInk(made, Box{kSaveBrowser.left, kSaveBrowser.top, kSaveBrowser.left + 170,
                                 kSaveBrowser.top + 20},
                       TextInk("Nouveaux travaux"), 3));

  // The name is taken now: a second folder of that name is refused and nothing changes.
  ASSERT_EQ(Run("wait 30\ncommand 2134\nwait 60\nclick 356 " + std::to_string(kSavePlacesRow2V) +
                "\nwait 30\nclick " + std::to_string(kNewFolderH) + " " +
                std::to_string(kNewFolderV) + "\nwait 30\ntype Nouveaux travaux\nkey return\n"
                "wait 30\n"),
            0)
      << err_;
  EXPECT_TRUE(fs::is_empty(home_ / "Projets" / "Nouveaux travaux"));
}

TEST_F(FileDialogsDrawing, HideExtensionTakesTheExtensionOutOfTheNameField) {
  // The field with "rapport.txt" typed and the extension hidden shows what it shows with
  // "rapport" typed and selected.
  const std::string open = "wait 30\ncommand 2134\nwait 60\nclick 500 145\nkey a cmd\n";
  ASSERT_EQ(Run(open + "type rapport.txt\nclick " + std::to_string(kHideExtensionH) + " " +
                std::to_string(kHideExtensionV) + "\nmove 1200 700\nwait 30\n"
                "screenshot hidden.png\nclick " + std::to_string(kHideExtensionH) + " " +
                std::to_string(kHideExtensionV) + "\nmove 1200 700\nwait 30\n"
                "screenshot shown.png\n"),
            0)
      << err_;
  const Shot hidden = Load("hidden.png"), shown = Load("shown.png");
  ASSERT_EQ(Run(open + "type rapport\nkey a cmd\nmove 1200 700\nwait 30\n"
                "screenshot stem.png\ntype rapport.txt\nkey a cmd\nwait 30\n"
                "screenshot whole.png\n"),
            0)
      << err_;
  const Shot stem = Load("stem.png"), whole = Load("whole.png");
  ASSERT_TRUE(hidden.Valid() && shown.Valid() && stem.Valid() && whole.Valid());
  EXPECT_EQ(ChangedPixels(hidden, stem, kSaveNameText, {}), 0) << "the extension shows";
  EXPECT_EQ(ChangedPixels(shown, whole, kSaveNameText, {}), 0) << "the extension is not back";
}

}  // namespace
