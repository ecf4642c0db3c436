// Creating, writing, reading, renaming, moving and deleting items.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/Files.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test starts with docs/sub and docs/old.txt on a fresh TempVolume.
class ForksTest : public ::testing::Test {
 public:
  void SetUp() override {
    vol.MakeFolder("docs/sub");
    vol.MakeFile("docs/old.txt", "old");
  }
  FSSpec In(const char* folder, const char* name) {
    FSSpec spec;
    // The result is ignored, since fnfErr still yields a usable spec for items a test is about to
    // create.
    FSMakeFSSpec(vol.VRefNum(), vol.DirID(folder), PStr(name), &spec);
    return spec;
  }
  TempVolume vol;
};

TEST_F(ForksTest, CreateWriteReadDelete) {
  FSSpec spec = In("docs", "new.dat");
  ASSERT_EQ(FSpCreate(&spec, FourCC("abcd"), FourCC("DATA"), 0), noErr);
  // Creating the same spec a second time must fail with dupFNErr.
  EXPECT_EQ(FSpCreate(&spec, FourCC("abcd"), FourCC("DATA"), 0), dupFNErr);
  FInfo info;
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, FourCC("DATA"));
  EXPECT_EQ(info.fdCreator, FourCC("abcd"));

  SInt16 ref = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &ref), noErr);
  EXPECT_GT(ref, 0);
  // count is both input and output: the number of bytes asked for, then the number actually moved.
  SInt32 count = 5;
  ASSERT_EQ(FSWrite(ref, &count, "hello"), noErr);
  SInt32 eof = 0;
  ASSERT_EQ(GetEOF(ref, &eof), noErr);
  EXPECT_EQ(eof, 5);
  ASSERT_EQ(SetFPos(ref, fsFromStart, 1), noErr);
  // The zeroed buffer keeps the bytes read NUL-terminated for EXPECT_STREQ.
  char buffer[16] = {};
  count = 10;
  // From position 1 of a 5-byte file only 4 bytes remain, so asking for 10 gives eofErr with count
  // set to 4.
  EXPECT_EQ(FSRead(ref, &count, buffer), eofErr);
  EXPECT_EQ(count, 4);
  EXPECT_STREQ(buffer, "ello");
  EXPECT_EQ(SetFPos(ref, fsFromStart, -1), posErr);
  // SetEOF shortens the file to 2 bytes.
  ASSERT_EQ(SetEOF(ref, 2), noErr);
  ASSERT_EQ(GetEOF(ref, &eof), noErr);
  EXPECT_EQ(eof, 2);
  ASSERT_EQ(FSClose(ref), noErr);
  // Once closed, the reference number is invalid, so a second close or a read gives rfNumErr.
  EXPECT_EQ(FSClose(ref), rfNumErr);
  count = 1;
  EXPECT_EQ(FSRead(ref, &count, buffer), rfNumErr);

  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
  count = 1;
  // A fork opened with fsRdPerm refuses writes with wrPermErr.
  EXPECT_EQ(FSWrite(ref, &count, "x"), wrPermErr);
  FSClose(ref);
  ASSERT_EQ(FSpDelete(&spec), noErr);
  EXPECT_EQ(FSpDelete(&spec), fnfErr);
}

