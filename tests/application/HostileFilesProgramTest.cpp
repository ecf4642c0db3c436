// The built program over a home of the test's own with hostile files where it keeps its
// preferences and where the desktop keeps its bookmarks and user folder settings: a FIFO, a
// link to /dev/zero or a huge sparse file neither hangs its start nor takes its memory, and
// a preferences lock that another process holds makes a menu command give up its change
// with a note instead of waiting for ever. Also: both sheets of the toolbar window shown and
// the program quit, which under the sanitizers checks that nothing they made is left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/URecentItems.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Preferences.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A home folder of the test's own; the program started from the test and the test itself
// find their preferences there.
class PrivateHome {
 public:
  PrivateHome() {
    std::string templ = (fs::temp_directory_path() / "zhostileXXXXXX").string();
    path_ = mkdtemp(templ.data());
    fs::create_directories(home() / ".config" / "gtk-3.0");
    fs::create_directories(home() / "Documents");
    fs::create_directories(home() / "Desktop");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? old : "", old != nullptr});
    }
    setenv("HOME", home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home() / ".local" / "share").c_str(), 1);
    toolbox::files::ResetPreferences();
  }
  ~PrivateHome() {
    toolbox::files::ResetPreferences();
    for (const Saved& s : saved_) {
      if (s.had) setenv(s.name, s.value.c_str(), 1);
      else unsetenv(s.name);
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path home() const { return path_ / "home"; }
  fs::path preferencesFolder() const { return home() / ".config" / "zidarereri"; }
  const fs::path& path() const { return path_; }

  // Runs the program headless on a script; its exit status (-1 when it did not exit) and
  // standard error.
  int Run(const std::string& script, std::string* err) const {
    std::ofstream(path_ / "run.script") << script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (path_ / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, path_.c_str());
    std::vector<std::string> args = {Z_PROGRAM_PATH, "--script", "run.script"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Headless, without the X display even under one: nothing of the desktop's libraries is
    // loaded.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(path_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    if (err) *err = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The number of entries of the stored recent-file list, as a later run reads it.
  std::size_t StoredRecentFiles() const {
    toolbox::files::ResetPreferences();
    CFArrayValue list;
    CFPreferencesCopyAppValue(framework::kRecentFilesKey, kCFPreferencesCurrentApplication,
                              &list);
    return list.size();
  }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool had;
  };
  fs::path path_;
  std::vector<Saved> saved_;
};

// Starts, shows the save sheet (the recent folders and the places list of favourites and
// bookmarks), collapses it to its compact form (the places popup of the user's folders) and
// quits.
const char* kShowSaveSheetScript = "wait 30\ncommand 2134\nwait 30\nclick 669 144\nwait 30\nquit\n";

TEST(HostileFilesProgram, AFifoADeviceOrAHugeFileInPlaceOfASettingsFileIsPassedOver) {
  const struct {
    const char* what;
    const char* file;  // under the home folder
    const char* make;  // shell command; $F is the file
  } cases[] = {
      {"a FIFO as the preferences", ".config/zidarereri/preferences", "mkfifo \"$F\""},
      {"a link to /dev/zero as the preferences", ".config/zidarereri/preferences",
       "ln -s /dev/zero \"$F\""},
      {"a sparse file of 1 GB as the preferences", ".config/zidarereri/preferences",
       "truncate -s 1G \"$F\""},
      {"a FIFO as the sidebar bookmarks", ".config/gtk-3.0/bookmarks", "mkfifo \"$F\""},
      {"a link to /dev/zero as the sidebar bookmarks", ".config/gtk-3.0/bookmarks",
       "ln -s /dev/zero \"$F\""},
      {"a FIFO as the user folder settings", ".config/user-dirs.dirs", "mkfifo \"$F\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateHome home;
    const fs::path file = home.home() / c.file;
    fs::create_directories(file.parent_path());
    setenv("F", file.c_str(), 1);
    ASSERT_EQ(std::system(c.make), 0);
    unsetenv("F");
    std::string err;
    EXPECT_EQ(home.Run(kShowSaveSheetScript, &err), 0) << err;
    EXPECT_NE(err.find(file.string()), std::string::npos) << "a note names the file: " << err;
    // What stands there is left as it was.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(file)),
              std::string(c.make).rfind("truncate", 0) == 0);
  }
}

// Another process holds the preferences lock and never lets it go: Open Recent ▸ Clear Menu
// gives up after the lock's bounded wait, says so, and the stored list keeps its file; once
// the lock is free the same command clears it.
TEST(HostileFilesProgram, AHeldPreferencesLockMakesAMenuCommandDropItsChangeNotWait) {
  PrivateHome home;
  const fs::path document = home.home() / "Documents" / "Notes.txt";
  std::ofstream(document) << "x";
  FSSpec spec;
  ASSERT_EQ(toolbox::files::SpecOfPath(document.string(), spec), noErr);
  ASSERT_TRUE(Update_Preferences_File(spec));
  ASSERT_EQ(home.StoredRecentFiles(), 1u);

  int held[2], release[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  const fs::path lock = home.preferencesFolder() / "preferences.lock";
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(held[0]);
    close(release[1]);
    const int fd = open(lock.c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(2);
    if (write(held[1], "x", 1) != 1) _exit(3);
    char c;
    while (read(release[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(held[1]);
  close(release[0]);
  char c = 0;
  ASSERT_EQ(read(held[0], &c, 1), 1);
  close(held[0]);

  const std::string clear = "wait 30\nmenu File \"Open Recent\" \"Clear Menu\"\nwait 5\nquit\n";
  std::string err;
  EXPECT_EQ(home.Run(clear, &err), 0) << err;
  EXPECT_NE(err.find(lock.string()), std::string::npos) << err;
  EXPECT_NE(err.find("held by another program"), std::string::npos) << err;
  EXPECT_NE(err.find("the change is dropped"), std::string::npos) << err;
  EXPECT_EQ(home.StoredRecentFiles(), 1u) << "nothing lost";

  close(release[1]);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(home.Run(clear, &err), 0) << err;
  EXPECT_EQ(home.StoredRecentFiles(), 0u);
}

// The toolbar window's sheet ("Feuille") and the save sheet, each shown and put away, then
// the program quits: its exit status is 0, also under the leak checker.
TEST(HostileFilesProgram, ShowingBothSheetsAndQuittingLeavesNothingBehind) {
  PrivateHome home;
  std::string err;
  EXPECT_EQ(home.Run("wait 30\ncommand 1234\nwait 60\ncommand 1234\nwait 60\n"
                     "command 2134\nwait 60\nkey escape\nwait 60\nquit\n",
                     &err),
            0)
      << err;
  EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
}

}  // namespace
