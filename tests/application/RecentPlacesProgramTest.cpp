// The recent files and folders as the built program keeps them, run headless on scripts over
// a home, a sidebar bookmark and a preferences folder of the test's own: a file opened from
// the open window lands in the preferences file and in File ▸ Open Recent at the next start;
// a folder saved into lands there too, and the next start opens in it, lists it among the
// places and in the compact save sheet's popup; the path popup of both dialogs moves the
// browser to the chosen ancestor; the Open button opens the file selected.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/URecentItems.h"
#include "tests/application/HeadlessProgram.h"
#include "tests/application/TestEnv.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Preferences.h"
#include "toolbox/quickdraw/QDPng.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Screen points of the open window (File ▸ Open…, command 2135): its places list rows (the
// one volume, then the favourite, then the recent folders), the rows of the browser's second
// column, the path popup, the Open button and a point of the browser that is white while the
// window shows.
constexpr int kChoosePlaceH = 180, kChooseFavouriteV = 178, kChooseRecentV = 216;
constexpr int kChooseRowH = 527, kChooseRow1V = 131, kRowHeight = 18;
constexpr int kChoosePathH = 470, kChoosePathV = 100;
constexpr int kOpenH = 764, kOpenV = 477, kOpenFillH = 730, kOpenFillV = 472;
constexpr int kChooseBlankH = 400, kChooseBlankV = 300;
// The save sheet of the toolbar window (command 2134) in its expanded form: places rows, the
// browser's second column, the path popup, the disclosure button; and the places popup of its
// compact form. A folder selected in the browser puts the button that enters it in the place of
// Save, so these scripts save with the Return key, which presses Save wherever it is.
constexpr int kSavePlaceH = 350, kSaveFavouriteV = 254, kSaveRecentV = 292, kSaveIconH = 308;
constexpr int kSaveRowH = 667, kSaveRow1V = 207;
constexpr int kSavePathH = 630, kSavePathV = 176;
constexpr int kDisclosureH = 670, kDisclosureV = 144;
constexpr int kPlacesPopupH = 590, kPlacesPopupV = 177;
// Popup items are 19 points high, separators 10.
constexpr int kItem = 19, kSeparator = 10;

using Image = headless_test::Shot;

bool Bluish(std::uint32_t rgb) {
  const int r = int(rgb >> 16) & 0xFF, b = int(rgb) & 0xFF;
  return b - r > 40;
}

using test_env::StEnv;

// A home of the test's own:
//   home/Desktop, home/Documents, home/Archives/
//   home/Projet/{autre.txt, note.txt, Sous/{a.txt, b.txt}}  (Projet is the sidebar bookmark)
// and the configuration folder that holds the program's preferences file.
class RecentPlacesProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "zplacesXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    home_ = dir_ / "home";
    for (const char* f : {"Desktop", "Documents", "Archives", "Projet/Sous"})
      fs::create_directories(home_ / f);
    for (const char* f : {"Projet/autre.txt", "Projet/note.txt", "Projet/Sous/a.txt",
                          "Projet/Sous/b.txt"})
      std::ofstream(home_ / f) << "x";
    fs::create_directories(dir_ / "config" / "gtk-3.0");
    std::ofstream(dir_ / "config" / "gtk-3.0" / "bookmarks")
        << "file://" << (home_ / "Projet").string() << "\n";
    env_.push_back(std::make_unique<StEnv>("HOME", home_.string()));
    env_.push_back(std::make_unique<StEnv>("XDG_CONFIG_HOME", (dir_ / "config").string()));
    env_.push_back(std::make_unique<StEnv>("XDG_DATA_HOME", (home_ / ".local/share").string()));
    toolbox::files::ResetPreferences();
  }
  void TearDown() override {
    toolbox::files::ResetPreferences();
    env_.clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the program headless on the script; its exit status (standard error in err_).
  int Run(const std::string& script) { return headless_test::RunScriptIn(dir_, script, &err_); }
  Image Shot(const char* name) { return headless_test::LoadShot(dir_ / name); }

  // The stored lists as another start of the program reads them: paths under the home.
  std::vector<std::string> Relative(const std::vector<FSSpec>& specs) {
    std::vector<std::string> out;
    for (const FSSpec& s : specs) {
      std::string path;
      toolbox::files::PathOfSpec(s, path);
      out.push_back(fs::path(path).lexically_relative(home_).string());
    }
    return out;
  }
  std::vector<std::string> StoredFiles() {
    toolbox::files::ResetPreferences();
    return Relative(framework::RecentFiles());
  }
  std::vector<std::string> StoredFolders() {
    toolbox::files::ResetPreferences();
    return Relative(framework::RecentFolders(false));
  }
  void RecordFolder(const std::string& relative) {
    FSSpec spec;
    ASSERT_EQ(toolbox::files::SpecOfPath((home_ / relative).string(), spec), noErr);
    ASSERT_TRUE(Update_Preferences_Dir(spec));
  }
  bool PreferencesFileExists() const {
    return fs::exists(dir_ / "config" / "zidarereri" / "preferences");
  }

  static std::string Click(int h, int v) {
    return "click " + std::to_string(h) + " " + std::to_string(v) + "\nwait 10\n";
  }
  // Chooses item n (from 1) of a popup whose item 1 opens under the mouse; `separators` of
  // them lie above that item.
  static std::string Pick(int h, int v, int n, int separators = 0) {
    const int target = v + (n - 1 - separators) * kItem + separators * kSeparator;
    return "move " + std::to_string(h) + " " + std::to_string(v) + "\ndown\nwait 10\nmove " +
           std::to_string(h) + " " + std::to_string(target) + "\nup\nwait 10\n";
  }
  // The two alerts of a save that finds no document: the error, then the run loop's report.
  static std::string DismissNoDocument() { return "key return\nwait 10\nkey return\nwait 30\n"; }

  fs::path dir_, home_;
  std::string err_;
  std::vector<std::unique_ptr<StEnv>> env_;
};

