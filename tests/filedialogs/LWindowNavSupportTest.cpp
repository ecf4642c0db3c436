// What the open window and the save sheet share: the names a new file may take, making a
// file and writing over one without losing it (over fixture folders, a read-only mount and a
// full one where the machine lets tests mount), the volume rows of the places list, and the
// two forms' geometry.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "filedialogs/LWindowNavSave.h"
#include "filedialogs/LWindowNavSupport.h"
#include "framework/LTableArrayStorage.h"
#include "framework/LTableView.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Returns the file's bytes as one string; a file that cannot be opened reads as an empty string,
// just like an empty file.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes `text` into a file the way a document would.
void WriteInto(const FSSpec& file, const std::string& text) {
  SInt16 ref = 0;
  // Failures throw rather than return, so a callback that uses this fails the way a document's own
  // writer would; the tests of failed replaces depend on that.
  if (FSpOpenDF(&file, 3, &ref) != noErr) throw std::runtime_error("open");
  // FSWrite sets count to the bytes actually written, so a short write (a full disk) shows up in
  // the comparison below even when no error comes back.
  SInt32 count = SInt32(text.size());
  const OSErr err = FSWrite(ref, &count, text.data());
  // The file is closed before the result is checked, so a throw never leaves the reference open.
  FSClose(ref);
  if (err != noErr || count != SInt32(text.size())) throw std::runtime_error("write");
}

// The expected vectors these results are compared with list every entry, so any leftover temporary
// or aside file fails the comparison.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  ListFolder(folder, names);
  return names;
}

// ---- Names ---------------------------------------------------------------------------------

TEST(NavNames, TypedNamesThatCannotNameAFileAreRefusedWithAMessage) {
  struct Case {
    std::string name;
    bool refused;
  };
  const Case cases[] = {
      {"", true},
      {".", true},
      {"..", true},
      {"a/b", true},
      {std::string("a\0b", 3), true},
      {std::string(256, 'x').substr(0, 255), false},  // 255 bytes on the host: fits
      {std::string(130, '\x8E'), true},                // 130 "é": 260 bytes on the host
      {"Rapport.txt", false},
      {"...", false},
      {".cach\x8E", false},
      {"x#1F.txt", false},
  };
  for (const Case& c : cases) {
    const PStr name(c.name);
    // An empty message means the name is accepted; the message is printed on failure to show why a
    // name was judged as it was.
    const std::string problem = filedialogs::NavNameProblem(name);
    EXPECT_EQ(!problem.empty(), c.refused) << '"' << c.name << '"' << " : " << problem;
  }
}

// ---- Making a file and writing over one ----------------------------------------------------

class NavFileWriting : public ::testing::Test {
 protected:
  // Every test starts from one folder holding one file with known contents, so each can check that
  // the old data survived.
  void SetUp() override {
    vol.MakeFolder("Docs");
    vol.MakeFile("Docs/old.txt", "old contents");
  }
  TempVolume vol;
};

TEST_F(NavFileWriting, ANewFileIsMadeEmptyAndATakenNameIsSeenBeforehand) {
  const FSSpec folder = vol.Spec("Docs");
  // A taken name must be reported before any create is tried, because creating over it fails
  // instead of replacing.
  EXPECT_TRUE(filedialogs::NavNameTaken(folder, PStr("old.txt")));
  EXPECT_FALSE(filedialogs::NavNameTaken(folder, PStr("new.txt")));
  FSSpec file;
  ASSERT_EQ(filedialogs::NavCreateFile(folder, PStr("new.txt"), file), noErr);
  EXPECT_EQ(NameOf(file), "new.txt");
  EXPECT_EQ(Read(vol.Path("Docs/new.txt")), "");
  // Creating under a name that already exists returns an error and leaves the existing file's
  // contents untouched.
  EXPECT_NE(filedialogs::NavCreateFile(folder, PStr("old.txt"), file), noErr);
  EXPECT_EQ(Read(vol.Path("Docs/old.txt")), "old contents");
}

