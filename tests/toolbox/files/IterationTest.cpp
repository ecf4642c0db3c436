// Walking folders: the bulk iterator and the helper kit's walk with levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test gets a fresh volume with a tree under S: the folders one/two/three, one file in each
// of them, and three files at S's top, one of them a dot file.
class IterationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("S/one/two/three");
    vol.MakeFile("S/b.scpt", "x");
    vol.MakeFile("S/a.txt", "x");
    vol.MakeFile("S/one/in1", "x");
    vol.MakeFile("S/one/two/in2", "x");
    vol.MakeFile("S/one/two/three/in3", "x");
    vol.MakeFile("S/.dot", "x");
  }
  TempVolume vol;
};

// Filled in step by Collect. A stopAfter of -1 never stops the walk; a value of zero or more sets
// quit once that many items are recorded.
struct Seen {
  std::vector<std::string> names;
  std::vector<SInt32> parents;
  int stopAfter = -1;
};

// Callback for FSpIterateDirectory. It adds "/" to folder names so the expected lists can tell
// folders from files. A folder's parent comes from dirInfo and a file's from hFileInfo.
void Collect(const CInfoPBRec* const pb, Boolean* quit, void* data) {
  auto* seen = static_cast<Seen*>(data);
  const StringPtr n = pb->hFileInfo.ioNamePtr;
  bool folder = pb->hFileInfo.ioFlAttrib & 0x10;
  seen->names.push_back(std::string(reinterpret_cast<char*>(n + 1), n[0]) + (folder ? "/" : ""));
  seen->parents.push_back(folder ? pb->dirInfo.ioDrParID : pb->hFileInfo.ioFlParID);
  // With stopAfter 5, the fifth call sets quit.
  if (seen->stopAfter >= 0 && int(seen->names.size()) >= seen->stopAfter) *quit = true;
}

// A levels value of 1 lists S alone, and each further level goes one folder deeper; 0 sets no
// limit. Names come in byte order, so ".dot" is first, and a folder's items follow the folder
// itself.
TEST_F(IterationTest, LevelsAndOrder) {
  struct Case {
    UInt16 levels;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {1, {".dot", "a.txt", "b.scpt", "one/"}},
      {2, {".dot", "a.txt", "b.scpt", "one/", "in1", "two/"}},
      {3, {".dot", "a.txt", "b.scpt", "one/", "in1", "two/", "in2", "three/"}},
      {0, {".dot", "a.txt", "b.scpt", "one/", "in1", "two/", "in2", "three/", "in3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    FSSpec s = vol.Spec("S");
    Seen seen;
    ASSERT_EQ(FSpIterateDirectory(&s, c.levels, Collect, &seen), noErr);
    EXPECT_EQ(seen.names, c.expect);
  }
}

// Stopping early still returns noErr. The fifth item is in1, so its parent is S/one. A file given
// as the start yields dirNFErr.
TEST_F(IterationTest, ParentsAndStopping) {
  FSSpec s = vol.Spec("S");
  Seen seen;
  seen.stopAfter = 5;
  ASSERT_EQ(FSpIterateDirectory(&s, 0, Collect, &seen), noErr);
  ASSERT_EQ(seen.names.size(), 5u);
  EXPECT_EQ(seen.parents[0], vol.DirID("S"));
  EXPECT_EQ(seen.parents[4], vol.DirID("S/one"));  // in1
  FSSpec file = vol.Spec("S/a.txt");
  EXPECT_EQ(FSpIterateDirectory(&file, 1, Collect, &seen), dirNFErr);
}

TEST_F(IterationTest, BulkIteratorHandsOutEveryItemOnce) {
  FSRef folder = vol.Ref("S");
  FSIterator it = nullptr;
  ASSERT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &it), noErr);
  std::vector<std::string> names;
  OSErr err;
  // The four items at S's top come three per call. The names of every call are kept, including the
  // call that ends the loop. The loop stops at the first result other than noErr, which must be
  // errFSNoMoreItems.
  do {
    ItemCount n = 0;
    FSSpec specs[3];
    FSCatalogInfo infos[3];
    err = FSGetCatalogInfoBulk(it, 3, &n, nullptr, kFSCatInfoNodeFlags, infos, nullptr, specs, nullptr);
    for (ItemCount i = 0; i < n; ++i) names.push_back(NameOf(specs[i]));
  } while (err == noErr);
  EXPECT_EQ(err, errFSNoMoreItems);
  EXPECT_EQ(names, (std::vector<std::string>{".dot", "a.txt", "b.scpt", "one"}));
  EXPECT_EQ(FSCloseIterator(it), noErr);
  FSRef file = vol.Ref("S/a.txt");
  EXPECT_EQ(FSOpenIterator(&file, kFSIterateFlat, &it), errFSNotAFolder);
}

TEST_F(IterationTest, DirectoryIDsAndFullPaths) {
  SInt32 id = 0;
  Boolean isFolder = false;
  // The ID is found by name inside S. A link to a folder gives the ID of the folder it points at.
  ASSERT_EQ(GetDirectoryID(vol.VRefNum(), vol.DirID("S"), PStr("one"), &id, &isFolder), noErr);
  EXPECT_EQ(id, vol.DirID("S/one"));
  EXPECT_TRUE(isFolder);
  vol.MakeLink("S/linkToOne", vol.Path("S/one"));
  FSSpec link = vol.Spec("S/linkToOne");
  ASSERT_EQ(FSpGetDirectoryID(&link, &id, &isFolder), noErr);
  EXPECT_EQ(id, vol.DirID("S/one"));
  EXPECT_TRUE(isFolder);

  struct Case {
    const char* item;
    const char* expect;
  };
  // Folder paths end in a colon; the volume itself is "TestVol:".
  const Case cases[] = {
      {"S/one/in1", "TestVol:S:one:in1"},
      {"S/one", "TestVol:S:one:"},
      {"", "TestVol:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    FSSpec spec = vol.Spec(c.item);
    SInt16 length = 0;
    Handle h = nullptr;
    ASSERT_EQ(FSpGetFullPath(&spec, &length, &h), noErr);
    EXPECT_EQ(std::string(*h, size_t(length)), c.expect);
    DisposeHandle(h);
  }
  FSSpec missing;
  // The result is not checked, because the item does not exist. FSpGetFullPath then returns fnfErr
  // but still hands back the path the item would have.
  FSMakeFSSpec(vol.VRefNum(), vol.DirID("S"), PStr("new"), &missing);
  SInt16 length = 0;
  Handle h = nullptr;
  EXPECT_EQ(FSpGetFullPath(&missing, &length, &h), fnfErr);
  ASSERT_TRUE(h);
  EXPECT_EQ(std::string(*h, size_t(length)), "TestVol:S:new");
  DisposeHandle(h);
}

}  // namespace
