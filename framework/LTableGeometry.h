// Where the cells of a table lie in its image, and which cell a point hits. Geometry objects
// belong to their table; the table tells them about inserted and removed rows and columns.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/TableTypes.h"

class LTableView;

class LTableGeometry {
 public:
  explicit LTableGeometry(LTableView* table) : mTableView(table) {}
  virtual ~LTableGeometry() = default;
  LTableGeometry(const LTableGeometry&) = delete;
  LTableGeometry& operator=(const LTableGeometry&) = delete;

  // The cell's rectangle in image coordinates (right and bottom exclusive).
  virtual void GetImageCellBounds(const STableCell& cell, SInt32& outLeft, SInt32& outTop,
                                  SInt32& outRight, SInt32& outBottom) const = 0;
  // The cell under an image point; false (and a null cell) outside every cell.
  virtual Boolean GetCellHitBy(const SPoint32& imagePt, STableCell& outCell) const = 0;
  // Width and height of all the cells together.
  virtual void GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const = 0;

  virtual UInt16 GetRowHeight(TableIndexT row) const = 0;
  virtual void SetRowHeight(UInt16 height, TableIndexT fromRow, TableIndexT toRow) = 0;
  virtual UInt16 GetColWidth(TableIndexT col) const = 0;
  virtual void SetColWidth(UInt16 width, TableIndexT fromCol, TableIndexT toCol) = 0;

  virtual void InsertRows(UInt32 count, TableIndexT afterRow) {}
  virtual void InsertCols(UInt32 count, TableIndexT afterCol) {}
  virtual void RemoveRows(UInt32 count, TableIndexT fromRow) {}
  virtual void RemoveCols(UInt32 count, TableIndexT fromCol) {}

  LTableView* GetTableView() const { return mTableView; }

 protected:
  LTableView* mTableView;
};
