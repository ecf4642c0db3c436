// FSSpec records: names, partial paths, the root folder, errors, host name forms.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test gets a fresh TempVolume named "TestVol" holding the same tree: Projets with Projet1,
// Projet2 and notes.txt inside, and top.txt at the root.
class FileSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("Projets/Projet1");
    vol.MakeFolder("Projets/Projet2");
    vol.MakeFile("Projets/notes.txt", "hello");
    vol.MakeFile("top.txt");
  }
  TempVolume vol;
};

// The root is reached as folder fsRtDirID of the volume with no name. Its spec points at parent
// fsRtParID and carries the volume's name, while an item lying directly in the root has fsRtDirID
// as its parID.
TEST_F(FileSpecTest, RootFolderIsTwoWithParentOne) {
  FSSpec root;
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), fsRtDirID, nullptr, &root), noErr);
  EXPECT_EQ(root.vRefNum, vol.VRefNum());
  EXPECT_EQ(SInt32(root.parID), fsRtParID);
  EXPECT_EQ(NameOf(root), "TestVol");
  FSSpec top = vol.Spec("top.txt");
  EXPECT_EQ(SInt32(top.parID), fsRtDirID);
  // The root's own spec names it again.
  FSSpec again;
  // Feeding the root's spec back through FSMakeFSSpec, with parent fsRtParID and the volume name,
  // must rebuild an equal spec.
  EXPECT_EQ(FSMakeFSSpec(root.vRefNum, root.parID, root.name, &again), noErr);
  EXPECT_TRUE(EqualFSSpec(root, again));
}

// A file dropped by another program gets the 'hfs ' record the program's own drags carry:
// type, creator and flags, then the FSSpec record at byte 10, 80 bytes in all.
TEST_F(FileSpecTest, DroppedPathsGetTheirDragRecord) {
  // made says whether a record is expected at all, and name is the FSSpec name the record must
  // then carry.
  struct Case {
    std::string path;
    bool made;
    const char* name;
  } const cases[] = {
      {vol.Path("Projets/notes.txt"), true, "notes.txt"},
      {vol.Path("Projets/Projet1"), true, "Projet1"},
      {vol.Path("Projets/absent"), false, ""},
      {std::string(vol.Path("top.txt")) + std::string(1, '\0') + "x", false, ""},
  };
  // The last case has a NUL inside the path. It must give no record rather than one for the
  // top.txt that lies before the NUL.
  for (const Case& c : cases) {
    const auto record = HFSFlavorRecordOfPath(c.path);
    ASSERT_EQ(c.made, record.has_value()) << c.path;
    if (!record) continue;
    ASSERT_EQ(record->size(), 80u);
    FSSpec spec;
    // The FSSpec starts at byte 10 of the record, after type, creator and flags. Copying its bytes
    // out avoids reading a struct through a pointer that lies at an odd offset.
    std::memcpy(&spec, record->data() + 10, sizeof spec);
    EXPECT_EQ(NameOf(spec), c.name);
    // The relative path is what follows the root and its slash. For example,
    // "<root>/Projets/notes.txt" minus root.size() + 1 characters leaves "Projets/notes.txt".
    EXPECT_TRUE(EqualFSSpec(spec, vol.Spec(std::string(c.path).substr(vol.Root().size() + 1))));
  }
}

TEST_F(FileSpecTest, NamesAndPartialPaths) {
  struct Case {
    const char* start;  // folder the name is taken in ("" the root)
    const char* name;
    OSErr result;
    const char* expectPath;  // the item's path below the root, "" for the root
  };
  // Sixty-four bytes is one more than a name may hold, so FSMakeFSSpec must refuse it with
  // bdNamErr.
  static const std::string tooLong(64, 'x');
  // A leading ':' starts from the given folder, and each further ':' climbs one level. Text before
  // the first ':' is a volume name, and a trailing ':' still names the folder. For example,
  // "::notes.txt" from Projets/Projet1 climbs to Projets, while "::top.txt" from the root would
  // climb above it and gives dirNFErr.
  const Case cases[] = {
      {"", "top.txt", noErr, "top.txt"},
      {"", "Projets", noErr, "Projets"},
      {"Projets", "Projet1", noErr, "Projets/Projet1"},
      {"", ":Projets:Projet2", noErr, "Projets/Projet2"},
      {"", ":Projets:Projet2:", noErr, "Projets/Projet2"},
      {"Projets/Projet1", "::notes.txt", noErr, "Projets/notes.txt"},
      {"Projets/Projet1", ":::top.txt", noErr, "top.txt"},
      {"", "TestVol:Projets:notes.txt", noErr, "Projets/notes.txt"},
      {"", "TestVol:", noErr, ""},
      {"", "missing.txt", fnfErr, nullptr},
      {"", ":nowhere:file", dirNFErr, nullptr},
      {"", ":top.txt:file", dirNFErr, nullptr},
      {"", "NoSuchVolume:file", nsvErr, nullptr},
      {"", "::top.txt", dirNFErr, nullptr},
      {"", tooLong.c_str(), bdNamErr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSSpec spec;
    OSErr err = FSMakeFSSpec(vol.VRefNum(), vol.DirID(c.start), PStr(c.name), &spec);
    EXPECT_EQ(err, c.result);
    // A null expectPath marks the error cases, whose spec contents are not checked.
    if (c.expectPath) {
      std::string path;
      ASSERT_EQ(PathOfSpec(spec, path), noErr);
      // An empty expectPath means the root itself; it is compared with Root() because Path("")
      // would add a trailing slash.
      EXPECT_EQ(path, *c.expectPath ? vol.Path(c.expectPath) : vol.Root());
    }
  }
}

// Even with fnfErr, the spec is filled with the parent folder and the name, so it can still be
// used to create the item.
TEST_F(FileSpecTest, MissingItemStillGetsItsFSSpec) {
  FSSpec spec;
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), vol.DirID("Projets"), PStr("new.txt"), &spec), fnfErr);
  EXPECT_EQ(SInt32(spec.parID), vol.DirID("Projets"));
  EXPECT_EQ(NameOf(spec), "new.txt");
}

