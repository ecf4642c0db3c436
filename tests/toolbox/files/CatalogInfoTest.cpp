// Catalogue information: the classic parameter block, FSGetCatalogInfo and Finder info with
// types and creators derived from content and name.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileTypes.h"
#include "toolbox/files/Files.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test gets a volume holding folders a/b/c, the four-byte file a/b/file.txt and a dot-named
// file in a.
class CatalogInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("a/b/c");
    vol.MakeFile("a/b/file.txt", "text");
    vol.MakeFile("a/.hidden", "x");
  }
  TempVolume vol;
};

TEST_F(CatalogInfoTest, FolderByIDGivesItsNameAndParent) {
  struct Case {
    const char* folder;
    const char* name;
    SInt32 parent;  // 0: the ID of `parentOf`
    const char* parentOf;
  };
  // c's parent is a/b; a's parent is the root folder; the root's own name is the volume's, and its
  // parent is fsRtParID.
  const Case cases[] = {
      {"a/b/c", "c", 0, "a/b"},
      {"a", "a", fsRtDirID, nullptr},
      {"", "TestVol", fsRtParID, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    CInfoPBRec pb;
    Str255 name = {};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = vol.VRefNum();
    pb.dirInfo.ioDrDirID = vol.DirID(c.folder);
    // A negative index asks for the folder given by ioDrDirID, and the name buffer receives its
    // name.
    pb.dirInfo.ioFDirIndex = -1;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    // The name comes back as a Pascal string: a length byte, then the characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.name);
    EXPECT_EQ(pb.dirInfo.ioDrParID, c.parentOf ? vol.DirID(c.parentOf) : c.parent);
    // This attribute bit is set for each folder here; the file in ByIndexAndByName has it clear.
    EXPECT_TRUE(pb.dirInfo.ioFlAttrib & 0x10);
    // The ID is written back; for the root the expected value is fsRtDirID.
    EXPECT_EQ(pb.dirInfo.ioDrDirID, c.folder[0] ? vol.DirID(c.folder) : fsRtDirID);
  }
}

TEST_F(CatalogInfoTest, ParentOfTheRootIsNotAFolder) {
  CInfoPBRec pb;
  pb.dirInfo.ioVRefNum = vol.VRefNum();
  pb.dirInfo.ioDrDirID = fsRtParID;
  pb.dirInfo.ioFDirIndex = -1;
  // fsRtParID is no folder. The error is both returned and stored in ioResult.
  EXPECT_EQ(PBGetCatInfoSync(&pb), dirNFErr);
  EXPECT_EQ(pb.dirInfo.ioResult, dirNFErr);
}

TEST_F(CatalogInfoTest, ByIndexAndByName) {
  CInfoPBRec pb;
  Str255 name = {};
  pb.hFileInfo.ioNamePtr = name;
  pb.hFileInfo.ioVRefNum = vol.VRefNum();
  pb.hFileInfo.ioDirID = vol.DirID("a/b");
  pb.hFileInfo.ioFDirIndex = 2;  // "c", then "file.txt"
  ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "file.txt");
  EXPECT_FALSE(pb.hFileInfo.ioFlAttrib & 0x10);
  // Four bytes, the length of "text".
  EXPECT_EQ(pb.hFileInfo.ioFlLgLen, 4);
  EXPECT_EQ(pb.hFileInfo.ioFlParID, vol.DirID("a/b"));
  EXPECT_EQ(pb.hFileInfo.ioFlFndrInfo.fdType, FourCC("TEXT"));
  // ioDirID is set again before the next lookup, so the index is read in a/b once more.
  pb.hFileInfo.ioDirID = vol.DirID("a/b");
  pb.hFileInfo.ioFDirIndex = 3;
  // a/b has two entries, so index 3 finds nothing.
  EXPECT_EQ(PBGetCatInfoSync(&pb), fnfErr);

  CInfoPBRec byName;
  Str255 n2;
  toolbox::text::StringToPascal("c", n2);
  byName.dirInfo.ioNamePtr = n2;
  byName.dirInfo.ioVRefNum = vol.VRefNum();
  byName.dirInfo.ioDrDirID = vol.DirID("a/b");
  // Index 0 looks the name up inside ioDrDirID. The answer gives c's own ID and a count of 0
  // entries for the empty folder.
  byName.dirInfo.ioFDirIndex = 0;
  ASSERT_EQ(PBGetCatInfoSync(&byName), noErr);
  EXPECT_EQ(byName.dirInfo.ioDrDirID, vol.DirID("a/b/c"));
  EXPECT_EQ(byName.dirInfo.ioDrNmFls, 0);
}

