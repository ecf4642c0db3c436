/*
 * Keeps every cell's bytes in one flat vector, row after row, each cell mDataSize bytes, over an
 * mRows × mCols grid addressed from 1. Holds guards each single-cell access before Offset turns
 * the cell into a byte position. Rows are contiguous, so inserting or removing them moves one
 * block of the vector. Columns are spread across every row, so inserting or removing them rebuilds
 * the whole vector.
 */
#include "framework/LTableArrayStorage.h"

#include <algorithm>
#include <cstring>

LTableArrayStorage::LTableArrayStorage(LTableView* table, UInt32 dataSize)
    : LTableStorage(table), mDataSize(dataSize) {}

bool LTableArrayStorage::Holds(const STableCell& cell) const {
  return !cell.IsNullCell() && cell.row <= mRows && cell.col <= mCols;
}

std::size_t LTableArrayStorage::Offset(const STableCell& cell) const {
  // For 3 columns of 4 bytes, cell (2, 3) starts at ((2-1) × 3 + (3-1)) × 4 = 20.
  return (std::size_t(cell.row - 1) * mCols + (cell.col - 1)) * mDataSize;
}

void LTableArrayStorage::Fill(std::byte* cell, const void* data, UInt32 size) const {
  // With a 4-byte cell, 6 bytes of data are cut to 4, and 2 bytes leave the last 2 zero; null data
  // leaves the whole cell zero.
  std::memset(cell, 0, mDataSize);
  if (data) std::memcpy(cell, data, std::min(size, mDataSize));
}

void LTableArrayStorage::SetCellData(const STableCell& cell, const void* data, UInt32 size) {
  if (!Holds(cell) || mDataSize == 0) return;
  Fill(mData.data() + Offset(cell), data, size);
}

void LTableArrayStorage::GetCellData(const STableCell& cell, void* outData,
                                     UInt32& ioSize) const {
  if (!Holds(cell)) {
    ioSize = 0;
    return;
  }
  if (!outData) {
    ioSize = mDataSize;
    return;
  }
  ioSize = std::min(ioSize, mDataSize);
  if (ioSize) std::memcpy(outData, mData.data() + Offset(cell), ioSize);
}

Boolean LTableArrayStorage::FindCellData(STableCell& outCell, const void* data,
                                         UInt32 size) const {
  outCell = STableCell();
  // Only data of exactly the cell size can match, because whole cells, zero padding included, are
  // compared.
  if (size != mDataSize || !data) return false;
  for (TableIndexT r = 1; r <= mRows; ++r) {
    for (TableIndexT c = 1; c <= mCols; ++c) {
      if (std::memcmp(mData.data() + Offset({r, c}), data, size) == 0) {
        outCell = STableCell(r, c);
        return true;
      }
    }
  }
  return false;
}

void LTableArrayStorage::InsertRows(UInt32 count, TableIndexT afterRow, const void* data,
                                    UInt32 size) {
  if (count == 0) return;
  afterRow = std::min(afterRow, mRows);
  const std::size_t rowBytes = std::size_t(mCols) * mDataSize;
  std::vector<std::byte> rows(rowBytes * count);
  for (std::size_t i = 0; i < std::size_t(count) * mCols; ++i) {
    Fill(rows.data() + i * mDataSize, data, size);
  }
  // With 3 columns of 4 bytes (12 per row), rows inserted after row 2 go in at byte 24.
  mData.insert(mData.begin() + std::ptrdiff_t(afterRow * rowBytes), rows.begin(), rows.end());
  mRows += count;
}

void LTableArrayStorage::InsertCols(UInt32 count, TableIndexT afterCol, const void* data,
                                    UInt32 size) {
  if (count == 0) return;
  afterCol = std::min(afterCol, mCols);
  const TableIndexT newCols = mCols + count;
  std::vector<std::byte> grown(std::size_t(mRows) * newCols * mDataSize);
  // Indexes are 0-based here: with 3 old columns, afterCol 1 and count 2, new columns 0 to 4 take
  // old 0, new, new, old 1, old 2.
  for (TableIndexT r = 0; r < mRows; ++r) {
    for (TableIndexT c = 0; c < newCols; ++c) {
      std::byte* to = grown.data() + (std::size_t(r) * newCols + c) * mDataSize;
      if (c < afterCol) {
        std::memcpy(to, mData.data() + (std::size_t(r) * mCols + c) * mDataSize, mDataSize);
      } else if (c < afterCol + count) {
        Fill(to, data, size);
      } else {
        std::memcpy(to, mData.data() + (std::size_t(r) * mCols + c - count) * mDataSize,
                    mDataSize);
      }
    }
  }
  mData.swap(grown);
  mCols = newCols;
}

void LTableArrayStorage::RemoveRows(UInt32 count, TableIndexT fromRow) {
  if (count == 0 || fromRow == 0 || fromRow > mRows) return;
  // With 5 rows, fromRow 4 and count 9 removes only rows 4 and 5.
  count = std::min(count, mRows - fromRow + 1);
  const std::size_t rowBytes = std::size_t(mCols) * mDataSize;
  auto first = mData.begin() + std::ptrdiff_t((fromRow - 1) * rowBytes);
  mData.erase(first, first + std::ptrdiff_t(count * rowBytes));
  mRows -= count;
}

void LTableArrayStorage::RemoveCols(UInt32 count, TableIndexT fromCol) {
  if (count == 0 || fromCol == 0 || fromCol > mCols) return;
  count = std::min(count, mCols - fromCol + 1);
  const TableIndexT newCols = mCols - count;
  std::vector<std::byte> shrunk(std::size_t(mRows) * newCols * mDataSize);
  for (TableIndexT r = 0; r < mRows; ++r) {
    for (TableIndexT c = 0; c < newCols; ++c) {
      // With 4 columns, fromCol 2 and count 1, new 0-based columns 0, 1, 2 come from old 0, 2, 3.
      const TableIndexT from = c < fromCol - 1 ? c : c + count;
      std::memcpy(shrunk.data() + (std::size_t(r) * newCols + c) * mDataSize,
                  mData.data() + (std::size_t(r) * mCols + from) * mDataSize, mDataSize);
    }
  }
  mData.swap(shrunk);
  mCols = newCols;
}

void LTableArrayStorage::GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const {
  outRows = mRows;
  outCols = mCols;
}
