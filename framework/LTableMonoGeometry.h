// A table geometry in which every row has one height and every column one width.
#pragma once

#include "framework/LTableGeometry.h"

class LTableMonoGeometry : public LTableGeometry {
 public:
  LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight);

  void GetImageCellBounds(const STableCell& cell, SInt32& outLeft, SInt32& outTop,
                          SInt32& outRight, SInt32& outBottom) const override;
  Boolean GetCellHitBy(const SPoint32& imagePt, STableCell& outCell) const override;
  void GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const override;

  UInt16 GetRowHeight(TableIndexT) const override { return mRowHeight; }
  // Any range sets the one height (a zero height is taken as 1 so hit-testing stays sound).
  void SetRowHeight(UInt16 height, TableIndexT fromRow, TableIndexT toRow) override;
  UInt16 GetColWidth(TableIndexT) const override { return mColWidth; }
  void SetColWidth(UInt16 width, TableIndexT fromCol, TableIndexT toCol) override;

 private:
  UInt16 mColWidth;
  UInt16 mRowHeight;
};
