// The numbers of the items seen in a run: one record per path of a file on a volume,
// numbered in the order they are first seen, found by number or by the file's identity
// (volume, device, inode). Records sit side by side in one array indexed by number and the
// identities in one open-addressed table, so that numbering a big folder costs no heap block
// per item beyond the record's path.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::files {

struct NodeRecord {
  SInt16 vRefNum = 0;
  std::string path;
  dev_t dev = 0;
  ino_t ino = 0;
  UInt32 parentID = 0;  // where it was last seen; 0 when not known
  struct timespec birth = {};
  bool hasBirth = false;
  UInt32 nextSameFile = 0;  // the next path of the same file (a hard link), or 0
};

class NodeTable {
 public:
  explicit NodeTable(UInt32 firstNumber) : mBase(firstNumber), mNext(firstNumber) {}

  // The record of a number, or null when this table never gave it out (or forgot it).
  NodeRecord* Find(UInt32 id) {
    return id >= mBase && id - mBase < mNodes.size() ? &mNodes[id - mBase] : nullptr;
  }
  // The first number given to a path of this file, or 0; the others follow nextSameFile.
  UInt32 FirstOfFile(SInt16 vRefNum, dev_t dev, ino_t ino) const;
  // Numbers a new record, the last of its file's chain. Pointers to records may move.
  UInt32 Add(NodeRecord record);
  // Every record, in the order of their numbers.
  template <typename F>
  void ForEach(F&& f) {
    for (std::size_t i = 0; i < mNodes.size(); ++i) f(UInt32(mBase + i), mNodes[i]);
  }
  // Forgets every record; the numbers go on rising, so a stale number never finds a new item.
  void Clear();

 private:
  struct Slot {
    dev_t dev;
    ino_t ino;
    SInt16 vRefNum;
    UInt32 id;  // 0: empty
  };
  static std::size_t HashOf(SInt16 vRefNum, dev_t dev, ino_t ino);
  void Grow();

  UInt32 mBase;  // the number of mNodes[0]
  UInt32 mNext;  // the next number to give out
  std::vector<NodeRecord> mNodes;
  std::vector<Slot> mSlots;  // a power of two in size, at most half full
  std::size_t mUsed = 0;
};

}  // namespace toolbox::files