TEST_F(NavFileWriting, ReplacingHandsTheFinalFileAndKeepsTheOldOneAsideUntilWritten) {
  std::string seenName;
  FSSpec file;
  const OSErr err = filedialogs::NavReplaceFile(
      vol.Spec("Docs"), PStr("old.txt"),
      [&](FSSpec& handed) {
        // The name is kept so that, after the call, the test can check that the handed record
        // named the final file and not a temporary one.
        seenName = NameOf(handed);
        // The document writes under the final name, into a new empty file; the old one is
        // still whole beside it under a hidden name.
        EXPECT_EQ(Read(vol.Path("Docs/old.txt")), "");
        const std::vector<std::string> names = Entries(vol.Path("Docs"));
        ASSERT_EQ(names.size(), 2u);
        // With exactly two entries, the one that is not the final name is the old file moved
        // aside.
        const std::string aside = names[0] == "old.txt" ? names[1] : names[0];
        EXPECT_EQ(aside.front(), '.');
        EXPECT_EQ(Read(vol.Path("Docs/" + aside)), "old contents");
        // The write goes through the handed record, which already names the final file, so no
        // rename is needed afterwards.
        WriteInto(handed, "new contents");
      },
      file);
  ASSERT_EQ(err, noErr);
  // The record the document was handed still names the file once the replace is done.
  EXPECT_EQ(seenName, "old.txt");
  EXPECT_EQ(NameOf(file), "old.txt");
  EXPECT_EQ(Read(vol.Path("Docs/old.txt")), "new contents");
  // Once the callback returns, the aside copy is removed and only the final file is left.
  EXPECT_EQ(Entries(vol.Path("Docs")), std::vector<std::string>{"old.txt"});
}

TEST_F(NavFileWriting, TheReplacingFileHasTheOldOnesModeBeforeAnyDataIsWritten) {
  struct Case {
    const char* what;
    mode_t mode;
  } const cases[] = {{"private", 0600}, {"executable", 0755}, {"read-only", 0444},
                     {"group-writable", 0660}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = vol.Path("Docs/old.txt");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    // Another group of the user's (any group, for the superuser) goes to the new file too.
    if (geteuid() == 0) {
      // Only the superuser may give a file any group, so the group is changed only when running as
      // root; otherwise the file keeps its existing group.
      ASSERT_EQ(chown(path.c_str(), uid_t(-1), gid_t(65534)), 0);
    }
    struct stat old;
    ASSERT_EQ(stat(path.c_str(), &old), 0);
    mode_t whileWriting = 0;
    FSSpec file;
    ASSERT_EQ(filedialogs::NavReplaceFile(
                  vol.Spec("Docs"), PStr("old.txt"),
                  [&](FSSpec& handed) {
                    struct stat st;
                    ASSERT_EQ(stat(path.c_str(), &st), 0);
                    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and
                    // drops the file-type bits.
                    whileWriting = st.st_mode & 07777;
                    WriteInto(handed, std::string("new ") + c.what);
                  },
                  file),
              noErr);
    // Never more open to others than the old file while the data goes in; the owner may
    // write so that the document can.
    EXPECT_EQ(whileWriting, c.mode | S_IWUSR);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // After the replace the old mode is back exactly: for 0444 the file is 0644 while being
    // written and 0444 afterwards.
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    // The group checked here was read before the replace, so a group changed above must carry over
    // to the new file.
    EXPECT_EQ(st.st_gid, old.st_gid);
    EXPECT_EQ(Read(path), std::string("new ") + c.what);
  }
}

TEST_F(NavFileWriting, AFolderOfTheNameIsNotWrittenOver) {
  vol.MakeFolder("Docs/Dossier");
  vol.MakeFile("Docs/Dossier/inside.txt", "inside");
  bool wrote = false;
  FSSpec file;
  EXPECT_NE(filedialogs::NavReplaceFile(vol.Spec("Docs"), PStr("Dossier"),
                                        [&](FSSpec&) { wrote = true; }, file),
            noErr);
  // A folder under the name is refused before the callback runs, so the document never writes
  // anything.
  EXPECT_FALSE(wrote);
  EXPECT_EQ(Read(vol.Path("Docs/Dossier/inside.txt")), "inside");
  // No aside copy is left next to the untouched folder.
  EXPECT_EQ(Entries(vol.Path("Docs")), (std::vector<std::string>{"Dossier", "old.txt"}));
}

