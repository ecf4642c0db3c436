// Item records by number and by file identity.
#include "toolbox/files/NodeTable.h"

#include <utility>

namespace toolbox::files {

std::size_t NodeTable::HashOf(SInt16 vRefNum, dev_t dev, ino_t ino) {
  // Inodes of one folder are often consecutive: mix every bit into the low ones.
  UInt64 h = UInt64(ino) * 0x9E3779B97F4A7C15ull;
  h ^= (UInt64(dev) + (UInt64(UInt16(vRefNum)) << 48)) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return std::size_t(h);
}

UInt32 NodeTable::FirstOfFile(SInt16 vRefNum, dev_t dev, ino_t ino) const {
  if (mSlots.empty()) return 0;
  const std::size_t mask = mSlots.size() - 1;
  for (std::size_t i = HashOf(vRefNum, dev, ino) & mask;; i = (i + 1) & mask) {
    const Slot& s = mSlots[i];
    if (s.id == 0) return 0;
    if (s.ino == ino && s.dev == dev && s.vRefNum == vRefNum) return s.id;
  }
}

void NodeTable::Grow() {
  std::vector<Slot> old = std::move(mSlots);
  mSlots.assign(old.empty() ? 1024 : old.size() * 2, Slot{0, 0, 0, 0});
  const std::size_t mask = mSlots.size() - 1;
  for (const Slot& s : old) {
    if (s.id == 0) continue;
    std::size_t i = HashOf(s.vRefNum, s.dev, s.ino) & mask;
    while (mSlots[i].id != 0) i = (i + 1) & mask;
    mSlots[i] = s;
  }
}

UInt32 NodeTable::Add(NodeRecord record) {
  const UInt32 id = mNext++;
  const SInt16 vRefNum = record.vRefNum;
  const dev_t dev = record.dev;
  const ino_t ino = record.ino;
  record.nextSameFile = 0;
  mNodes.push_back(std::move(record));
  if (UInt32 first = FirstOfFile(vRefNum, dev, ino)) {
    // Another path of a file already numbered: it goes at the end of that file's chain.
    NodeRecord* last = Find(first);
    while (last->nextSameFile) last = Find(last->nextSameFile);
    last->nextSameFile = id;
    return id;
  }
  if (2 * (mUsed + 1) > mSlots.size()) Grow();
  const std::size_t mask = mSlots.size() - 1;
  std::size_t i = HashOf(vRefNum, dev, ino) & mask;
  while (mSlots[i].id != 0) i = (i + 1) & mask;
  mSlots[i] = Slot{dev, ino, vRefNum, id};
  ++mUsed;
  return id;
}

void NodeTable::Clear() {
  mNodes.clear();
  mSlots.clear();
  mUsed = 0;
  mBase = mNext;
}

}  // namespace toolbox::files
