// Entries looked up from an open folder: the same items, numbers and refusals as a look-up
// by path.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FolderLookup.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

TEST(FolderLookup, FindsWhatALookUpByPathFinds) {
  TempVolume vol;
  vol.MakeFile("F/note.txt", "words");
  vol.MakeFolder("F/Inner");
  vol.MakeLink("F/link", vol.Path("F/Inner"));
  Item folder;
  ASSERT_TRUE(ItemAtPath(vol.Path("F"), folder));
  const FolderLookup lookup(folder);
  struct Case {
    const char* name;
    bool found;
    mode_t type;  // of the entry itself: a link is not followed
  };
  const Case cases[] = {
      {"note.txt", true, S_IFREG}, {"Inner", true, S_IFDIR}, {"link", true, S_IFLNK},
      {"missing", false, 0},       {".", false, 0},          {"..", false, 0},
      {"Inner/x", false, 0},       {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item;
    ASSERT_EQ(lookup.Find(c.name, item), c.found);
    if (!c.found) continue;
    EXPECT_EQ(item.info.st_mode & S_IFMT, c.type);
    EXPECT_EQ(item.path, vol.Path(std::string("F/") + c.name));
    EXPECT_EQ(item.parentID, folder.nodeID);
    Item byPath;
    ASSERT_TRUE(ItemInFolder(folder, c.name, byPath));
    EXPECT_EQ(item.nodeID, byPath.nodeID);
    EXPECT_EQ(item.info.st_ino, byPath.info.st_ino);
  }
}

TEST(FolderLookup, AFolderThatCouldNotBeOpenedIsLookedAtByPath) {
  TempVolume vol;
  vol.MakeFile("G/a.txt", "a");
  Item folder;
  ASSERT_TRUE(ItemAtPath(vol.Path("G"), folder));
  ASSERT_EQ(std::system(("rm -rf '" + vol.Path("G") + "'").c_str()), 0);
  const FolderLookup gone(folder);  // nothing to open
  Item item;
  EXPECT_FALSE(gone.Find("a.txt", item));
  // Back at the same path: found by the path, as ItemInFolder finds it.
  vol.MakeFile("G/a.txt", "again");
  ASSERT_TRUE(gone.Find("a.txt", item));
  EXPECT_EQ(item.path, vol.Path("G/a.txt"));
}

}  // namespace
