// Where the data of a table's cells is kept. Storage objects belong to their table and grow
// and shrink with it.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/TableTypes.h"

class LTableView;

class LTableStorage {
 public:
  explicit LTableStorage(LTableView* table) : mTableView(table) {}
  virtual ~LTableStorage() = default;
  LTableStorage(const LTableStorage&) = delete;
  LTableStorage& operator=(const LTableStorage&) = delete;

  virtual void SetCellData(const STableCell& cell, const void* data, UInt32 size) = 0;
  // Copies at most ioSize bytes; ioSize becomes the number copied. With a null buffer,
  // ioSize becomes the size of the cell's data.
  virtual void GetCellData(const STableCell& cell, void* outData, UInt32& ioSize) const = 0;
  // The first cell, in row order, whose data equals the given bytes.
  virtual Boolean FindCellData(STableCell& outCell, const void* data, UInt32 size) const = 0;

  // New cells take `data` (zeros when null).
  virtual void InsertRows(UInt32 count, TableIndexT afterRow, const void* data,
                          UInt32 size) = 0;
  virtual void InsertCols(UInt32 count, TableIndexT afterCol, const void* data,
                          UInt32 size) = 0;
  virtual void RemoveRows(UInt32 count, TableIndexT fromRow) = 0;
  virtual void RemoveCols(UInt32 count, TableIndexT fromCol) = 0;
  virtual void GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const = 0;

  LTableView* GetTableView() const { return mTableView; }

 protected:
  LTableView* mTableView;
};
