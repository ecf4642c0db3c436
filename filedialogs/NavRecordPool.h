// The FSSpec records a listing makes for its rows, kept in blocks of records side by side
// rather than one heap block each: a folder of many entries lists without a heap call and a
// set insertion per row. A record's address stays its row's item identifier until it is
// freed. Each record knows whether the control has reported it added as a row, so that
// looking for strays asks the control about the others only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolbox/files/Files.h"

namespace filedialogs {

class NavRecordPool {
 public:
  NavRecordPool() = default;
  ~NavRecordPool();
  NavRecordPool(const NavRecordPool&) = delete;
  NavRecordPool& operator=(const NavRecordPool&) = delete;

  // A new record, a copy of `spec` (its name cut to 63 bytes).
  FSSpec* Make(const FSSpec& spec);
  // Whether `record` is a live record of this pool.
  bool Owns(const FSSpec* record) const;
  // Frees a live record of this pool; false for any other pointer.
  bool Free(FSSpec* record);
  // Notes that the control holds the record as a row; false when it is not a live record.
  bool MarkRow(const FSSpec* record);
  // Every live record the control has not reported as a row, in no particular order.
  std::vector<FSSpec*> Unconfirmed() const;
  std::size_t Count() const { return mLive; }

 private:
  static constexpr std::size_t kBlockSize = 1024;
  enum : std::uint8_t { kFree = 0, kMade = 1, kRow = 2 };
  struct Block {
    FSSpec records[kBlockSize];
    std::uint8_t state[kBlockSize];
  };
  // The block and slot of a pointer into one of the blocks; false for any other pointer.
  bool Locate(const FSSpec* record, Block*& block, std::size_t& slot) const;

  std::vector<Block*> mBlocks;  // by address, for the look-up of a record's block
  std::vector<FSSpec*> mFreeSlots;
  std::size_t mLive = 0;
};

}  // namespace filedialogs
