// Table storage of fixed-size cells in one array, row after row.
#pragma once

#include <vector>

#include "framework/LTableStorage.h"

class LTableArrayStorage : public LTableStorage {
 public:
  LTableArrayStorage(LTableView* table, UInt32 dataSize);

  // Data longer than the cell size is cut to it; shorter data leaves the rest zero.
  void SetCellData(const STableCell& cell, const void* data, UInt32 size) override;
  void GetCellData(const STableCell& cell, void* outData, UInt32& ioSize) const override;
  Boolean FindCellData(STableCell& outCell, const void* data, UInt32 size) const override;

  void InsertRows(UInt32 count, TableIndexT afterRow, const void* data, UInt32 size) override;
  void InsertCols(UInt32 count, TableIndexT afterCol, const void* data, UInt32 size) override;
  void RemoveRows(UInt32 count, TableIndexT fromRow) override;
  void RemoveCols(UInt32 count, TableIndexT fromCol) override;
  void GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const override;

  UInt32 GetDataSize() const { return mDataSize; }

 private:
  bool Holds(const STableCell& cell) const;
  std::size_t Offset(const STableCell& cell) const;
  void Fill(std::byte* cell, const void* data, UInt32 size) const;

  UInt32 mDataSize;
  TableIndexT mRows = 0;
  TableIndexT mCols = 0;
  std::vector<std::byte> mData;
};