// A name of 255 bytes, the longest a file may have: every call that takes a typed name ends
// and makes or finds the file.
TEST_F(NavFileWriting, ANameOfTheLongestLengthIsMadeFoundAndReplaced) {
  // 251 bytes plus the 4 of ".txt" make 255, the longest name accepted.
  const std::string longName = std::string(251, 'n') + ".txt";
  ASSERT_EQ(longName.size(), 255u);
  const PStr name(longName);
  ASSERT_TRUE(filedialogs::NavNameProblem(name).empty());
  std::vector<UniChar> unicode;
  ASSERT_TRUE(filedialogs::NavNameToUnicode(name, unicode));
  // Every byte here is ASCII, so each one maps to exactly one UTF-16 unit: 255 in, 255 out.
  EXPECT_EQ(unicode.size(), 255u);
  const FSSpec folder = vol.Spec("Docs");
  EXPECT_FALSE(filedialogs::NavNameTaken(folder, name));
  FSSpec file;
  ASSERT_EQ(filedialogs::NavCreateFile(folder, name, file), noErr);
  // The name made under the longest length must also be found again; a name cut short on the way
  // would not be.
  EXPECT_TRUE(filedialogs::NavNameTaken(folder, name));
  ASSERT_EQ(filedialogs::NavReplaceFile(
                folder, name, [&](FSSpec& handed) { WriteInto(handed, "long"); }, file),
            noErr);
  EXPECT_EQ(Read(vol.Path("Docs/" + longName)), "long");
}

TEST_F(NavFileWriting, AWriteThatFailsLeavesTheOldFileAndNoTemporaryOne) {
  FSSpec file;
  // An exception thrown by the callback leaves NavReplaceFile with its own type, so the document's
  // error reaches the caller unchanged.
  EXPECT_THROW(filedialogs::NavReplaceFile(
                   vol.Spec("Docs"), PStr("old.txt"),
                   [&](FSSpec& temp) {
                     WriteInto(temp, "half");
                     throw std::runtime_error("the document failed");
                   },
                   file),
               std::runtime_error);
  EXPECT_EQ(Read(vol.Path("Docs/old.txt")), "old contents");
  // The half-written temporary file is removed and the aside copy goes back under the old name.
  EXPECT_EQ(Entries(vol.Path("Docs")), std::vector<std::string>{"old.txt"});
}

TEST_F(NavFileWriting, AFolderThatWentAwayGivesAnErrorAndAMessage) {
  const FSSpec folder = vol.Spec("Docs");
  // The spec is taken first and the folder removed afterwards, so the spec names a folder that no
  // longer exists.
  ASSERT_EQ(std::system(("rm -rf '" + vol.Path("Docs") + "'").c_str()), 0);
  FSSpec file;
  const OSErr err = filedialogs::NavCreateFile(folder, PStr("a.txt"), file);
  EXPECT_NE(err, noErr);
  // The message must include the typed name so the user can tell which file failed.
  EXPECT_NE(filedialogs::NavCreateErrorMessage(PStr("a.txt"), err).find("a.txt"),
            std::string::npos);
}

// A small file system mounted inside the fixture, when the machine lets tests mount.
class NavFileWritingOnMounts : public NavFileWriting {
 protected:
  bool Mount(const std::string& options) {
    mountPoint = vol.Path("Mount");
    vol.MakeFolder("Mount");
    // Mounting usually needs privileges; when it fails the caller skips the test instead of
    // failing it.
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    // Set only on success so that TearDown unmounts only what this fixture mounted.
    mounted = true;
    return true;
  }
  void Remount(unsigned long flags, const std::string& options) {
    // MS_REMOUNT changes the flags of the existing mount, so files made before it, such as
    // kept.txt, remain; with MS_RDONLY they become read-only.
    ASSERT_EQ(mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT | flags, options.c_str()), 0);
  }
  void TearDown() override {
    // A lazy detach lets teardown go on even if something still uses the mount, and it happens
    // before the fixture's folder is removed.
    if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
  }
  std::string mountPoint;
  bool mounted = false;
};

TEST_F(NavFileWritingOnMounts, AReadOnlyFolderRefusesTheFileAndTheOldOneStays) {
  if (!Mount("size=256k")) GTEST_SKIP() << "cannot mount a tmpfs here";
  vol.MakeFile("Mount/kept.txt", "kept");
  // The file is made while the mount is still writable, then the whole mount is made read-only.
  Remount(MS_RDONLY, "size=256k");
  const FSSpec folder = vol.Spec("Mount");
  FSSpec file;
  const OSErr err = filedialogs::NavCreateFile(folder, PStr("new.txt"), file);
  EXPECT_NE(err, noErr);
  EXPECT_FALSE(filedialogs::NavCreateErrorMessage(PStr("new.txt"), err).empty());
  bool wrote = false;
  EXPECT_NE(filedialogs::NavReplaceFile(folder, PStr("kept.txt"),
                                        [&](FSSpec&) { wrote = true; }, file),
            noErr);
  // The read-only folder is refused before the callback runs.
  EXPECT_FALSE(wrote);
  EXPECT_EQ(Read(vol.Path("Mount/kept.txt")), "kept");
}

