/*
 * Keeps one cell in mSelectedCell, null when nothing is selected. Every selection change goes
 * through Change, which hilites and notifies the table; row and column changes only shift or clear
 * the stored cell.
 */
#include "framework/LTableSingleSelector.h"

#include "framework/LTableView.h"

Boolean LTableSingleSelector::CellIsSelected(const STableCell& cell) const {
  return !cell.IsNullCell() && cell == mSelectedCell;
}

void LTableSingleSelector::Change(const STableCell& cell) {
  // Reselecting the same cell neither redraws nor broadcasts.
  if (cell == mSelectedCell) return;
  const STableCell old = mSelectedCell;
  mSelectedCell = cell;
  if (!old.IsNullCell()) mTableView->HiliteCell(old, false);
  if (!cell.IsNullCell()) mTableView->HiliteCell(cell, true);
  mTableView->SelectionChanged();
}

void LTableSingleSelector::SelectCell(const STableCell& cell) {
  // Cells outside the table's current size are ignored.
  if (cell.IsNullCell() || !mTableView->IsValidCell(cell)) return;
  Change(cell);
}

void LTableSingleSelector::SelectAllCells() { SelectCell(STableCell(1, 1)); }

void LTableSingleSelector::UnselectCell(const STableCell& cell) {
  if (CellIsSelected(cell)) Change(STableCell());
}

void LTableSingleSelector::UnselectAllCells() { Change(STableCell()); }

void LTableSingleSelector::ClickSelect(const STableCell& cell, const SMouseDownEvent&) {
  SelectCell(cell);
}

void LTableSingleSelector::DragSelect(const STableCell& cell, const SMouseDownEvent&) {
  SelectCell(cell);
}

void LTableSingleSelector::InsertRows(UInt32 count, TableIndexT afterRow) {
  // The same cell stays selected, so no notice is sent: with row 5 selected, inserting 2 rows
  // after row 3 makes it row 7, while inserting after row 5 leaves it.
  if (!mSelectedCell.IsNullCell() && mSelectedCell.row > afterRow) mSelectedCell.row += count;
}

void LTableSingleSelector::InsertCols(UInt32 count, TableIndexT afterCol) {
  if (!mSelectedCell.IsNullCell() && mSelectedCell.col > afterCol) mSelectedCell.col += count;
}

// The table has already removed the cells; a selected cell among them goes without a hilite
// (its pixels are redrawn by the table), one after them moves up.
void LTableSingleSelector::RemoveRows(UInt32 count, TableIndexT fromRow) {
  if (mSelectedCell.IsNullCell() || mSelectedCell.row < fromRow) return;
  // With row 5 selected, removing 2 rows from row 4 clears it; with row 7 selected it becomes row
  // 5.
  if (mSelectedCell.row < fromRow + count) {
    mSelectedCell = STableCell();
    mTableView->SelectionChanged();
  } else {
    mSelectedCell.row -= count;
  }
}

void LTableSingleSelector::RemoveCols(UInt32 count, TableIndexT fromCol) {
  if (mSelectedCell.IsNullCell() || mSelectedCell.col < fromCol) return;
  if (mSelectedCell.col < fromCol + count) {
    mSelectedCell = STableCell();
    mTableView->SelectionChanged();
  } else {
    mSelectedCell.col -= count;
  }
}
