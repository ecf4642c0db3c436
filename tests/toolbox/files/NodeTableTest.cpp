// The table of item numbers: numbers in the order records come, a file's paths chained in
// that order, identities that differ only by volume, device or inode kept apart however
// large the table grows, and numbers that go on rising past a clearing.
#include <gtest/gtest.h>

#include <vector>

#include "toolbox/files/NodeTable.h"

using toolbox::files::NodeRecord;
using toolbox::files::NodeTable;

namespace {

NodeRecord Record(SInt16 vRefNum, dev_t dev, ino_t ino, const std::string& path) {
  NodeRecord r;
  r.vRefNum = vRefNum;
  r.dev = dev;
  r.ino = ino;
  r.path = path;
  return r;
}

// The numbers of a file's chain, first to last.
std::vector<UInt32> Chain(NodeTable& table, SInt16 vRefNum, dev_t dev, ino_t ino) {
  std::vector<UInt32> ids;
  for (UInt32 id = table.FirstOfFile(vRefNum, dev, ino); id; id = table.Find(id)->nextSameFile)
    ids.push_back(id);
  return ids;
}

TEST(NodeTable, ManyFilesEachFindTheirOwnNumber) {
  NodeTable table(16);
  // Consecutive inodes (as one folder's files have them) on two devices, past several
  // growths of the table.
  constexpr int kFiles = 5000;
  std::vector<UInt32> ids;
  for (int i = 0; i < kFiles; ++i)
    ids.push_back(table.Add(Record(-1, dev_t(i % 2), ino_t(1000 + i / 2), "f")));
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(ids[size_t(i)], UInt32(16 + i));
    ASSERT_EQ(table.FirstOfFile(-1, dev_t(i % 2), ino_t(1000 + i / 2)), ids[size_t(i)]) << i;
    EXPECT_EQ(table.Find(ids[size_t(i)])->ino, ino_t(1000 + i / 2));
  }
  struct Case {
    const char* what;
    SInt16 vRefNum;
    dev_t dev;
    ino_t ino;
  };
  const Case strangers[] = {
      {"another volume", -2, 0, 1000},
      {"another device", -1, 2, 1000},
      {"an inode never seen", -1, 0, 1000 + kFiles},
  };
  for (const Case& c : strangers) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(table.FirstOfFile(c.vRefNum, c.dev, c.ino), 0u);
  }
  EXPECT_EQ(table.Find(15), nullptr);
  EXPECT_EQ(table.Find(UInt32(16 + kFiles)), nullptr);
}

TEST(NodeTable, PathsOfOneFileAreChainedInTheOrderSeen) {
  NodeTable table(16);
  const UInt32 first = table.Add(Record(-1, 7, 42, "/a/f"));
  const UInt32 other = table.Add(Record(-1, 7, 43, "/a/g"));
  const UInt32 second = table.Add(Record(-1, 7, 42, "/b/f"));
  const UInt32 third = table.Add(Record(-1, 7, 42, "/c/f"));
  EXPECT_EQ(Chain(table, -1, 7, 42), (std::vector<UInt32>{first, second, third}));
  EXPECT_EQ(Chain(table, -1, 7, 43), (std::vector<UInt32>{other}));
  EXPECT_EQ(table.Find(third)->path, "/c/f");
}

TEST(NodeTable, ClearingForgetsEveryRecordAndNumbersGoOnRising) {
  NodeTable table(16);
  const UInt32 before = table.Add(Record(-1, 1, 5, "/x"));
  table.Add(Record(-1, 1, 6, "/y"));
  table.Clear();
  EXPECT_EQ(table.Find(before), nullptr);
  EXPECT_EQ(table.FirstOfFile(-1, 1, 5), 0u);
  const UInt32 after = table.Add(Record(-1, 1, 5, "/x"));
  EXPECT_GT(after, before + 1);
  EXPECT_EQ(table.FirstOfFile(-1, 1, 5), after);
  int seen = 0;
  table.ForEach([&](UInt32 id, NodeRecord& r) {
    EXPECT_EQ(id, after);
    EXPECT_EQ(r.path, "/x");
    ++seen;
  });
  EXPECT_EQ(seen, 1);
}

}  // namespace