TEST_F(NavFileWritingOnMounts, AFullDiskLosesNothingWhenTheNewFileCannotBeWritten) {
  if (!Mount("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs here";
  vol.MakeFile("Mount/kept.txt", "kept");
  const FSSpec folder = vol.Spec("Mount");
  FSSpec file;
  EXPECT_THROW(filedialogs::NavReplaceFile(folder, PStr("kept.txt"),
                                           [&](FSSpec& temp) {
                                             // 512 KiB cannot fit on a 64 KiB tmpfs, so the write
                                             // comes up short and WriteInto throws.
                                             WriteInto(temp, std::string(512 * 1024, 'z'));
                                           },
                                           file),
               std::runtime_error);
  EXPECT_EQ(Read(vol.Path("Mount/kept.txt")), "kept");
  // The full disk still leaves no temporary file behind, only the original.
  EXPECT_EQ(Entries(vol.Path("Mount")), std::vector<std::string>{"kept.txt"});
}

// ---- Volume rows -----------------------------------------------------------------------------

class NavVolumeRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each row holds one FSSpec, and one column is added so that rows can be stored.
    list.SetTableStorage(new LTableArrayStorage(&list, sizeof(FSSpec)));
    list.InsertCols(1, 0);
    favourite = vol.Spec("");
    // A parent other than the root marks this row as a place, not a volume, so volume deletion
    // must leave it alone.
    favourite.parID = 77;  // a place that is no volume root
    filedialogs::InsertPlacesRow(&list, 0, favourite);
  }
  std::vector<SInt16> RowVolumes() {
    // Collects the volume reference of every row in order, which shows where a new volume row
    // went.
    std::vector<SInt16> out;
    for (SInt32 row = 1; row <= filedialogs::PlacesRowCount(&list); ++row)
      out.push_back(filedialogs::PlacesRow(&list, row).vRefNum);
    return out;
  }
  TempVolume vol;
  LTableView list;
  FSSpec favourite;
};

TEST_F(NavVolumeRows, AVolumeComesOnceAtTheTopAndGoesWithoutTakingOtherRows) {
  SInt32 count = 0;
  FSSpec root;
  ASSERT_TRUE(filedialogs::InsertVolumeRow(&list, count, vol.VRefNum(), root));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(SInt32(root.parID), fsRtParID);
  // The volume row goes above the favourite, and both rows lie on the same volume.
  EXPECT_EQ(RowVolumes(), (std::vector<SInt16>{vol.VRefNum(), vol.VRefNum()}));
  // Listed already: nothing changes.
  EXPECT_FALSE(filedialogs::InsertVolumeRow(&list, count, vol.VRefNum(), root));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(filedialogs::PlacesRowCount(&list), 2);
  // An unknown volume has no root to list, and going it removes nothing.
  EXPECT_FALSE(filedialogs::InsertVolumeRow(&list, count, SInt16(-999), root));
  EXPECT_FALSE(filedialogs::DeleteVolumeRow(&list, count, SInt16(-999)));
  // The volume goes: its row only; the favourite on it stays.
  EXPECT_TRUE(filedialogs::DeleteVolumeRow(&list, count, vol.VRefNum()));
  // The count follows the number of volume rows, not all rows, so it drops to 0 while the
  // favourite stays.
  EXPECT_EQ(count, 0);
  ASSERT_EQ(filedialogs::PlacesRowCount(&list), 1);
  EXPECT_TRUE(EqualFSSpec(filedialogs::PlacesRow(&list, 1), favourite));
}

TEST_F(NavVolumeRows, MountPointsOfTheAutomounterAreNeverListed) {
  struct Case {
    const char* name;
    SInt32 parent;
    bool hidden;
  };
  // A name is hidden only directly under the volume root: the same "Servers" under parent 2 is
  // shown, and near names such as "Server" are shown too.
  const Case cases[] = {{"automount", fsRtParID, true},   {"Servers", fsRtParID, true},
                        {"automount/Servers", fsRtParID, true}, {"Servers", 2, false},
                        {"Server", fsRtParID, false},      {"automounts", fsRtParID, false}};
  for (const Case& c : cases) {
    FSSpec spec;
    spec.parID = c.parent;
    toolbox::text::StringToPascal(c.name, spec.name);
    EXPECT_EQ(filedialogs::IsHiddenMountPoint(spec), c.hidden) << c.name;
  }
  TempVolume servers("Servers");
  SInt32 count = 0;
  FSSpec root;
  // A real volume whose name matches a hidden mount point is refused, and the count is left at 0.
  EXPECT_FALSE(filedialogs::InsertVolumeRow(&list, count, servers.VRefNum(), root));
  EXPECT_EQ(count, 0);
}