TEST_F(ForksTest, Errors) {
  struct Case {
    const char* what;
    OSErr expect;
    // Each case is a lambda without captures that takes the fixture, so it converts to this plain
    // function pointer.
    OSErr (*run)(ForksTest&);
  };
  const Case cases[] = {
      {"create in a missing folder", dirNFErr,
       [](ForksTest& t) {
         FSSpec s = t.In("docs", "x");
         s.parID = 999999;
         return FSpCreate(&s, 0, 0, 0);
       }},
      {"create with an empty name", bdNamErr,
       [](ForksTest& t) {
         FSSpec s = t.In("docs", "x");
         // Setting the length byte to 0 makes the name empty.
         s.name[0] = 0;
         return FSpCreate(&s, 0, 0, 0);
       }},
      {"open a missing file", fnfErr,
       [](ForksTest& t) {
         FSSpec s = t.In("docs", "none");
         SInt16 r;
         return FSpOpenDF(&s, fsRdPerm, &r);
       }},
      {"open a folder", notAFileErr,
       [](ForksTest& t) {
         FSSpec s = t.In("docs", "sub");
         SInt16 r;
         return FSpOpenDF(&s, fsRdPerm, &r);
       }},
      {"delete a folder that is not empty", fBsyErr,
       [](ForksTest& t) {
         // The folder is filled inside the case itself, so only this case sees sub as non-empty.
         t.vol.MakeFile("docs/sub/f", "x");
         FSSpec s = t.In("docs", "sub");
         return FSpDelete(&s);
       }},
      {"delete a volume's root", fBsyErr,
       [](ForksTest& t) {
         FSSpec s = t.vol.Spec("");
         return FSpDelete(&s);
       }},
      {"make an existing folder", dupFNErr,
       [](ForksTest& t) {
         FSSpec s = t.In("docs", "sub");
         SInt32 id;
         return FSpDirCreate(&s, 0, &id);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(*this), c.expect);
  }
}

// A folder created here must keep its ID, and its file keep its own ID, across a rename. The
// folder is then moved into sub. Moving a folder into its own subfolder gives badMovErr, and a
// name clash on a move or a rename gives dupFNErr.
TEST_F(ForksTest, FoldersRenamingAndMoving) {
  FSSpec folder = In("docs", "made");
  SInt32 id = 0;
  ASSERT_EQ(FSpDirCreate(&folder, 0, &id), noErr);
  EXPECT_EQ(id, vol.DirID("docs/made"));
  vol.MakeFile("docs/made/inside.txt", "x");
  SInt32 insideID = vol.DirID("docs/made/inside.txt");

  FSRef made = vol.Ref("docs/made");
  const UniChar newName[] = {'R', 'e', 'n', 'a', 'm', 'e', 'd'};
  FSRef renamed;
  ASSERT_EQ(FSRenameUnicode(&made, 7, newName, 0, &renamed), noErr);
  // The folder and what it holds keep their numbers.
  FSSpec in;
  // The folder ID alone, with no name, must find the folder under its new name.
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), id, nullptr, &in), noErr);
  EXPECT_EQ(NameOf(in), "Renamed");
  FSSpec insideAfter;
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), id, PStr("inside.txt"), &insideAfter), noErr);
  EXPECT_EQ(vol.DirID("docs/Renamed/inside.txt"), insideID);

  FSRef sub = vol.Ref("docs/sub");
  FSRef moved;
  ASSERT_EQ(FSMoveObject(&renamed, &sub, &moved), noErr);
  struct stat st;
  EXPECT_EQ(lstat(vol.Path("docs/sub/Renamed/inside.txt").c_str(), &st), 0);
  FSRef docs = vol.Ref("docs");
  FSRef subInside = vol.Ref("docs/sub/Renamed");
  // sub now holds Renamed, so this move would put sub inside itself.
  EXPECT_EQ(FSMoveObject(&sub, &subInside, nullptr), badMovErr);
  // A file is placed at the name the moved folder would take back in docs.
  vol.MakeFile("docs/Renamed", "clash");
  EXPECT_EQ(FSMoveObject(&moved, &docs, nullptr), dupFNErr);
  const UniChar clash[] = {'o', 'l', 'd', '.', 't', 'x', 't'};
  FSRef fileRef = vol.Ref("docs/Renamed");
  EXPECT_EQ(FSRenameUnicode(&fileRef, 7, clash, 0, nullptr), dupFNErr);
}

TEST_F(ForksTest, UnicodeCreation) {
  FSRef docs = vol.Ref("docs");
  // The é (0xE9) must come out as byte 0x8E in the Mac Roman name of the spec.
  const UniChar name[] = {'E', 't', 0xE9, '.', 't', 'x', 't'};  // "Eté.txt"
  FSCatalogInfo info;
  FInfo f;
  f.fdType = FourCC("TEXT");
  f.fdCreator = FourCC("abcd");
  // The Finder info is copied into the catalog info, and FSCreateFileUnicode is called with
  // kFSCatInfoFinderInfo so that it applies it.
  std::memcpy(info.finderInfo, &f, sizeof f);
  FSRef ref;
  FSSpec spec;
  ASSERT_EQ(FSCreateFileUnicode(&docs, 7, name, kFSCatInfoFinderInfo, &info, &ref, &spec), noErr);
  EXPECT_EQ(NameOf(spec), "Et\x8E.txt");
  FInfo back;
  ASSERT_EQ(FSpGetFInfo(&spec, &back), noErr);
  EXPECT_EQ(back.fdCreator, FourCC("abcd"));
  EXPECT_EQ(FSCreateFileUnicode(&docs, 7, name, 0, nullptr, nullptr, nullptr), dupFNErr);
  const UniChar slash[] = {'a', '/', 'b'};  // a '/' is a ':' on the host
  // A '/' in a Unicode name is stored as ':' in the host name, yet the FSSpec name shows it as '/'
  // again.
  ASSERT_EQ(FSCreateFileUnicode(&docs, 3, slash, 0, nullptr, &ref, &spec), noErr);
  EXPECT_EQ(NameOf(spec), "a/b");
  struct stat st;
  EXPECT_EQ(lstat(vol.Path("docs/a:b").c_str(), &st), 0);
}

}  // namespace
