// Special folders, the sidebar bookmarks, the Trash and the program's own file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Processes.h"
#include "toolbox/files/Trash.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// On failure, err holds the code and the path is empty, so each case can compare both.
std::string PathOfFolder(OSType kind, Boolean create, OSErr* err) {
  FSRef ref;
  *err = FSFindFolder(kOnSystemDisk, kind, create, &ref);
  if (*err) return {};
  std::string path;
  PathOfRef(ref, path);
  return path;
}

// user-dirs.dirs names the desktop as $HOME/Bureau, while Documents falls back to home/Documents.
// Favorites is missing (fnfErr) until kCreateFolder makes it under .local/share, since
// XDG_DATA_HOME is unset. The Trash lies below the test's trash root, and an unknown folder type
// gives paramErr.
TEST(FoldersTest, SpecialFoldersFollowTheEnvironment) {
  TempVolume v;
  std::string home = v.Home();
  mkdir((home + "/.config").c_str(), 0755);
  std::ofstream(home + "/.config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  mkdir((home + "/Bureau").c_str(), 0755);
  mkdir((home + "/Documents").c_str(), 0755);
  struct Case {
    OSType kind;
    Boolean create;
    OSErr result;
    std::string path;
  };
  const Case cases[] = {
      {kCurrentUserFolderType, kDontCreateFolder, noErr, home},
      {kDesktopFolderType, kDontCreateFolder, noErr, home + "/Bureau"},
      {kDocumentsFolderType, kDontCreateFolder, noErr, home + "/Documents"},
      {kPreferencesFolderType, kDontCreateFolder, noErr, home + "/.config"},
      {kFavoritesFolderType, kDontCreateFolder, fnfErr, ""},
      {kFavoritesFolderType, kCreateFolder, noErr, home + "/.local/share/Favorites"},
      {kTrashFolderType, kCreateFolder, noErr, v.Base() + "/trash/files"},
      {FourCC("zzzz"), kCreateFolder, paramErr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OSErr err;
    EXPECT_EQ(PathOfFolder(c.kind, c.create, &err), c.path);
    EXPECT_EQ(err, c.result);
  }
  // XDG_DOCUMENTS_DIR in the environment takes precedence over the default folder, and it is unset
  // again so that later tests see the default.
  setenv("XDG_DOCUMENTS_DIR", (home + "/Bureau").c_str(), 1);
  OSErr err;
  EXPECT_EQ(PathOfFolder(kDocumentsFolderType, kDontCreateFolder, &err), home + "/Bureau");
  unsetenv("XDG_DOCUMENTS_DIR");
  SInt16 foundV = 0;
  SInt32 foundDir = 0;
  // FindFolder gives a volume and a folder ID. A spec made from these with no name must name the
  // folder itself, whose last path component is "home".
  ASSERT_EQ(FindFolder(kOnSystemDisk, kCurrentUserFolderType, kDontCreateFolder, &foundV, &foundDir), noErr);
  FSSpec spec;
  ASSERT_EQ(FSMakeFSSpec(foundV, foundDir, nullptr, &spec), noErr);
  EXPECT_EQ(NameOf(spec), "home");
}

TEST(FoldersTest, SidebarBookmarks) {
  TempVolume v;
  std::string home = v.Home();
  mkdir((home + "/.config").c_str(), 0755);
  mkdir((home + "/.config/gtk-3.0").c_str(), 0755);
  // Only file: URIs are kept, with %20 decoded and the label after the space dropped. The sftp
  // line, the empty line and both NUL lines give nothing. The 17-character length keeps the raw
  // NUL inside the string.
  std::ofstream(home + "/.config/gtk-3.0/bookmarks")
      << "file:///home/u/Mes%20Projets Projets\nsftp://server/dir\nfile:///tmp\n\n"
      // A NUL, escaped or raw, would cut the path where it is used: such a line names no
      // folder.
      << "file:///tmp%00/etc\n" << std::string("file:///tmp\0/etc\n", 17);
  EXPECT_EQ(SidebarBookmarkPaths(), (std::vector<std::string>{"/home/u/Mes Projets", "/tmp"}));
}

// A FIFO, a device or a huge file in place of the desktop's bookmarks or user folder
// settings is neither waited on nor read: it counts as no file, with one note.
TEST(FoldersTest, HostileSettingsFilesAreNotReadAndCountAsNone) {
  // Each kind is made by a shell command that reads the target file's path from the variable F.
  const struct {
    const char* what;
    const char* make;  // shell command; $F is the file
  } kinds[] = {
      {"a FIFO", "mkfifo \"$F\""},
      {"a link to /dev/zero", "ln -s /dev/zero \"$F\""},
      {"a sparse file of 1 GB", "truncate -s 1G \"$F\""},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // A new TempVolume for each kind gives a clean home, free of the files the previous kind left
    // behind.
    TempVolume v;
    const std::string home = v.Home();
    ASSERT_EQ(std::system(("mkdir -p '" + home + "/.config/gtk-3.0'").c_str()), 0);
    // All three places the settings may be read from are replaced, including the older
    // ~/.gtk-bookmarks.
    for (const char* name : {"/.config/user-dirs.dirs", "/.config/gtk-3.0/bookmarks",
                             "/.gtk-bookmarks"}) {
      setenv("F", (home + name).c_str(), 1);
      ASSERT_EQ(std::system(kind.make), 0);
    }
    unsetenv("F");
    ::testing::internal::CaptureStderr();
    std::string desktop;
    // With user-dirs.dirs counting as absent, the desktop falls back to home/Desktop.
    ASSERT_TRUE(SpecialFolderPath(kDesktopFolderType, desktop));
    EXPECT_EQ(desktop, home + "/Desktop");
    EXPECT_TRUE(SidebarBookmarkPaths().empty());
    // The second call must add no further note, which the single-occurrence check below verifies.
    EXPECT_TRUE(SidebarBookmarkPaths().empty());
    const std::string err = ::testing::internal::GetCapturedStderr();
    for (const char* name : {"/.config/user-dirs.dirs", "/.config/gtk-3.0/bookmarks"}) {
      const std::string path = home + name;
      const std::size_t at = err.find(path);
      EXPECT_NE(at, std::string::npos) << err;
      EXPECT_EQ(err.find(path, at + 1), std::string::npos) << "one note: " << err;
    }
  }
}

// MoveToTrash puts the item under files/ and writes info/<name>.trashinfo, whose first lines are
// "[Trash Info]" and "Path=" followed by the original path. A second item with a name already in
// the Trash gets ".2" added, and its info file follows that new name.
TEST(FoldersTest, TrashKeepsWhereItemsCameFrom) {
  TempVolume v;
  v.MakeFile("gone.txt", "x");
  v.MakeFolder("other");
  v.MakeFile("other/gone.txt", "y");
  std::string where;
  ASSERT_EQ(MoveToTrash(v.Path("gone.txt"), &where), noErr);
  EXPECT_EQ(where, v.Base() + "/trash/files/gone.txt");
  std::ifstream info(v.Base() + "/trash/info/gone.txt.trashinfo");
  std::string line1, line2;
  std::getline(info, line1);
  std::getline(info, line2);
  EXPECT_EQ(line1, "[Trash Info]");
  EXPECT_EQ(line2, "Path=" + v.Path("gone.txt"));
  // A second item of the same name gets a name of its own; moving goes through FSMoveObject.
  FSRef item = v.Ref("other/gone.txt");
  FSRef trash;
  ASSERT_EQ(FSFindFolder(kOnSystemDisk, kTrashFolderType, kCreateFolder, &trash), noErr);
  FSRef moved;
  ASSERT_EQ(FSMoveObject(&item, &trash, &moved), noErr);
  std::string movedPath;
  ASSERT_EQ(PathOfRef(moved, movedPath), noErr);
  EXPECT_EQ(movedPath, v.Base() + "/trash/files/gone.txt.2");
  struct stat st;
  EXPECT_EQ(stat((v.Base() + "/trash/info/gone.txt.2.trashinfo").c_str(), &st), 0);
  // A path with nothing there gives fnfErr, and a null out-pointer for the new location is
  // accepted.
  EXPECT_EQ(MoveToTrash(v.Path("nothing"), nullptr), fnfErr);
}

TEST(FoldersTest, ProgramFile) {
  TempVolume v;
  v.MakeFolder("App.app/Contents/MacOS");
  v.MakeFile("App.app/Contents/MacOS/App", "\x7F" "ELF");
  // The faked program file must be reported through GetProcessInformation as "App", in the MacOS
  // folder. Its process name must have length 3, for "App". kCurrentProcess must be accepted, and
  // an unknown number gives procNotFound.
  SetApplicationFileForTesting(v.Path("App.app/Contents/MacOS/App"));
  ProcessSerialNumber psn;
  ASSERT_EQ(GetCurrentProcess(&psn), noErr);
  FSSpec spec;
  Str255 name;
  ProcessInfoRec info;
  info.processAppSpec = &spec;
  info.processName = name;
  ASSERT_EQ(GetProcessInformation(&psn, &info), noErr);
  EXPECT_EQ(NameOf(spec), "App");
  EXPECT_EQ(SInt32(spec.parID), v.DirID("App.app/Contents/MacOS"));
  EXPECT_EQ(name[0], 3);
  ProcessSerialNumber current{0, kCurrentProcess};
  EXPECT_EQ(GetProcessInformation(&current, &info), noErr);
  ProcessSerialNumber other{0, 77};
  EXPECT_EQ(GetProcessInformation(&other, &info), procNotFound);
  SetApplicationFileForTesting("");
  // Once the override is cleared with "", the program's own file path is used again, and it is not
  // empty.
  EXPECT_FALSE(ApplicationFilePath().empty());
}

TEST(FoldersTest, LockAndAccess) {
  TempVolume v;
  v.MakeFolder("open");
  v.MakeFolder("readonly");
  v.MakeFile("f", "x");
  chmod(v.Path("readonly").c_str(), 0555);
  struct Case {
    const char* item;
    OSErr result;
    bool write;
  };
  // Root bypasses permission bits, so the read-only folder is expected to show write access only
  // when the test runs as root. A plain file is not a folder and gives dirNFErr.
  const Case cases[] = {{"open", noErr, true}, {"readonly", noErr, geteuid() == 0}, {"f", dirNFErr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    FSRef ref = v.Ref(c.item);
    SInt32 owner, group, rights = 0;
    EXPECT_EQ(FSGetDirAccess(&ref, &owner, &group, &rights), c.result);
    if (c.result == noErr) {
      EXPECT_EQ((rights & 0x04000000) != 0, c.write);
      EXPECT_TRUE(rights & 0x80000000);
    }
    // FSCheckLock must give noErr for every item here, the read-only folder included.
    EXPECT_EQ(FSCheckLock(&ref), noErr);
  }
}

}  // namespace