TEST_F(NavVolumeRows, TheListHoldsTheVolumesAboveTheFavouritesAboveTheRecentFolders) {
  vol.MakeFolder("Recent1");
  vol.MakeFolder("Recent2");
  // The recent-folders source is swapped for a fixed pair so that the last two rows are known.
  filedialogs::NavRecent().recentFolders = [&](bool) {
    return std::vector<FSSpec>{vol.Spec("Recent1"), vol.Spec("Recent2")};
  };
  const SInt32 volumes = filedialogs::FillPlacesList(&list, nullptr);
  // Restored right after filling, before any ASSERT can return early, so later tests get the usual
  // source back.
  filedialogs::ResetNavRecent();
  const SInt32 rows = filedialogs::PlacesRowCount(&list);
  ASSERT_GE(volumes, 1);
  // At least the volumes plus the two recent folders; any favourites lie between them.
  ASSERT_GE(rows, volumes + 2);
  for (SInt32 row = 1; row <= volumes; ++row)
    EXPECT_EQ(SInt32(filedialogs::PlacesRow(&list, row).parID), fsRtParID) << row;
  // The recent folders come last, in the order the source gave them.
  EXPECT_EQ(NameOf(filedialogs::PlacesRow(&list, rows - 1)), "Recent1");
  EXPECT_EQ(NameOf(filedialogs::PlacesRow(&list, rows)), "Recent2");
  bool listed = false;
  for (SInt32 row = 1; row <= volumes; ++row)
    listed = listed || filedialogs::PlacesRow(&list, row).vRefNum == vol.VRefNum();
  EXPECT_TRUE(listed);
}

// ---- The two forms' geometry -----------------------------------------------------------------

TEST(NavSaveGeometry, TheCompactFormIsCentredOnTheParentAndKeepsItsTop) {
  struct Case {
    Rect parent;
    Rect expanded;
    Rect compact;
  };
  const Case cases[] = {
      {{100, 300, 500, 900}, {122, 280, 542, 920}, {122, 350, 272, 850}},
      {{0, 301, 10, 900}, {40, 0, 400, 600}, {40, 350, 190, 850}},  // (301 + 900) / 2 = 600
      {{0, -901, 10, -300}, {5, -1, 6, 0}, {5, -850, 155, -350}},   // toward zero: -600
  };
  for (const Case& c : cases) {
    // The compact form is 500 wide and 150 tall: left is the parent's centre minus 250, so 600 −
    // 250 = 350 and 350 + 500 = 850; top is the expanded top, 122, and bottom is 122 + 150 = 272.
    const Rect r = LWindowNavSave::CompactBounds(c.parent, c.expanded);
    EXPECT_EQ(r.left, c.compact.left);
    EXPECT_EQ(r.top, c.compact.top);
    EXPECT_EQ(r.right, c.compact.right);
    EXPECT_EQ(r.bottom, c.compact.bottom);
  }
}

TEST(NavSaveGeometry, ExpandingRestoresTheSizeCentredWithTheCurrentTop) {
  struct Case {
    Rect parent;
    Rect expanded;
    Rect current;
    Rect result;
  };
  const Case cases[] = {
      {{100, 300, 500, 900}, {122, 280, 542, 920}, {130, 350, 280, 850}, {130, 280, 550, 920}},
      {{100, 300, 500, 901}, {0, 0, 101, 641}, {7, 0, 9, 0}, {7, 280, 108, 921}},
  };
  for (const Case& c : cases) {
    // The expanded size is kept and centred on the parent, with the top taken from the current
    // frame: width 641 with centre (300 + 901) / 2 = 600 gives 600 − 320 = 280 and 280 + 641 =
    // 921; top 7 plus height 101 gives 108.
    const Rect r = LWindowNavSave::ExpandedBounds(c.parent, c.expanded, c.current);
    EXPECT_EQ(r.left, c.result.left);
    EXPECT_EQ(r.top, c.result.top);
    EXPECT_EQ(r.right, c.result.right);
    EXPECT_EQ(r.bottom, c.result.bottom);
  }
}

}  // namespace
