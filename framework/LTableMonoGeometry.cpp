/*
 * Places cells on a uniform grid, every column mColWidth wide and every row mRowHeight high. The
 * row and column counts are read from the table each time, so inserted or removed rows and columns
 * need no work here.
 */
#include "framework/LTableMonoGeometry.h"

#include <algorithm>

#include "framework/LTableView.h"

// Widths and heights are kept at least 1 so GetCellHitBy never divides by zero.
LTableMonoGeometry::LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight)
    : LTableGeometry(table), mColWidth(std::max<UInt16>(colWidth, 1)),
      mRowHeight(std::max<UInt16>(rowHeight, 1)) {}

void LTableMonoGeometry::GetImageCellBounds(const STableCell& cell, SInt32& outLeft,
                                            SInt32& outTop, SInt32& outRight,
                                            SInt32& outBottom) const {
  if (cell.IsNullCell()) {
    outLeft = outTop = outRight = outBottom = 0;
    return;
  }
  outLeft = SInt32(cell.col - 1) * mColWidth;
  outRight = outLeft + mColWidth;
  outTop = SInt32(cell.row - 1) * mRowHeight;
  outBottom = outTop + mRowHeight;
}

Boolean LTableMonoGeometry::GetCellHitBy(const SPoint32& imagePt, STableCell& outCell) const {
  TableIndexT rows = 0, cols = 0;
  mTableView->GetTableSize(rows, cols);
  outCell = STableCell();
  // Negative points are refused before dividing, since integer division truncates toward zero and
  // -5 / 16 would give row 1.
  if (imagePt.h < 0 || imagePt.v < 0) return false;
  // With rows 16 high, v = 40 gives 40 / 16 + 1 = row 3.
  const TableIndexT row = TableIndexT(imagePt.v / mRowHeight) + 1;
  const TableIndexT col = TableIndexT(imagePt.h / mColWidth) + 1;
  if (row > rows || col > cols) return false;
  outCell = STableCell(row, col);
  return true;
}

void LTableMonoGeometry::GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const {
  TableIndexT rows = 0, cols = 0;
  mTableView->GetTableSize(rows, cols);
  outWidth = cols * mColWidth;
  outHeight = rows * mRowHeight;
}

void LTableMonoGeometry::SetRowHeight(UInt16 height, TableIndexT, TableIndexT) {
  mRowHeight = std::max<UInt16>(height, 1);
  // The image is resized to the new total size.
  mTableView->TableDimensionsChanged();
}

void LTableMonoGeometry::SetColWidth(UInt16 width, TableIndexT, TableIndexT) {
  mColWidth = std::max<UInt16>(width, 1);
  mTableView->TableDimensionsChanged();
}
