/*
 * Keeps the table's row and column counts and passes each operation to the helper it owns: storage
 * for cell data, geometry for cell positions, selector for the selection. Inserting or removing
 * rows and columns updates the counts first, then tells storage, geometry and selector in that
 * order, then resizes the image to the geometry's dimensions. The default hilites are drawn with
 * XOR, so the same call draws or erases one, and switching between the active and inactive forms
 * erases the old form before drawing the new. When a helper is null, its operations do nothing or
 * return empty results.
 */
#include "framework/LTableView.h"

#include <algorithm>

#include "framework/LTableMonoGeometry.h"
#include "framework/LTableSingleSelector.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

LTableView::LTableView() { InitTable(); }

LTableView::LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo) {
  InitTable();
}

LTableView::LTableView(LStream* stream) : LView(stream) { InitTable(); }

LTableView::~LTableView() = default;

// Until a subclass says otherwise: 100 × 16 cells, one cell selected at most, no storage.
void LTableView::InitTable() {
  // The mono geometry takes the column width before the row height: columns 100 wide, rows 16
  // high.
  mTableGeometry = std::make_unique<LTableMonoGeometry>(this, 100, 16);
  mTableSelector = std::make_unique<LTableSingleSelector>(this);
}

void LTableView::SetTableGeometry(LTableGeometry* geometry) {
  // The old geometry is deleted here, and the image is resized to the new one's dimensions.
  mTableGeometry.reset(geometry);
  AdaptImage();
}

void LTableView::SetTableSelector(LTableSelector* selector) { mTableSelector.reset(selector); }

void LTableView::SetTableStorage(LTableStorage* storage) {
  mTableStorage.reset(storage);
  // A new storage starts with the table's cells, empty.
  if (mTableStorage) {
    TableIndexT rows = 0, cols = 0;
    mTableStorage->GetStorageSize(rows, cols);
    // Columns go in first, while the storage may still have no rows, and then rows fill the full
    // width: an empty storage for a 3×2 table becomes 0×2, then 3×2, with all cells zero.
    if (cols < mCols) mTableStorage->InsertCols(mCols - cols, cols, nullptr, 0);
    if (rows < mRows) mTableStorage->InsertRows(mRows - rows, rows, nullptr, 0);
  }
}

void LTableView::GetTableSize(TableIndexT& outRows, TableIndexT& outCols) const {
  outRows = mRows;
  outCols = mCols;
}

Boolean LTableView::IsValidCell(const STableCell& cell) const {
  return IsValidRow(cell.row) && IsValidCol(cell.col);
}

Boolean LTableView::GetNextCell(STableCell& ioCell) const {
  if (mRows == 0 || mCols == 0) return false;
  if (ioCell.IsNullCell()) {
    ioCell = STableCell(1, 1);
    return true;
  }
  // In a 3×2 table, (1, 2) is followed by (2, 1), and (3, 2) ends the walk.
  if (ioCell.col < mCols) {
    ++ioCell.col;
    return true;
  }
  if (ioCell.row < mRows) {
    ++ioCell.row;
    ioCell.col = 1;
    return true;
  }
  return false;
}

// ---- Rows and columns -----------------------------------------------------------------

void LTableView::InsertRows(UInt32 count, TableIndexT afterRow, const void* data, UInt32 size,
                            Boolean refresh) {
  if (count == 0) return;
  // An afterRow past the end appends, so the helpers always get a position within the table.
  afterRow = std::min(afterRow, mRows);
  // The count changes before the helpers are told, because AdaptImage and a mono geometry read the
  // table size from this view.
  mRows += count;
  if (mTableStorage) mTableStorage->InsertRows(count, afterRow, data, size);
  if (mTableGeometry) mTableGeometry->InsertRows(count, afterRow);
  if (mTableSelector) mTableSelector->InsertRows(count, afterRow);
  AdaptImage();
  if (refresh) Refresh();
}

void LTableView::InsertCols(UInt32 count, TableIndexT afterCol, const void* data, UInt32 size,
                            Boolean refresh) {
  if (count == 0) return;
  afterCol = std::min(afterCol, mCols);
  mCols += count;
  if (mTableStorage) mTableStorage->InsertCols(count, afterCol, data, size);
  if (mTableGeometry) mTableGeometry->InsertCols(count, afterCol);
  if (mTableSelector) mTableSelector->InsertCols(count, afterCol);
  AdaptImage();
  if (refresh) Refresh();
}

