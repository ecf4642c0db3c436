// The places list at the side of the open window and the save sheet: one column of 38-pixel
// rows, each an FSSpec (70 bytes) shown with its 32 × 32 icon and its name. The first V rows
// are volumes, the F rows after them favourite places, the rest recent folders; the list
// knows only V and F, the dialogs fill its rows. A click shows the row's place in the
// window's file browser (pane 'BRON'); the eject icon of an ejectable volume ejects it. The
// selected row is drawn on a shaded band. Before 10.3 a favourite can be dragged to the
// Trash and a folder dropped on the list becomes a new favourite.
#pragma once

#include <memory>

#include "framework/LCommander.h"
#include "framework/LDragAndDrop.h"
#include "framework/LTableView.h"
#include "toolbox/files/Files.h"
#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/quickdraw/QDTypes.h"

class LStream;

class LVolumeTable : public LTableView, public LCommander, public LDragAndDrop {
 public:
  static constexpr ClassIDT class_ID = FourCC("volT");

  // Geometry of the list and the panes of its window it works with.
  static constexpr UInt16 kColumnWidth = 500;
  static constexpr UInt16 kRowHeight = 38;
  static constexpr PaneIDT kFramePaneID = 44;            // its width W: room for the names
  static constexpr PaneIDT kBrowserPaneID = FourCC("BRON");  // the file browser
  static constexpr PaneIDT kDefaultButtonID = 12;        // Open or Save, may be absent
  static constexpr ResIDT kEjectIconID = 4041;
  static constexpr ResIDT kEjectIconHotID = 4042;        // under the mouse

  // What a row stands for, from its place in the list.
  enum class RowKind { Volume, Favourite, RecentFolder };

  explicit LVolumeTable(LStream* stream);
  ~LVolumeTable() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The number of volume rows (V), and of volume and favourite rows (V, F). Neither redraws.
  virtual void SetSeparationLineVol(long volumeRows);
  virtual void SetSeparationLines(long volumeRows, long favouriteRows);
  UInt32 GetSeparationLineVol() const { return mSeparationLineVol; }
  UInt32 GetSeparationLineFav() const { return mSeparationLineFav; }

  // ---- Rows ----------------------------------------------------------------------------
  // The dialogs use the table's own operations (InsertRows with a 70-byte FSSpec,
  // RemoveRows, RemoveAllRows, GetCellData, GetTableSize, Draw(nullptr)); these are the
  // same in FSSpec terms.
  void InsertSpec(TableIndexT afterRow, const FSSpec& spec, Boolean refresh = false);
  // The row's FSSpec record (as stored, not resolved); false for a row that does not exist.
  Boolean GetRowSpec(TableIndexT row, FSSpec& outSpec) const;
  UInt32 CountRows() const;
  RowKind KindOfRow(TableIndexT row) const;
  // Whether a separation line is drawn along the row's top edge (rows V + 1 and V + F + 1).
  Boolean HasSeparationLineAbove(TableIndexT row) const;

  // ---- Geometry of a row (local coordinates) ---------------------------------------------
  // W: the frame width of pane 44 of the list's window (0 without one).
  SInt16 GetNameRoomWidth() const;
  static Rect IconRectOf(const Rect& cellRect);
  static Rect EjectIconRectOf(const Rect& cellRect, SInt16 roomWidth);
  static Point NamePenOf(const Rect& cellRect);
  // Whether a local h lies on the eject icon's hot zone (strictly between W − 35, W − 18).
  static Boolean InEjectZone(SInt16 localH, SInt16 roomWidth);

  // ---- The selection ramps (Quartz function callbacks) ----------------------------------
  // Active: info points to the highlight colour H (RGBColor); each component × e^(−t²).
  static void Interpolate(void* info, const CGFloat* input, CGFloat* outputs);
  // Inactive: grey 0.6 × e^(−t²); info unused.
  static void InterpolateGray(void* info, const CGFloat* input, CGFloat* outputs);
  // H: the theme's highlight colour with each component × 80 / 100.
  static RGBColor ActiveHiliteColour();
  // The inactive background (500 × 38, 32-bit), made by the constructor.
  GWorldPtr GetInactiveHiliteImage() const { return mInactiveHiliteImage; }
  // Whether a hovered eject icon is drawn now (one flag for the whole program).
  static Boolean EjectIconIsHot() { return sEjectIconHot; }

  // ---- Mouse ---------------------------------------------------------------------------
  void MouseWithin(Point portPoint, const EventRecord& event) override;
  void MouseLeave() override;

  // ---- Drag and drop (before 10.3) -----------------------------------------------------
  Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
  void EnterDropArea(DragReference drag, Boolean dragHasLeftSender) override;
  void LeaveDropArea(DragReference drag) override;
  void InsideDropArea(DragReference drag) override;
  void DoDragReceive(DragReference drag) override;

  // Drag and drop of the list happen only on systems before 10.3 (and with the Drag Manager).
  static Boolean PlacesDragAllowed();

 protected:
  void DrawCell(const STableCell& cell, const Rect& cellRect) override;
  void HiliteCellActively(const STableCell& cell, Boolean hilite) override;
  void HiliteCellInactively(const STableCell& cell, Boolean hilite) override;
  void ClickCell(const STableCell& cell, const SMouseDownEvent& mouseDown) override;
  // Selects the pressed row only: the rest of the press is the click's (a favourite's drag).
  Boolean ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) override;

  // The plain part of a click: shows the row's place in the browser and sets pane 12.
  virtual void ShowPlace(const FSSpec& spec);
  // Ejects a volume and waits for the answer (FSEjectVolumeSync).
  virtual OSErr EjectVolume(SInt16 volume);
  // Drags a favourite row; to the Trash it leaves the list and its item goes to the Trash.
  virtual void DragFavourite(const STableCell& cell, const SMouseDownEvent& mouseDown);
  // Asks the window to fill the list again (after a new favourite was made).
  virtual void RebuildList();

 private:
  // Draws the row's icon, name, eject icon and separation line; selected rows draw the
  // name in white and know only the "Favorites" system icon.
  void DrawRow(const STableCell& cell, const Rect& cellRect, bool selected);
  void DrawSelectedBackground(const Rect& cellRect, bool active);
  // A selected row on its band in the active or inactive form, or back to the plain row.
  void HiliteRow(const STableCell& cell, Boolean hilite, bool active);

  UInt32 mSeparationLineVol = 0;
  UInt32 mSeparationLineFav = 0;
  GWorldPtr mInactiveHiliteImage = nullptr;

  static Boolean sEjectIconHot;
};
