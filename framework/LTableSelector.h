// Which cells of a table are selected, and how clicks change that. Selector objects belong
// to their table; the table tells them about inserted and removed rows and columns so that
// the selection follows its cells.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/TableTypes.h"

class LTableView;

class LTableSelector {
 public:
  explicit LTableSelector(LTableView* table) : mTableView(table) {}
  virtual ~LTableSelector() = default;
  LTableSelector(const LTableSelector&) = delete;
  LTableSelector& operator=(const LTableSelector&) = delete;

  virtual Boolean CellIsSelected(const STableCell& cell) const = 0;
  // The first selected cell in row order, or a null cell.
  virtual STableCell GetFirstSelectedCell() const = 0;
  virtual void SelectCell(const STableCell& cell) = 0;
  virtual void SelectAllCells() = 0;
  virtual void UnselectCell(const STableCell& cell) = 0;
  virtual void UnselectAllCells() = 0;
  // A click (or a drag of the mouse through the cells) on a cell.
  virtual void ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) = 0;
  virtual void DragSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) = 0;

  virtual void InsertRows(UInt32 count, TableIndexT afterRow) {}
  virtual void InsertCols(UInt32 count, TableIndexT afterCol) {}
  virtual void RemoveRows(UInt32 count, TableIndexT fromRow) {}
  virtual void RemoveCols(UInt32 count, TableIndexT fromCol) {}

  LTableView* GetTableView() const { return mTableView; }

 protected:
  LTableView* mTableView;
};
