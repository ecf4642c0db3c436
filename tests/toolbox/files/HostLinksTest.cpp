// Folders as other programs leave them: symbolic links in a path and as user folders,
// folders renamed behind the program's back, hard links, and aliases whose item was
// deleted and whose inode came back as another file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/Folders.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The folder chain of an FSSpec up to the volume's root, as the browser walks it.
std::vector<std::string> FolderChain(const FSSpec& spec) {
  std::vector<std::string> names;
  SInt32 dirID = spec.parID;
  for (int guard = 0; guard < 64; ++guard) {
    CInfoPBRec pb;
    Str255 name = {};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = spec.vRefNum;
    pb.dirInfo.ioDrDirID = dirID;
    pb.dirInfo.ioFDirIndex = -1;
    if (PBGetCatInfoSync(&pb) != noErr) {
      names.push_back("<lost>");
      break;
    }
    names.push_back(std::string(reinterpret_cast<char*>(name + 1), name[0]));
    if (dirID == fsRtDirID) break;
    dirID = pb.dirInfo.ioDrParID;
  }
  return names;
}

class HostLinksTest : public ::testing::Test {
 protected:
  TempVolume vol;
};

TEST_F(HostLinksTest, ItemsReachedThroughALinkedFolderAreItemsOfTheRealFolder) {
  vol.MakeFile("real/x.txt", "x");
  vol.MakeFolder("real/a/b");
  vol.MakeLink("linked", vol.Path("real"));
  vol.MakeLink("relative", "real/a");
  struct Case {
    const char* through;
    const char* real;
    std::vector<std::string> chain;  // the folders above it, up to the volume
  };
  const Case cases[] = {
      {"linked/x.txt", "real/x.txt", {"real", "TestVol"}},
      {"linked/a/b", "real/a/b", {"a", "real", "TestVol"}},
      {"relative/b", "real/a/b", {"a", "real", "TestVol"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.through);
    FSSpec spec;
    ASSERT_EQ(SpecOfPath(vol.Path(c.through), spec), noErr);
    EXPECT_TRUE(EqualFSSpec(spec, vol.Spec(c.real)));
    EXPECT_EQ(FolderChain(spec), c.chain);
    std::string path;
    ASSERT_EQ(PathOfSpec(spec, path), noErr);
    EXPECT_EQ(path, vol.Path(c.real));
  }
  FSSpec file;
  ASSERT_EQ(SpecOfPath(vol.Path("linked/x.txt"), file), noErr);
  FInfo info;
  EXPECT_EQ(FSpGetFInfo(&file, &info), noErr);
  SInt16 fork = 0;
  ASSERT_EQ(FSpOpenDF(&file, fsRdPerm, &fork), noErr);
  FSClose(fork);
  // The link itself stays an alias file of its own folder.
  FSSpec link;
  ASSERT_EQ(SpecOfPath(vol.Path("linked"), link), noErr);
  EXPECT_EQ(SInt32(link.parID), fsRtDirID);
  EXPECT_EQ(NameOf(link), "linked");
}

TEST_F(HostLinksTest, AUserFolderThatIsALinkIsFound) {
  vol.MakeFolder("elsewhere/docs");
  mkdir((vol.Home() + "/.config").c_str(), 0755);
  if (symlink(vol.Path("elsewhere/docs").c_str(), (vol.Home() + "/Documents").c_str()) != 0)
    FAIL() << "no link";
  std::ofstream(vol.Home() + "/.config/user-dirs.dirs")
      << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  FSRef docs;
  ASSERT_EQ(FSFindFolder(kOnSystemDisk, kDocumentsFolderType, kDontCreateFolder, &docs), noErr);
  std::string path;
  ASSERT_EQ(PathOfRef(docs, path), noErr);
  EXPECT_EQ(path, vol.Path("elsewhere/docs"));
  SInt16 foundV = 0;
  SInt32 foundDir = 0;
  ASSERT_EQ(FindFolder(kOnSystemDisk, kDocumentsFolderType, kDontCreateFolder, &foundV, &foundDir),
            noErr);
  EXPECT_EQ(foundDir, vol.DirID("elsewhere/docs"));
}

TEST_F(HostLinksTest, AFolderRenamedByAnotherProgramKeepsItsNumber) {
  vol.MakeFile("before/inner/file.txt", "f");
  const SInt32 folderID = vol.DirID("before");
  const SInt32 innerID = vol.DirID("before/inner");
  FSRef fileRef = vol.Ref("before/inner/file.txt");
  ASSERT_EQ(std::rename(vol.Path("before").c_str(), vol.Path("after").c_str()), 0);

  FSSpec spec;
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), innerID, PStr("file.txt"), &spec), noErr);
  std::string path;
  ASSERT_EQ(PathOfSpec(spec, path), noErr);
  EXPECT_EQ(path, vol.Path("after/inner/file.txt"));
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), folderID, nullptr, &spec), noErr);
  EXPECT_EQ(NameOf(spec), "after");
  ASSERT_EQ(PathOfRef(fileRef, path), noErr);
  EXPECT_EQ(path, vol.Path("after/inner/file.txt"));
  EXPECT_EQ(vol.DirID("after"), folderID);

  // Gone for good: the number names nothing.
  ASSERT_EQ(std::system(("rm -rf '" + vol.Path("after") + "'").c_str()), 0);
  EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), innerID, PStr("file.txt"), &spec), dirNFErr);
}