TEST_F(CatalogInfoTest, TypesFromContentAndName) {
  struct Case {
    const char* name;
    std::string content;
    OSType type;
    OSType creator;
  };
  // The compiled-script magic is its first 8 bytes.
  std::string script(reinterpret_cast<const char*>(kCompiledScriptMagic), 8);
  // ".scpt" alone gives TEXT; only with the magic does it get the script type and creator. An
  // empty file is TEXT with ".txt" and 0 without a name extension. Bytes that are not text give 0.
  // The two zero bytes named ".pict" give PICT.
  const Case cases[] = {
      {"Backup.scpt", script + "return 1", kCompiledScriptType, kCompiledScriptCreator},
      {"NoMagic.scpt", "return 1", FourCC("TEXT"), kUnknownType},
      {"x.png", std::string("\x89PNG\r\n\x1A\n....", 12), FourCC("PNGf"), kUnknownType},
      {"x.jpg", std::string("\xFF\xD8\xFF\xE0", 4), FourCC("JPEG"), kUnknownType},
      {"readme", "plain words\n", FourCC("TEXT"), kUnknownType},
      {"empty.txt", "", FourCC("TEXT"), kUnknownType},
      {"empty", "", 0, kUnknownType},
      {"binary", std::string("\x01\x02\x00\x03", 4), 0, kUnknownType},
      {"pic.pict", std::string("\x00\x00", 2), FourCC("PICT"), kUnknownType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vol.MakeFile(c.name, c.content);
    FSSpec spec = vol.Spec(c.name);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, c.type);
    EXPECT_EQ(info.fdCreator, c.creator);
    // None of these names starts with a dot, so none is invisible.
    EXPECT_EQ(info.fdFlags & kIsInvisible, 0);
  }
}

TEST_F(CatalogInfoTest, FlagsForDotNamesAndAliasFiles) {
  FSSpec hidden = vol.Spec("a/.hidden");
  FInfo info;
  ASSERT_EQ(FSpGetFInfo(&hidden, &info), noErr);
  // A leading dot makes the item invisible.
  EXPECT_TRUE(info.fdFlags & kIsInvisible);
  vol.MakeLink("toFolder", vol.Path("a/b"));
  vol.MakeLink("toFile", vol.Path("a/b/file.txt"));
  FSSpec toFolder = vol.Spec("toFolder");
  FSSpec toFile = vol.Spec("toFile");
  ASSERT_EQ(FSpGetFInfo(&toFolder, &info), noErr);
  EXPECT_TRUE(info.fdFlags & kIsAlias);
  EXPECT_EQ(info.fdType, kFolderAliasType);
  ASSERT_EQ(FSpGetFInfo(&toFile, &info), noErr);
  EXPECT_TRUE(info.fdFlags & kIsAlias);
  // A link to a file is flagged as an alias and takes its target's type; a link to a folder takes
  // kFolderAliasType.
  EXPECT_EQ(info.fdType, FourCC("TEXT"));
  FSSpec folder = vol.Spec("a");
  // A folder has no FInfo and gives notAFileErr.
  EXPECT_EQ(FSpGetFInfo(&folder, &info), notAFileErr);
}

TEST_F(CatalogInfoTest, SetFInfoHoldsForTheRun) {
  FSSpec spec = vol.Spec("a/b/file.txt");
  FInfo info;
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  info.fdType = FourCC("PICT");
  info.fdCreator = FourCC("abcd");
  ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
  FInfo back;
  ASSERT_EQ(FSpGetFInfo(&spec, &back), noErr);
  EXPECT_EQ(back.fdType, FourCC("PICT"));
  EXPECT_EQ(back.fdCreator, FourCC("abcd"));
  FSSpec missing = spec;
  // name[1] is the first character after the length byte, so the name becomes "Xile.txt", which
  // does not exist.
  missing.name[1] = 'X';
  EXPECT_EQ(FSpSetFInfo(&missing, &info), fnfErr);
}