// An unknown volume number gives nsvErr. A folder ID that matches nothing, or the ID of a file
// used as a folder, gives dirNFErr.
TEST_F(FileSpecTest, BadVolumeAndFolder) {
  FSSpec spec;
  EXPECT_EQ(FSMakeFSSpec(-12345, fsRtDirID, PStr("x"), &spec), nsvErr);
  EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), 999999, PStr("x"), &spec), dirNFErr);
  EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), vol.DirID("top.txt"), PStr("x"), &spec), dirNFErr);
}

// The test requires folder IDs to be distinct, to be 16 or more and so clear of the root's fixed
// numbers, and to be the same each time they are asked for.
TEST_F(FileSpecTest, DirectoryIDsStayTheSameInARun) {
  SInt32 a = vol.DirID("Projets/Projet1");
  SInt32 b = vol.DirID("Projets/Projet2");
  EXPECT_NE(a, b);
  EXPECT_GE(a, 16);
  EXPECT_EQ(vol.DirID("Projets/Projet1"), a);
  FSSpec inA;
  EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), a, nullptr, &inA), noErr);
  EXPECT_EQ(NameOf(inA), "Projet1");
  EXPECT_EQ(SInt32(inA.parID), vol.DirID("Projets"));
}

// Projet1 and Projet2 differ only in their last byte, so the names must be compared in full.
// Changing the volume number alone must also make two specs unequal.
TEST_F(FileSpecTest, EqualityComparesTheWholeName) {
  FSSpec one = vol.Spec("Projets/Projet1");
  FSSpec two = vol.Spec("Projets/Projet2");
  FSSpec copy = one;
  EXPECT_TRUE(EqualFSSpec(one, copy));
  EXPECT_FALSE(EqualFSSpec(one, two));
  copy.vRefNum = SInt16(copy.vRefNum - 1);
  EXPECT_FALSE(EqualFSSpec(one, copy));
}

// Each host name is converted to Mac Roman for the FSSpec. A name with no Mac Roman form gets a
// short form containing '#' that keeps its extension, and every form must lead back to the same
// host path.
TEST_F(FileSpecTest, HostNamesInFSSpecs) {
  struct Case {
    const char* host;
    const char* expect;  // Mac Roman bytes; nullptr: a short form with '#'
  };
  const Case cases[] = {
      {"plain.txt", "plain.txt"},
      {"a:b", "a/b"},                       // ':' shows as '/'
      {"Caf\xC3\xA9", "Caf\x8E"},            // é in Mac Roman
      {"\xE2\x82\xAC", "\xDB"},              // the euro sign exists in Mac Roman
      {"\xE4\xB8\xAD.txt", nullptr},         // no Mac Roman form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    vol.MakeFile(c.host, "x");
    FSSpec spec = vol.Spec(c.host);
    if (c.expect) {
      EXPECT_EQ(NameOf(spec), c.expect);
    } else {
      EXPECT_NE(NameOf(spec).find('#'), std::string::npos);
      EXPECT_TRUE(NameOf(spec).ends_with(".txt"));
    }
    // The FSSpec leads back to the host file.
    std::string path;
    ASSERT_EQ(PathOfSpec(spec, path), noErr);
    EXPECT_EQ(path, vol.Path(c.host));
  }
}