const char* kOpenWindow = "wait 30\ncommand 2135\nwait 30\n";
const char* kSaveSheet = "wait 30\ncommand 2134\nwait 60\n";

TEST_F(RecentPlacesProgram, OpeningAFileRecordsItAndTheNextStartOffersItInOpenRecent) {
  // No recent file yet: the menu has no item of that name.
  EXPECT_EQ(Run("menu File \"Open Recent\" \"note.txt\"\n"), 1) << err_;
  EXPECT_FALSE(PreferencesFileExists());

  const std::string open = std::string(kOpenWindow) +
                           Click(kChoosePlaceH, kChooseFavouriteV) +  // Projet
                           Click(kChooseRowH, kChooseRow1V + 2 * kRowHeight) +  // note.txt
                           "screenshot selected.png\n" + Click(kOpenH, kOpenV) +
                           "screenshot opened.png\n";
  ASSERT_EQ(Run(open), 0) << err_;
  const Image selected = Shot("selected.png"), opened = Shot("opened.png");
  ASSERT_GT(selected.width, 0);
  ASSERT_GT(opened.width, 0);
  EXPECT_TRUE(Bluish(selected.At(kOpenFillH, kOpenFillV))) << "Open is not the usable default";
  EXPECT_EQ(selected.At(kChooseBlankH, kChooseBlankV), 0xFFFFFFu);
  EXPECT_NE(opened.At(kChooseBlankH, kChooseBlankV), 0xFFFFFFu) << "the window stayed";

  EXPECT_TRUE(PreferencesFileExists());
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{"Projet/note.txt"});
  EXPECT_TRUE(StoredFolders().empty());

  // The next start lists it under File ▸ Open Recent, where it can be chosen.
  const std::string again = "wait 30\nmove 143 10\ndown\nmove 160 72\nwait 10\n"
                            "screenshot menu.png\nmove 700 700\nup\n"
                            "menu File \"Open Recent\" \"note.txt\"\nwait 5\n";
  EXPECT_EQ(Run(again), 0) << err_;
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{"Projet/note.txt"});
}