void LTableView::RemoveRows(UInt32 count, TableIndexT fromRow, Boolean refresh) {
  if (count == 0 || !IsValidRow(fromRow)) return;
  // With 10 rows, removing 5 from row 8 removes rows 8 to 10 only.
  count = std::min(count, mRows - fromRow + 1);
  mRows -= count;
  if (mTableStorage) mTableStorage->RemoveRows(count, fromRow);
  if (mTableGeometry) mTableGeometry->RemoveRows(count, fromRow);
  if (mTableSelector) mTableSelector->RemoveRows(count, fromRow);
  AdaptImage();
  if (refresh) Refresh();
}

void LTableView::RemoveAllRows(Boolean refresh) { RemoveRows(mRows, 1, refresh); }

void LTableView::RemoveCols(UInt32 count, TableIndexT fromCol, Boolean refresh) {
  if (count == 0 || !IsValidCol(fromCol)) return;
  count = std::min(count, mCols - fromCol + 1);
  mCols -= count;
  if (mTableStorage) mTableStorage->RemoveCols(count, fromCol);
  if (mTableGeometry) mTableGeometry->RemoveCols(count, fromCol);
  if (mTableSelector) mTableSelector->RemoveCols(count, fromCol);
  AdaptImage();
  if (refresh) Refresh();
}

// ---- Cell data ------------------------------------------------------------------------

void LTableView::SetCellData(const STableCell& cell, const void* data, UInt32 size) {
  if (mTableStorage && IsValidCell(cell)) mTableStorage->SetCellData(cell, data, size);
}

void LTableView::GetCellData(const STableCell& cell, void* outData, UInt32& ioSize) const {
  if (mTableStorage && IsValidCell(cell)) {
    mTableStorage->GetCellData(cell, outData, ioSize);
  } else {
    ioSize = 0;
  }
}

Boolean LTableView::FindCellData(STableCell& outCell, const void* data, UInt32 size) const {
  outCell = STableCell();
  // outCell is reset so it is null whenever nothing is found, including when there is no storage.
  return mTableStorage && mTableStorage->FindCellData(outCell, data, size);
}

// ---- Geometry -------------------------------------------------------------------------

void LTableView::SetRowHeight(UInt16 height, TableIndexT fromRow, TableIndexT toRow) {
  if (mTableGeometry) mTableGeometry->SetRowHeight(height, fromRow, toRow);
}

void LTableView::SetColWidth(UInt16 width, TableIndexT fromCol, TableIndexT toCol) {
  if (mTableGeometry) mTableGeometry->SetColWidth(width, fromCol, toCol);
}

UInt16 LTableView::GetRowHeight(TableIndexT row) const {
  return mTableGeometry ? mTableGeometry->GetRowHeight(row) : 0;
}

UInt16 LTableView::GetColWidth(TableIndexT col) const {
  return mTableGeometry ? mTableGeometry->GetColWidth(col) : 0;
}

void LTableView::GetImageCellBounds(const STableCell& cell, SInt32& outLeft, SInt32& outTop,
                                    SInt32& outRight, SInt32& outBottom) const {
  outLeft = outTop = outRight = outBottom = 0;
  if (mTableGeometry && IsValidCell(cell)) {
    mTableGeometry->GetImageCellBounds(cell, outLeft, outTop, outRight, outBottom);
  }
}

Boolean LTableView::GetLocalCellRect(const STableCell& cell, Rect& outRect) const {
  outRect = Rect{0, 0, 0, 0};
  if (!IsValidCell(cell)) return false;
  SInt32 left, top, right, bottom;
  GetImageCellBounds(cell, left, top, right, bottom);
  Point topLeft, botRight;
  ImageToLocalPoint(SPoint32{left, top}, topLeft);
  ImageToLocalPoint(SPoint32{right, bottom}, botRight);
  // Rect fields run top, left, bottom, right, so the vertical values come first.
  outRect = Rect{topLeft.v, topLeft.h, botRight.v, botRight.h};
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return false;
  Rect shown;
  // Only the test uses the intersection, so a partly shown cell still yields true and its full
  // rectangle.
  return SectRect(&outRect, &frame, &shown);
}

Boolean LTableView::GetCellHitBy(const SPoint32& imagePt, STableCell& outCell) const {
  outCell = STableCell();
  return mTableGeometry && mTableGeometry->GetCellHitBy(imagePt, outCell);
}

