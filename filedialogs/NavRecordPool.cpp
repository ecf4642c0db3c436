// Row records in blocks.
#include "filedialogs/NavRecordPool.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace filedialogs {

// Deletes every block, so every record this pool made goes with it, freed or not.
NavRecordPool::~NavRecordPool() {
  for (Block* block : mBlocks) delete block;
}

bool NavRecordPool::Locate(const FSSpec* record, Block*& block, std::size_t& slot) const {
  if (!record || mBlocks.empty()) return false;
  // The last block that starts at or before the record; pointers of unrelated objects are
  // compared through std::less, which orders every pointer.
  auto after = std::upper_bound(mBlocks.begin(), mBlocks.end(), record,
                                [](const FSSpec* r, const Block* b) {
                                  return std::less<const void*>()(r, b->records);
                                });
  // No block starts at or before the record, so it lies below every block.
  if (after == mBlocks.begin()) return false;
  Block* candidate = *(after - 1);
  const auto at = reinterpret_cast<std::uintptr_t>(record);
  const auto first = reinterpret_cast<std::uintptr_t>(candidate->records);
  // The record must fall inside the candidate's records array and on an FSSpec boundary. With
  // 70-byte records, an address 140 bytes past the first gives slot 2, and one 141 bytes past
  // gives false.
  if (at >= first + sizeof candidate->records || (at - first) % sizeof(FSSpec) != 0)
    return false;
  block = candidate;
  slot = (at - first) / sizeof(FSSpec);
  return true;
}

FSSpec* NavRecordPool::Make(const FSSpec& spec) {
  if (mFreeSlots.empty()) {
    Block* block = new Block;
    std::memset(block->state, kFree, sizeof block->state);
    // The block is inserted at its sorted place, so mBlocks stays ordered by address for the
    // binary search in Locate.
    mBlocks.insert(std::upper_bound(mBlocks.begin(), mBlocks.end(), block,
                                    std::less<const Block*>()),
                   block);
    // Handed out from the first slot up.
    for (std::size_t i = kBlockSize; i-- > 0;) mFreeSlots.push_back(&block->records[i]);
  }
  FSSpec* record = mFreeSlots.back();
  mFreeSlots.pop_back();
  Block* block = nullptr;
  std::size_t slot = 0;
  // The slot comes from a block of this pool, so Locate finds it. Its state starts as made, not
  // yet a row.
  Locate(record, block, slot);
  block->state[slot] = kMade;
  ++mLive;
  *record = FSSpec();
  record->vRefNum = spec.vRefNum;
  record->parID = spec.parID;
  // An FSSpec name holds 63 bytes, so a 70-byte name keeps its first 63.
  const UInt8 length = std::min<UInt8>(spec.name[0], 63);
  std::memcpy(record->name + 1, spec.name + 1, length);
  record->name[0] = length;
  return record;
}

bool NavRecordPool::Owns(const FSSpec* record) const {
  Block* block = nullptr;
  std::size_t slot = 0;
  return Locate(record, block, slot) && block->state[slot] != kFree;
}

bool NavRecordPool::Free(FSSpec* record) {
  Block* block = nullptr;
  std::size_t slot = 0;
  if (!Locate(record, block, slot) || block->state[slot] == kFree) return false;
  block->state[slot] = kFree;
  mFreeSlots.push_back(record);
  // Blocks are released only when no record is live. Until then, freed slots go back to mFreeSlots
  // for reuse.
  if (--mLive == 0) {
    // The last row gone (another place shown): a big folder's blocks go with it.
    for (Block* b : mBlocks) delete b;
    mBlocks.clear();
    mFreeSlots.clear();
    mFreeSlots.shrink_to_fit();
  }
  return true;
}

bool NavRecordPool::MarkRow(const FSSpec* record) {
  Block* block = nullptr;
  std::size_t slot = 0;
  if (!Locate(record, block, slot) || block->state[slot] == kFree) return false;
  // A marked record is left out of Unconfirmed.
  block->state[slot] = kRow;
  return true;
}

std::vector<FSSpec*> NavRecordPool::Unconfirmed() const {
  std::vector<FSSpec*> out;
  for (Block* block : mBlocks)
    for (std::size_t i = 0; i < kBlockSize; ++i)
      if (block->state[i] == kMade) out.push_back(&block->records[i]);
  return out;
}

}  // namespace filedialogs