TEST_F(RecentPlacesProgram, SavingRecordsTheFolderWhichTheNextStartShowsAndOpensIn) {
  // Save into Projet/Sous: no document behind the sheet, so the save ends with an error after
  // the folder is recorded and the places refilled.
  const std::string save = std::string(kSaveSheet) + Click(kSavePlaceH, kSaveFavouriteV) +
                           Click(kSaveRowH, kSaveRow1V) +  // Sous
                           "key return\nwait 10\n" + DismissNoDocument() +
                           "screenshot saved.png\n";
  ASSERT_EQ(Run(save), 0) << err_;
  EXPECT_EQ(StoredFolders(), std::vector<std::string>{"Projet/Sous"});
  EXPECT_TRUE(StoredFiles().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "Projet/Sous"), fs::directory_iterator()),
            2) << "a file was made";
  const Image saved = Shot("saved.png");
  ASSERT_GT(saved.width, 0);
  EXPECT_NE(saved.At(kSaveIconH, kSaveRecentV), 0xFFFFFFu) << "no recent row in the sheet";

  // The next start: the open window shows Projet/Sous, whose first file it opens; shown again,
  // its recent row leads back to Sous from the favourite.
  const std::string reopen = std::string(kOpenWindow) + "screenshot start.png\n" +
                             Click(kChooseRowH, kChooseRow1V) + Click(kOpenH, kOpenV) +
                             "command 2135\nwait 30\n" +
                             Click(kChoosePlaceH, kChooseFavouriteV) +
                             Click(kChoosePlaceH, kChooseRecentV) +
                             Click(kChooseRowH, kChooseRow1V + kRowHeight) +  // b.txt
                             Click(kOpenH, kOpenV);
  ASSERT_EQ(Run(reopen), 0) << err_;
  EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Projet/Sous/b.txt", "Projet/Sous/a.txt"}));
  const Image start = Shot("start.png");
  ASSERT_GT(start.width, 0);
  EXPECT_NE(start.At(148, kChooseRecentV), 0xFFFFFFu) << "no recent row in the open window";
}

TEST_F(RecentPlacesProgram, TheCompactSaveSheetListsTheRecentFoldersAndSavesIntoOne) {
  RecordFolder("Archives");
  RecordFolder("Projet/Sous");
  ASSERT_EQ(StoredFolders(), (std::vector<std::string>{"Projet/Sous", "Archives"}));
  // The popup: the folder shown (the newest recent one), "-", Desktop, home, Documents, "-",
  // the favourites' title, Projet, "-", the recent folders' title, Sous, Archives.
  const std::string save = std::string(kSaveSheet) + Click(kDisclosureH, kDisclosureV) +
                           "wait 60\nmove " + std::to_string(kPlacesPopupH) + " " +
                           std::to_string(kPlacesPopupV) + "\ndown\nwait 10\n"
                           "screenshot popup.png\nmove 1000 700\nup\nwait 10\n" +
                           Pick(kPlacesPopupH, kPlacesPopupV, 12, 3) + "key return\nwait 10\n" +
                           DismissNoDocument();
  ASSERT_EQ(Run(save), 0) << err_;
  // Saving into the chosen place made it the newest recent folder.
  EXPECT_EQ(StoredFolders(), (std::vector<std::string>{"Archives", "Projet/Sous"}));
}

TEST_F(RecentPlacesProgram, ThePathPopupMovesTheBrowserToTheChosenAncestor) {
  // The open window: from Projet/Sous, item 2 of the popup is Projet, whose note.txt opens.
  const std::string open = std::string(kOpenWindow) + Click(kChoosePlaceH, kChooseFavouriteV) +
                           Click(kChooseRowH, kChooseRow1V) +  // Sous
                           Pick(kChoosePathH, kChoosePathV, 2) + "screenshot moved.png\n" +
                           Click(kChooseRowH, kChooseRow1V + 2 * kRowHeight) +  // note.txt
                           Click(kOpenH, kOpenV);
  ASSERT_EQ(Run(open), 0) << err_;
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{"Projet/note.txt"});

  // The save sheet: from Projet/Sous, item 3 is the home, where Save then goes.
  const std::string save = std::string(kSaveSheet) + Click(kSavePlaceH, kSaveFavouriteV) +
                           Click(kSaveRowH, kSaveRow1V) +  // Sous
                           Pick(kSavePathH, kSavePathV, 3) + "screenshot sheet.png\n" +
                           "key return\nwait 10\n" + DismissNoDocument();
  ASSERT_EQ(Run(save), 0) << err_;
  EXPECT_EQ(StoredFolders(), std::vector<std::string>{"."});
}

}  // namespace
