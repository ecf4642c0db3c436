// A view of a grid of cells. Where the cells lie is asked of a geometry object, which cells
// are selected of a selector, and what they hold of a storage object; the table owns all
// three. Subclasses draw a cell in DrawCell and may take over the highlighting of selected
// cells (custom hilite) through HiliteCellActively and HiliteCellInactively.
#pragma once

#include <memory>

#include "framework/LBroadcaster.h"
#include "framework/LTableGeometry.h"
#include "framework/LTableSelector.h"
#include "framework/LTableStorage.h"
#include "framework/LView.h"
#include "framework/TableTypes.h"

// Broadcast by SelectionChanged with the table as parameter, unless changed.
inline constexpr MessageT msg_TableSelectionChanged = FourCC("tsel");

class LTableView : public LView, public LBroadcaster {
 public:
  LTableView();
  LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit LTableView(LStream* stream);
  ~LTableView() override;

  // ---- Helper objects (owned; setting one deletes the old) ------------------------------
  void SetTableGeometry(LTableGeometry* geometry);
  void SetTableSelector(LTableSelector* selector);
  void SetTableStorage(LTableStorage* storage);
  LTableGeometry* GetTableGeometry() const { return mTableGeometry.get(); }
  LTableSelector* GetTableSelector() const { return mTableSelector.get(); }
  LTableStorage* GetTableStorage() const { return mTableStorage.get(); }

  // ---- Rows and columns -----------------------------------------------------------------
  void GetTableSize(TableIndexT& outRows, TableIndexT& outCols) const;
  Boolean IsValidCell(const STableCell& cell) const;
  Boolean IsValidRow(TableIndexT row) const { return row >= 1 && row <= mRows; }
  Boolean IsValidCol(TableIndexT col) const { return col >= 1 && col <= mCols; }
  // The cell after `ioCell` in row order (the first cell for a null cell); false past the end.
  Boolean GetNextCell(STableCell& ioCell) const;

  // Inserts after the given row or column (0: at the start; beyond the end: at the end).
  virtual void InsertRows(UInt32 count, TableIndexT afterRow, const void* data = nullptr,
                          UInt32 size = 0, Boolean refresh = false);
  virtual void InsertCols(UInt32 count, TableIndexT afterCol, const void* data = nullptr,
                          UInt32 size = 0, Boolean refresh = false);
  virtual void RemoveRows(UInt32 count, TableIndexT fromRow, Boolean refresh);
  virtual void RemoveAllRows(Boolean refresh);
  virtual void RemoveCols(UInt32 count, TableIndexT fromCol, Boolean refresh);

  // ---- Cell data ------------------------------------------------------------------------
  virtual void SetCellData(const STableCell& cell, const void* data, UInt32 size);
  virtual void GetCellData(const STableCell& cell, void* outData, UInt32& ioSize) const;
  virtual Boolean FindCellData(STableCell& outCell, const void* data, UInt32 size) const;

  // ---- Geometry -------------------------------------------------------------------------
  void SetRowHeight(UInt16 height, TableIndexT fromRow, TableIndexT toRow);
  void SetColWidth(UInt16 width, TableIndexT fromCol, TableIndexT toCol);
  UInt16 GetRowHeight(TableIndexT row) const;
  UInt16 GetColWidth(TableIndexT col) const;
  void GetImageCellBounds(const STableCell& cell, SInt32& outLeft, SInt32& outTop,
                          SInt32& outRight, SInt32& outBottom) const;
  // The cell's rectangle in local coordinates; false when no part of it is in the frame.
  Boolean GetLocalCellRect(const STableCell& cell, Rect& outRect) const;
  Boolean GetCellHitBy(const SPoint32& imagePt, STableCell& outCell) const;
  // Scrolls the least that shows the whole cell (its top left when it is larger than the
  // frame).
  virtual void ScrollCellIntoFrame(const STableCell& cell);
  // The geometry calls this when the cells' sizes changed: the image follows.
  virtual void TableDimensionsChanged();
  void RefreshCell(const STableCell& cell);

  // ---- Selection ------------------------------------------------------------------------
  Boolean CellIsSelected(const STableCell& cell) const;
  STableCell GetFirstSelectedCell() const;
  // The next selected cell after ioCell in row order.
  Boolean GetNextSelectedCell(STableCell& ioCell) const;
  virtual void SelectCell(const STableCell& cell);
  virtual void SelectAllCells();
  virtual void UnselectCell(const STableCell& cell);
  virtual void UnselectAllCells();
  // Called by the selector after every change; broadcasts the selection message.
  virtual void SelectionChanged();
  void SetSelectionMessage(MessageT message) { mSelectionMessage = message; }
  MessageT GetSelectionMessage() const { return mSelectionMessage; }

  // Hilites or unhilites one cell at once, in the form for the table's activity.
  virtual void HiliteCell(const STableCell& cell, Boolean hilite);
  virtual void HiliteSelection(Boolean active, Boolean hilite);
  void SetCustomHilite(Boolean custom) { mCustomHilite = custom; }
  Boolean GetCustomHilite() const { return mCustomHilite; }
  // Whether the table shows its selection in the active form (its window is in front).
  Boolean IsTableActive() const { return mTableActive; }

 protected:
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void ActivateSelf() override;
  void DeactivateSelf() override;

  // Draws one cell's contents into its local rectangle. The default draws nothing.
  virtual void DrawCell(const STableCell& cell, const Rect& localRect) {}
  // A click on a cell after the selection took it; double-clicks arrive with
  // GetClickCount() > 1. The default does nothing.
  virtual void ClickCell(const STableCell& cell, const SMouseDownEvent& mouseDown) {}
  // Selects through the selector: the click, then the cells the mouse is dragged through
  // while the button is down. Returns whether ClickCell should follow.
  virtual Boolean ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown);
  // The forms of a selected cell's highlight. The defaults invert the cell (active) or
  // frame it (inactive); with custom hilite subclasses draw it themselves.
  virtual void HiliteCellActively(const STableCell& cell, Boolean hilite);
  virtual void HiliteCellInactively(const STableCell& cell, Boolean hilite);

 private:
  void InitTable();
  void AdaptImage();

  TableIndexT mRows = 0;
  TableIndexT mCols = 0;
  std::unique_ptr<LTableGeometry> mTableGeometry;
  std::unique_ptr<LTableSelector> mTableSelector;
  std::unique_ptr<LTableStorage> mTableStorage;
  MessageT mSelectionMessage = msg_TableSelectionChanged;
  Boolean mCustomHilite = false;
  Boolean mTableActive = true;
};
