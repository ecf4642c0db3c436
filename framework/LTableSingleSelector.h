// A selector that keeps at most one cell selected.
#pragma once

#include "framework/LTableSelector.h"

class LTableSingleSelector : public LTableSelector {
 public:
  explicit LTableSingleSelector(LTableView* table) : LTableSelector(table) {}

  Boolean CellIsSelected(const STableCell& cell) const override;
  STableCell GetFirstSelectedCell() const override { return mSelectedCell; }
  void SelectCell(const STableCell& cell) override;
  // With one cell at most, "all" is the first cell.
  void SelectAllCells() override;
  void UnselectCell(const STableCell& cell) override;
  void UnselectAllCells() override;
  void ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) override;
  void DragSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) override;

  void InsertRows(UInt32 count, TableIndexT afterRow) override;
  void InsertCols(UInt32 count, TableIndexT afterCol) override;
  void RemoveRows(UInt32 count, TableIndexT fromRow) override;
  void RemoveCols(UInt32 count, TableIndexT fromCol) override;

 private:
  // Changes the selection, unhiliting the old cell and hiliting the new one, and tells the
  // table when it changed.
  void Change(const STableCell& cell);

  STableCell mSelectedCell;
};