void LTableView::ScrollCellIntoFrame(const STableCell& cell) {
  if (!IsValidCell(cell)) return;
  SInt32 left, top, right, bottom;
  GetImageCellBounds(cell, left, top, right, bottom);
  SPoint32 pos;
  GetScrollPosition(pos);
  const SInt32 width = mFrameSize.width, height = mFrameSize.height;
  SInt32 h = pos.h, v = pos.v;
  // With a 200-wide frame scrolled to h 0, a cell from 300 to 400 moves h to 200, putting its
  // right edge at the frame's right; a cell wider than the frame, or left of the view, is aligned
  // at its left.
  if (right - left > width || left < h) {
    h = left;
  } else if (right > h + width) {
    h = right - width;
  }
  if (bottom - top > height || top < v) {
    v = top;
  } else if (bottom > v + height) {
    v = bottom - height;
  }
  if (h != pos.h || v != pos.v) ScrollImageTo(h, v, true);
}

void LTableView::TableDimensionsChanged() { AdaptImage(); }

void LTableView::AdaptImage() {
  if (!mTableGeometry) return;
  UInt32 width = 0, height = 0;
  mTableGeometry->GetTableDimensions(width, height);
  // The dimensions are capped at kMaxLayoutCoordinate so they fit the signed image size.
  ResizeImageTo(SInt32(std::min<UInt32>(width, kMaxLayoutCoordinate)),
                SInt32(std::min<UInt32>(height, kMaxLayoutCoordinate)), false);
}

void LTableView::RefreshCell(const STableCell& cell) {
  Rect r;
  if (GetLocalCellRect(cell, r)) RefreshRect(r);
}

// ---- Selection ------------------------------------------------------------------------

Boolean LTableView::CellIsSelected(const STableCell& cell) const {
  return mTableSelector && mTableSelector->CellIsSelected(cell);
}

STableCell LTableView::GetFirstSelectedCell() const {
  return mTableSelector ? mTableSelector->GetFirstSelectedCell() : STableCell();
}

Boolean LTableView::GetNextSelectedCell(STableCell& ioCell) const {
  STableCell cell = ioCell;
  // A null ioCell starts the walk at (1, 1); every later cell is tested, so the cost grows with
  // the table's size.
  while (GetNextCell(cell)) {
    if (CellIsSelected(cell)) {
      ioCell = cell;
      return true;
    }
  }
  return false;
}

void LTableView::SelectCell(const STableCell& cell) {
  if (mTableSelector) mTableSelector->SelectCell(cell);
}

void LTableView::SelectAllCells() {
  if (mTableSelector) mTableSelector->SelectAllCells();
}

void LTableView::UnselectCell(const STableCell& cell) {
  if (mTableSelector) mTableSelector->UnselectCell(cell);
}

void LTableView::UnselectAllCells() {
  if (mTableSelector) mTableSelector->UnselectAllCells();
}

void LTableView::SelectionChanged() { BroadcastMessage(mSelectionMessage, this); }

// Drawn at once when the table shows: selection changes do not wait for an update.
void LTableView::HiliteCell(const STableCell& cell, Boolean hilite) {
  // Without a visible view and a port there is nothing on screen to change.
  if (!IsVisible() || !GetMacPort()) return;
  Rect r;
  if (!GetLocalCellRect(cell, r) || !FocusDraw()) return;
  if (mTableActive) {
    HiliteCellActively(cell, hilite);
  } else {
    HiliteCellInactively(cell, hilite);
  }
}

void LTableView::HiliteSelection(Boolean active, Boolean hilite) {
  STableCell cell;
  while (GetNextSelectedCell(cell)) {
    if (active) {
      HiliteCellActively(cell, hilite);
    } else {
      HiliteCellInactively(cell, hilite);
    }
  }
}

// The framework's own forms: the active selection is inverted, the inactive one framed;
// both are their own inverse, so hilite and unhilite are the same operation.
void LTableView::HiliteCellActively(const STableCell& cell, Boolean) {
  Rect r;
  if (!GetLocalCellRect(cell, r)) return;
  // Inverting twice restores the pixels, so the same call hilites and unhilites.
  InvertRect(&r);
}

void LTableView::HiliteCellInactively(const STableCell& cell, Boolean) {
  Rect r;
  if (!GetLocalCellRect(cell, r)) return;
  PenState saved;
  // The pen is saved and restored so the XOR frame leaves the caller's pen as it was.
  GetPenState(&saved);
  PenNormal();
  PenMode(patXor);
  FrameRect(&r);
  SetPenState(&saved);
}