TEST_F(HostLinksTest, AHardLinkDoesNotMoveAnotherPathsItem) {
  vol.MakeFile("a/f.txt", "shared");
  vol.MakeFolder("b");
  ASSERT_EQ(link(vol.Path("a/f.txt").c_str(), vol.Path("b/g.txt").c_str()), 0);
  FSRef first = vol.Ref("a/f.txt");
  const FSSpec firstSpec = vol.Spec("a/f.txt");
  FSRef second = vol.Ref("b/g.txt");  // the other path of the same file, seen after
  const FSSpec secondSpec = vol.Spec("b/g.txt");
  EXPECT_EQ(SInt32(secondSpec.parID), vol.DirID("b"));
  EXPECT_EQ(NameOf(secondSpec), "g.txt");

  std::string path;
  ASSERT_EQ(PathOfRef(first, path), noErr);
  EXPECT_EQ(path, vol.Path("a/f.txt"));
  ASSERT_EQ(PathOfRef(second, path), noErr);
  EXPECT_EQ(path, vol.Path("b/g.txt"));
  FSSpec again;
  ASSERT_EQ(FSRefMakeFSSpec(&first, &again), noErr);
  EXPECT_TRUE(EqualFSSpec(again, firstSpec));

  ASSERT_EQ(FSDeleteObject(&first), noErr);
  EXPECT_FALSE(Exists(vol.Path("a/f.txt")));
  EXPECT_TRUE(Exists(vol.Path("b/g.txt")));
}

TEST_F(HostLinksTest, AnAliasOfADeletedFileNeverResolvesToAFileThatTookItsInode) {
  vol.MakeFile("doc.txt", "mine");
  vol.MakeFolder("other");
  FSSpec target = vol.Spec("doc.txt");
  vol.DirID("other");  // a folder the run has seen, where identity searches look
  AliasHandle alias = nullptr;
  ASSERT_EQ(NewAlias(nullptr, &target, &alias), noErr);
  struct stat old;
  ASSERT_EQ(lstat(vol.Path("doc.txt").c_str(), &old), 0);
  ASSERT_EQ(std::remove(vol.Path("doc.txt").c_str()), 0);

  // New files until one gets the freed inode (the file system hands it out again soon).
  std::string reused;
  for (int i = 0; i < 200 && reused.empty(); ++i) {
    const std::string name = "other/n" + std::to_string(i);
    vol.MakeFile(name, "unrelated");
    struct stat st;
    if (lstat(vol.Path(name).c_str(), &st) == 0 && st.st_ino == old.st_ino) reused = name;
  }
  FSSpec resolved;
  Boolean changed = false;
  EXPECT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), fnfErr);
  // A new file at its old path is not the item either.
  vol.MakeFile("doc.txt", "a new one");
  EXPECT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), fnfErr);
  DisposeHandle(reinterpret_cast<Handle>(alias));
  if (reused.empty()) GTEST_SKIP() << "the file system gave the inode to no new file";
}

}  // namespace