// A file made after another was deleted may take its inode: it must not take the Finder
// information set for the deleted one (it has its own birth time).
TEST_F(CatalogInfoTest, SetFInfoStaysWithItsFileWhenTheInodeComesBack) {
  Item item;
  ASSERT_TRUE(ItemAtPath(vol.Path("a/b/file.txt"), item));
  // Without a birth time this test cannot tell one file on an inode from a later one, so it is
  // skipped.
  if (!item.hasBirth) GTEST_SKIP() << "the test folder's file system keeps no birth times";
  UInt8 flags[16];
  FinderInfoOfItem(item, flags);
  FInfo set;
  // The first bytes of the 16-byte Finder information are an FInfo. It is copied out, given the
  // invisible flag and copied back before being stored.
  std::memcpy(&set, flags, sizeof set);
  set.fdFlags |= kIsInvisible;
  std::memcpy(flags, &set, sizeof set);
  StoreFinderInfo(item, flags);
  struct Case {
    const char* what;
    long birthShift;  // nanoseconds added to the birth time the item reports
    bool invisible;
  };
  // The same birth time gets the stored flag back. A birth time one nanosecond later gets none of
  // it, only the TEXT type derived from the file.
  const Case cases[] = {{"the same file", 0, true}, {"a later file on its inode", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Item seen = item;
    // The shift wraps within a second: 999999999 plus 1 gives 0, still a different birth time.
    seen.birth.tv_nsec = (seen.birth.tv_nsec + c.birthShift) % 1000000000L;
    if (c.birthShift && seen.birth.tv_nsec == item.birth.tv_nsec) ++seen.birth.tv_sec;
    UInt8 got[16];
    FinderInfoOfItem(seen, got);
    FInfo info;
    std::memcpy(&info, got, sizeof info);
    EXPECT_EQ((info.fdFlags & kIsInvisible) != 0, c.invisible);
    EXPECT_EQ(info.fdType, FourCC("TEXT"));
  }
}

TEST_F(CatalogInfoTest, CatalogInfoOfFilesAndFolders) {
  FSRef file = vol.Ref("a/b/file.txt");
  FSCatalogInfo info;
  FSSpec spec;
  FSRef parent;
  ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoGettableInfo, &info, nullptr, &spec, &parent), noErr);
  EXPECT_FALSE(info.nodeFlags & kFSNodeIsDirectoryMask);
  // Four bytes, the length of "text".
  EXPECT_EQ(info.dataLogicalSize, 4u);
  EXPECT_EQ(info.parentDirID, UInt32(vol.DirID("a/b")));
  EXPECT_EQ(info.volume, vol.VRefNum());
  EXPECT_GT(info.contentModDate.lowSeconds, 3000000000u);  // after 1999
  FSRef expectParent = vol.Ref("a/b");
  EXPECT_EQ(FSCompareFSRefs(&parent, &expectParent), noErr);
  FSRef folder = vol.Ref("a/b");
  ASSERT_EQ(FSGetCatalogInfo(&folder, kFSCatInfoGettableInfo, &info, nullptr, nullptr, nullptr), noErr);
  EXPECT_TRUE(info.nodeFlags & kFSNodeIsDirectoryMask);
  // a/b holds c and file.txt.
  EXPECT_EQ(info.valence, 2u);
  FSRef root = vol.Ref("");
  // With kFSCatInfoNone and no info record, only the spec and the parent ref are filled.
  ASSERT_EQ(FSGetCatalogInfo(&root, kFSCatInfoNone, nullptr, nullptr, &spec, &parent), noErr);
  EXPECT_EQ(SInt32(spec.parID), fsRtParID);
  FSSpec none;
  // The parent ref made for the root does not convert to an FSSpec.
  EXPECT_EQ(FSRefMakeFSSpec(&parent, &none), errFSBadFSRef);  // the root has no parent
}

// What a caller asks for is what it gets: the number of a folder's entries (dot names
// counted, as the host lists them) and the Finder information only when asked, the dates
// and sizes of the item's status always.
TEST_F(CatalogInfoTest, CatalogInfoFillsWhatIsAskedFor) {
  // The dot name counts, so c has three entries.
  vol.MakeFolder("c");
  vol.MakeFile("c/one", "1");
  vol.MakeFile("c/.two", "22");
  vol.MakeFile("c/three.txt", "333");
  FSRef folder = vol.Ref("c");
  struct Case {
    FSCatalogInfoBitmap which;
    UInt32 valence;
  } cases[] = {
      {kFSCatInfoGettableInfo, 3},
      {kFSCatInfoValence, 3},
      {kFSCatInfoContentMod, 0},
      {kFSCatInfoNone, 0},
  };
  // The entry count is filled only for kFSCatInfoGettableInfo and kFSCatInfoValence and is 0
  // otherwise. The folder flag and the modification date come back in every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    FSCatalogInfo info;
    ASSERT_EQ(FSGetCatalogInfo(&folder, c.which, &info, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(info.valence, c.valence);
    EXPECT_TRUE(info.nodeFlags & kFSNodeIsDirectoryMask);
    EXPECT_GT(info.contentModDate.lowSeconds, 3000000000u);
  }
  FSRef file = vol.Ref("c/three.txt");
  FSCatalogInfo info;
  ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr), noErr);
  // Asked only for the modification date, the file's size (3 bytes) comes back too.
  EXPECT_EQ(info.dataLogicalSize, 3u);
  EXPECT_GT(info.contentModDate.lowSeconds, 3000000000u);
}

}  // namespace