void LTableView::ActivateSelf() {
  if (mTableActive) return;
  // The inactive frame is erased while mTableActive still names the form on screen; flipping the
  // flag first would XOR the wrong form.
  if (FocusDraw()) HiliteSelection(false, false);
  mTableActive = true;
  if (FocusDraw()) HiliteSelection(true, true);
}

void LTableView::DeactivateSelf() {
  if (!mTableActive) return;
  // The active form is erased before the flag flips, then the inactive one is drawn.
  if (FocusDraw()) HiliteSelection(true, false);
  mTableActive = false;
  if (FocusDraw()) HiliteSelection(false, true);
}

// ---- Drawing --------------------------------------------------------------------------

void LTableView::DrawSelf() {
  if (mRows == 0 || mCols == 0 || !mTableGeometry) return;
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  // The cells under the frame's corners bound the cells to draw.
  SPoint32 first, last;
  LocalToImagePoint(Point{frame.top, frame.left}, first);
  // Right and bottom are exclusive, so the frame's last pixel is one less. With cells 100 × 16 and
  // a frame showing image x 150 to 349 and y 0 to 99, the cells drawn run from (1, 2) to (7, 4).
  LocalToImagePoint(Point{SInt16(frame.bottom - 1), SInt16(frame.right - 1)}, last);
  UInt32 width = 0, height = 0;
  mTableGeometry->GetTableDimensions(width, height);
  // A frame wholly outside the image draws nothing; otherwise the corners are clamped into the
  // image so the hit tests land on cells.
  if (last.h < 0 || last.v < 0 || first.h >= SInt32(width) || first.v >= SInt32(height)) return;
  first.h = std::max<SInt32>(first.h, 0);
  first.v = std::max<SInt32>(first.v, 0);
  last.h = std::min<SInt32>(last.h, SInt32(width) - 1);
  last.v = std::min<SInt32>(last.v, SInt32(height) - 1);
  STableCell topLeft, botRight;
  if (!GetCellHitBy(first, topLeft)) topLeft = STableCell(1, 1);
  if (!GetCellHitBy(last, botRight)) botRight = STableCell(mRows, mCols);
  for (TableIndexT row = topLeft.row; row <= botRight.row; ++row) {
    for (TableIndexT col = topLeft.col; col <= botRight.col; ++col) {
      const STableCell cell(row, col);
      Rect r;
      if (GetLocalCellRect(cell, r)) DrawCell(cell, r);
    }
  }
  // The hilites go on only after every cell is drawn, so the XOR acts on the finished contents.
  for (TableIndexT row = topLeft.row; row <= botRight.row; ++row) {
    for (TableIndexT col = topLeft.col; col <= botRight.col; ++col) {
      const STableCell cell(row, col);
      if (!CellIsSelected(cell)) continue;
      if (mTableActive) {
        HiliteCellActively(cell, true);
      } else {
        HiliteCellInactively(cell, true);
      }
    }
  }
}

// ---- Clicks ---------------------------------------------------------------------------

// A click outside every cell clears the selection, as lists do.
void LTableView::ClickSelf(const SMouseDownEvent& mouseDown) {
  SPoint32 imagePt;
  LocalToImagePoint(mouseDown.whereLocal, imagePt);
  STableCell cell;
  if (!GetCellHitBy(imagePt, cell)) {
    UnselectAllCells();
    return;
  }
  // ClickCell runs only after the selection has taken the cell.
  if (ClickSelect(cell, mouseDown)) ClickCell(cell, mouseDown);
}

Boolean LTableView::ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) {
  if (!mTableSelector) return true;
  mTableSelector->ClickSelect(cell, mouseDown);
  // A second click of a double-click does not track: the first one did.
  if (GetClickCount() > 1) return true;
  STableCell last = cell;
  while (StillDown()) {
    if (!FocusDraw()) break;
    Point mouse;
    GetMouse(&mouse);  // local coordinates of the focused view
    SPoint32 imagePt;
    LocalToImagePoint(mouse, imagePt);
    STableCell over;
    // The selector is told only when the mouse enters a different cell; points outside every cell
    // keep the last cell.
    if (GetCellHitBy(imagePt, over) && !(over == last)) {
      mTableSelector->DragSelect(over, mouseDown);
      last = over;
    }
  }
  return true;
}