// The two names share their first 120 bytes yet must get distinct short forms of at most 63 bytes.
// The short form must resolve again through FSMakeFSSpec, while FSGetCatalogInfo still reports the
// full 125-character name.
TEST_F(FileSpecTest, LongNamesGetShortFormsWithinSixtyThreeBytes) {
  std::string longName(120, 'n');
  longName += ".scpt";
  vol.MakeFile(longName, "x");
  vol.MakeFile(std::string(120, 'n') + ".txt", "y");  // same start: a different short form
  FSSpec a = vol.Spec(longName);
  FSSpec b = vol.Spec(std::string(120, 'n') + ".txt");
  EXPECT_LE(a.name[0], 63);
  EXPECT_TRUE(NameOf(a).ends_with(".scpt"));
  EXPECT_FALSE(EqualFSSpec(a, b));
  FSSpec found;
  ASSERT_EQ(FSMakeFSSpec(a.vRefNum, a.parID, a.name, &found), noErr);
  EXPECT_TRUE(EqualFSSpec(found, a));
  // The long name itself is there through the catalogue.
  FSRef ref;
  ASSERT_EQ(FSpMakeFSRef(&a, &ref), noErr);
  HFSUniStr255 name;
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, nullptr, nullptr), noErr);
  EXPECT_EQ(name.length, longName.size());
}

// An FSRef goes to an FSSpec, to a path and back to an FSRef, each time naming the same file. Once
// the file is removed behind the toolbox's back, the ref gives errFSBadFSRef while the spec gives
// fnfErr.
TEST_F(FileSpecTest, ReferencesRoundTripAndGoStale) {
  FSSpec spec = vol.Spec("Projets/notes.txt");
  FSRef ref;
  ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
  FSSpec back;
  ASSERT_EQ(FSRefMakeFSSpec(&ref, &back), noErr);
  EXPECT_TRUE(EqualFSSpec(spec, back));
  UInt8 path[1024];
  ASSERT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(path)), vol.Path("Projets/notes.txt"));
  FSRef viaPath;
  // isFolder starts true, so the check below proves that FSPathMakeRef wrote false for a file.
  Boolean isFolder = true;
  ASSERT_EQ(FSPathMakeRef(path, &viaPath, &isFolder), noErr);
  EXPECT_FALSE(isFolder);
  EXPECT_EQ(FSCompareFSRefs(&ref, &viaPath), noErr);
  unlink(vol.Path("Projets/notes.txt").c_str());
  EXPECT_EQ(FSRefMakeFSSpec(&ref, &back), errFSBadFSRef);
  FSRef empty;
  // An FSRef that was never filled in must also be refused with errFSBadFSRef.
  EXPECT_EQ(FSRefMakeFSSpec(&empty, &back), errFSBadFSRef);
  FSSpec missing = spec;
  EXPECT_EQ(FSpMakeFSRef(&missing, &ref), fnfErr);
}

TEST_F(FileSpecTest, UnicodeReferences) {
  FSRef parent = vol.Ref("Projets");
  const UniChar name[] = {'n', 'o', 't', 'e', 's', '.', 't', 'x', 't'};
  FSRef ref;
  // The name length, 9, is passed explicitly, because the UniChar array has no terminator.
  ASSERT_EQ(FSMakeFSRefUnicode(&parent, 9, name, 0, &ref), noErr);
  FSSpec spec;
  ASSERT_EQ(FSRefMakeFSSpec(&ref, &spec), noErr);
  EXPECT_EQ(NameOf(spec), "notes.txt");
  const UniChar other[] = {'x'};
  EXPECT_EQ(FSMakeFSRefUnicode(&parent, 1, other, 0, &ref), fnfErr);
}

// A length byte above 63 (from a drag flavour, an Apple event, a file) is read as 63: the
// name is the field's bytes, never what lies after the record.
TEST_F(FileSpecTest, ANameLengthPastTheFieldIsClampedToIt) {
  // Sixty-three bytes fills the name field exactly, so every byte of the field is part of the real
  // name.
  const std::string name63(63, 'n');
  vol.MakeFile(name63, "x");
  // Padded places bytes directly after the spec, so that any reading past the name field would
  // pick them up.
  struct Padded {
    FSSpec spec;
    char after[200];
  };
  Padded a{vol.Spec(name63), {}};
  ASSERT_EQ(NameOf(a.spec), name63);
  a.spec.name[0] = 200;
  std::memset(a.after, 'a', sizeof a.after);
  // b is a copy of a, including the length byte of 200, and differs only in the bytes after the
  // spec. Lookup, equality, FInfo and the full path must therefore all behave as if the length
  // were 63.
  Padded b = a;
  std::memset(b.after, 'b', sizeof b.after);

  std::string path;
  Item item;
  EXPECT_EQ(LocateSpec(a.spec, path, item), noErr);
  EXPECT_EQ(path, vol.Path(name63));
  EXPECT_TRUE(EqualFSSpec(a.spec, b.spec));
  FInfo info;
  EXPECT_EQ(FSpGetFInfo(&b.spec, &info), noErr);
  SInt16 length = 0;
  Handle full = nullptr;
  EXPECT_EQ(FSpGetFullPath(&a.spec, &length, &full), noErr);
  // "TestVol:" is 8 bytes, so the full path is 8 + 63 = 71 bytes long.
  EXPECT_EQ(length, SInt16(std::string("TestVol:").size() + 63));
  DisposeHandle(full);
}

}  // namespace
