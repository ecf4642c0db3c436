/*
 * A one-column table of places, with volumes first, then favourites, then recent folders, each row
 * storing one FSSpec. Two counts, mSeparationLineVol and mSeparationLineFav, split the rows into
 * these kinds and place the grey lines between them. Each row draws the item it stands for,
 * resolving alias files of folders to the folder. It shows an icon, a truncated name and, for
 * ejectable volumes, an eject icon, which hovering over its zone swaps for a hot version.
 * Selection is drawn as a shaded band. It is computed from the theme's highlight colour while
 * active, or copied from a grey image built once in the constructor. A click ejects, starts a
 * favourite drag, or shows the place in the browser and sets the default button by the place's
 * lock and write rights.
 */
#include "filedialogs/LVolumeTable.h"

#include <cmath>
#include <cstring>

#include "filedialogs/PlacesBrowserLink.h"
#include "filedialogs/PlacesIcons.h"
#include "framework/LStream.h"
#include "framework/LTableArrayStorage.h"
#include "framework/LTableMonoGeometry.h"
#include "framework/LTableSelector.h"
#include "framework/LTableSingleSelector.h"
#include "framework/LWindow.h"
#include "framework/StColorPenState.h"
#include "framework/UAquaShading.h"
#include "framework/URegistrar.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/AppearanceCollection.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Volumes.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/textutils/TextUtils.h"
#include "toolkit/ToolkitIcons.h"

// Shared by every table: true while a hot eject icon is drawn, so the next mouse move redraws to
// clear it.
Boolean LVolumeTable::sEjectIconHot = false;

namespace {

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0x0000, 0x0000, 0x0000};
constexpr RGBColor kSeparationGrey{0xB1DF, 0xB1DF, 0xB1DF};
// The user's own write bit in the access rights that FSGetDirAccess returns.
constexpr UInt32 kUserCanWrite = 0x04000000;

// The window the list is being built into: the top of the view it was put in.
WindowPtr BuildingWindow(const LPane* pane) {
  // Walks up the superviews to the first LWindow. A pane not yet placed in a window gives null.
  for (LView* view = pane->GetSuperView(); view; view = view->GetSuperView())
    if (auto* window = dynamic_cast<LWindow*>(view)) return window->GetMacWindow();
  return nullptr;
}

// The selection band's shading over the 500 × 38 image, from −0.7 along its top edge to
// 1.0 along its bottom edge.
framework::shading::Recipe BandRecipe(CGFunctionEvaluateCallback ramp, void* info) {
  // Example: for a 500 × 38 image, the destination is {0, 0, 38, 500}. The shading runs from the
  // point (0, 38) to (0, 0), with its value going from −0.7 to 1.0.
  framework::shading::Recipe recipe;
  recipe.width = LVolumeTable::kColumnWidth;
  recipe.height = LVolumeTable::kRowHeight;
  recipe.destination = Rect{0, 0, SInt16(recipe.height), SInt16(recipe.width)};
  recipe.domain[0] = -0.7f;
  recipe.domain[1] = 1.0f;
  recipe.ramp = ramp;
  recipe.info = info;
  recipe.start = CGPointMake(0, recipe.height);
  recipe.end = CGPointMake(0, 0);
  return recipe;
}

// The item a row shows: an alias file of a folder stands for the folder.
FSSpec ShownSpec(const FSSpec& spec) {
  FSRef ref;
  // If the spec cannot be turned into an FSRef, or resolving fails or finds a file, the row's own
  // spec is used unchanged.
  if (FSpMakeFSRef(&spec, &ref) != noErr) return spec;
  Boolean isFolder = false, wasAliased = false;
  FSSpec target;
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) == noErr && wasAliased && isFolder &&
      FSRefMakeFSSpec(&ref, &target) == noErr)
    return target;
  return spec;
}

Boolean VolumeIsEjectable(SInt16 volume) {
  GetVolParmsInfoBuffer parms;
  HParamBlockRec pb;
  pb.ioParam.ioVRefNum = volume;
  pb.ioParam.ioBuffer = reinterpret_cast<Ptr>(&parms);
  pb.ioParam.ioReqCount = 32;
  // If the volume parameters cannot be read, the volume counts as not ejectable.
  return PBHGetVolParmsSync(&pb) == noErr && volIsEjectable(&parms);
}

std::string CName(const FSSpec& spec) {
  // Copies the name bytes after the length byte, without any text-encoding conversion.
  return std::string(reinterpret_cast<const char*>(spec.name + 1), FSSpecNameLength(spec));
}

}  // namespace

LVolumeTable::LVolumeTable(LStream* stream)
    : LTableView(stream),
      LCommander(LCommander::GetDefaultCommander()),
      LDragAndDrop(BuildingWindow(this), this) {
  // Every row has the same size, only one row can be selected at a time, and each cell stores
  // exactly one FSSpec.
  SetTableGeometry(new LTableMonoGeometry(this, kColumnWidth, kRowHeight));
  SetTableSelector(new LTableSingleSelector(this));
  SetTableStorage(new LTableArrayStorage(this, sizeof(FSSpec)));
  // The single column that all rows use, with column index 1.
  InsertCols(1, 0);
  SetCustomHilite(true);
  // The inactive band never changes, so it is rendered once here with the grey ramp. Active bands
  // are drawn fresh each time because they follow the theme colour.
  framework::shading::Recipe recipe = BandRecipe(&LVolumeTable::InterpolateGray, nullptr);
  mInactiveHiliteImage = framework::shading::NewShadingWorld(recipe);
}

LVolumeTable::~LVolumeTable() {
  if (mInactiveHiliteImage) DisposeGWorld(mInactiveHiliteImage);
  // Clears the shared sender pointer so it never refers to a deleted table.
  if (sSenderDropArea == this) sSenderDropArea = nullptr;
}

void LVolumeTable::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<LVolumeTable>(id); }

void LVolumeTable::SetSeparationLineVol(long volumeRows) {
  // Only the volume count changes here; the favourite count keeps its old value.
  mSeparationLineVol = UInt32(volumeRows);
}

void LVolumeTable::SetSeparationLines(long volumeRows, long favouriteRows) {
  mSeparationLineVol = UInt32(volumeRows);
  mSeparationLineFav = UInt32(favouriteRows);
}

// ---- Rows ----------------------------------------------------------------------------------

void LVolumeTable::InsertSpec(TableIndexT afterRow, const FSSpec& spec, Boolean refresh) {
  InsertRows(1, afterRow, &spec, sizeof spec, refresh);
}

Boolean LVolumeTable::GetRowSpec(TableIndexT row, FSSpec& outSpec) const {
  if (!IsValidRow(row)) return false;
  UInt32 size = sizeof outSpec;
  // The size is an in-out value. Any stored size other than sizeof(FSSpec) counts as no record.
  GetCellData(STableCell{row, 1}, &outSpec, size);
  return size == sizeof outSpec;
}

UInt32 LVolumeTable::CountRows() const {
  TableIndexT rows = 0, cols = 0;
  GetTableSize(rows, cols);
  return rows;
}

LVolumeTable::RowKind LVolumeTable::KindOfRow(TableIndexT row) const {
  // Example with 3 volumes and 2 favourites: rows 1–3 are volumes, 4–5 favourites, and row 6
  // onwards recent folders.
  if (UInt32(row) <= mSeparationLineVol) return RowKind::Volume;
  if (UInt32(row) <= mSeparationLineVol + mSeparationLineFav) return RowKind::Favourite;
  return RowKind::RecentFolder;
}

Boolean LVolumeTable::HasSeparationLineAbove(TableIndexT row) const {
  // In the same example, lines are drawn above rows 4 and 6. If the favourite count is 0, both
  // tests pick the same row.
  return UInt32(row) == mSeparationLineVol + 1 ||
         UInt32(row) == mSeparationLineVol + mSeparationLineFav + 1;
}

// ---- Geometry ------------------------------------------------------------------------------

SInt16 LVolumeTable::GetNameRoomWidth() const {
  // The room for names is the width of the window's frame pane, not the table's own width. Without
  // that pane the width is 0.
  LPane* frame = filedialogs::places::FindWindowPane(*this, kFramePaneID);
  if (!frame) return 0;
  SDimension16 size;
  frame->GetFrameSize(size);
  return size.width;
}

Rect LVolumeTable::IconRectOf(const Rect& cellRect) {
  Rect r;
  // A 32 × 32 icon placed 3 px from the cell's left and 2 px above its bottom.
  r.left = SInt16(cellRect.left + 3);
  r.right = SInt16(r.left + 32);
  r.bottom = SInt16(cellRect.bottom - 2);
  r.top = SInt16(r.bottom - 32);
  return r;
}

Rect LVolumeTable::EjectIconRectOf(const Rect& cellRect, SInt16 roomWidth) {
  Rect r;
  // Example: with room 200 and the cell's left at 0, the 16 × 16 icon spans h 165–181 and is
  // centred vertically in the row.
  r.left = SInt16(cellRect.left + roomWidth - 35);
  r.right = SInt16(r.left + 16);
  r.top = SInt16((cellRect.top + cellRect.bottom) / 2 - 8);
  r.bottom = SInt16(r.top + 16);
  return r;
}

Point LVolumeTable::NamePenOf(const Rect& cellRect) {
  // The baseline sits 15 px above the cell's bottom and 46 px from its left, just right of the
  // icon, which ends at 35.
  return Point{SInt16(cellRect.bottom - 15), SInt16(cellRect.left + 46)};
}

Boolean LVolumeTable::InEjectZone(SInt16 localH, SInt16 roomWidth) {
  // Uses localH as given, without adding the cell's left. With room 200, h values 166 to 181 fall
  // inside the zone.
  return localH > roomWidth - 35 && localH < roomWidth - 18;
}

// ---- Drawing -------------------------------------------------------------------------------

void LVolumeTable::DrawCell(const STableCell& cell, const Rect& cellRect) {
  // Fixed white and black colours, so the row does not take on whatever colours the port held.
  RGBBackColor(&kWhite);
  RGBForeColor(&kBlack);
  // The list is redrawn at once, outside updates, when the mouse leaves it or a row is
  // clicked: the row is cleared first, so that its name and icon are not drawn over what
  // the row showed before.
  EraseRect(&cellRect);
  DrawRow(cell, cellRect, false);
}

void LVolumeTable::DrawRow(const STableCell& cell, const Rect& cellRect, bool selected) {
  FSSpec stored;
  if (!GetRowSpec(cell.row, stored)) return;
  // For an alias of a folder, the drawn name, icon and volume are those of the folder the alias
  // points to.
  const FSSpec spec = ShownSpec(stored);
  const SInt16 room = GetNameRoomWidth();

  // The icon: "Favorites" and "Applications" get the system's icons, the rest their own.
  const std::string name = CName(spec);
  IconRef icon = nullptr;
  OSErr err = noErr;
  // "Favorites" always gets the system icon. "Applications" gets it only when not selected; a
  // selected Applications row falls through to its own icon.
  if (name == "Favorites") {
    err = filedialogs::places::GetSystemIconRef(filedialogs::places::kFavoritesIcon, &icon);
  } else if (name == "Applications" && !selected) {
    err = filedialogs::places::GetSystemIconRef(filedialogs::places::kApplicationsIcon, &icon);
  } else {
    err = filedialogs::places::GetIconRefOfItem(spec, &icon);
  }
  // Any failure falls back to the generic folder icon, and if even that fails no icon is drawn.
  if (err != noErr || !icon) {
    icon = nullptr;
    if (GetIconRef(kOnSystemDisk, kSystemIconsCreator, kGenericFolderIcon, &icon) != noErr)
      icon = nullptr;
  }
  if (icon) {
    const Rect where = IconRectOf(cellRect);
    PlotIconRef(&where, kAlignNone, kTransformNone, kIconServicesNormalUsageFlag, icon);
    // Each icon reference is released right after plotting, so none stays held between draws.
    ReleaseIconRef(icon);
  }

  // The name, cut with an ellipsis to the room left of the eject icon.
  if (selected) RGBForeColor(&kWhite);
  TextFont(1);
  TextSize(12);
  const Point pen = NamePenOf(cellRect);
  MoveTo(pen.h, pen.v);
  Str255 shown;
  shown[0] = FSSpecNameLength(spec);
  std::memcpy(shown + 1, spec.name + 1, shown[0]);
  // The name is cut 77 px short of the room so it stays clear of the eject icon. With room 200,
  // names get 123 px.
  TruncString(SInt16(room - 77), shown, truncEnd);
  DrawString(shown);

  // The eject icon, on every row whose volume can be ejected.
  if (VolumeIsEjectable(spec.vRefNum)) {
    const Rect eject = EjectIconRectOf(cellRect, room);
    toolkit::PlotIconFamilyID(kEjectIconID, eject, false);
  }

  // The line above the first favourite and above the first recent folder.
  if (HasSeparationLineAbove(cell.row)) {
    // The 2-px grey line runs along the cell's top, from 1 px in to 3 px short of the right edge.
    PenSize(2, 2);
    RGBBackColor(&kWhite);
    RGBForeColor(&kSeparationGrey);
    MoveTo(SInt16(cellRect.left + 1), cellRect.top);
    LineTo(SInt16(cellRect.right - 3), cellRect.top);
  }
}

// ---- Selection -----------------------------------------------------------------------------

void LVolumeTable::Interpolate(void* info, const CGFloat* input, CGFloat* outputs) {
  const auto* colour = static_cast<const RGBColor*>(info);
  const double t = input[0];
  // A bell-shaped weight exp(−t²) scales the tint: 1.0 at t = 0, about 0.61 at the top (t = −0.7)
  // and about 0.37 at the bottom (t = 1).
  const double k = std::exp(-t * t);
  outputs[0] = CGFloat(colour->red * k / 65535.0);
  outputs[1] = CGFloat(colour->green * k / 65535.0);
  outputs[2] = CGFloat(colour->blue * k / 65535.0);
  outputs[3] = 1;
}

void LVolumeTable::InterpolateGray(void*, const CGFloat* input, CGFloat* outputs) {
  const double t = input[0];
  // The same curve peaking at 0.6 grey. Example: at t = 1 the value is 0.6 × 0.368 ≈ 0.22.
  const CGFloat v = CGFloat(0.6 * std::exp(-t * t));
  outputs[0] = outputs[1] = outputs[2] = v;
  outputs[3] = 1;
}

RGBColor LVolumeTable::ActiveHiliteColour() {
  // This built-in colour is used when the theme's highlight colour cannot be read, or is read with
  // the wrong size.
  RGBColor colour{0x3875, 0x75D7, 0xD7D7};
  if (Collection theme = NewCollection()) {
    RGBColor read;
    SInt32 size = sizeof read;
    if (GetTheme(theme) == noErr &&
        GetCollectionItem(theme, kThemeHighlightColorTag, 0, &size, &read) == noErr &&
        size == sizeof read)
      colour = read;
    DisposeCollection(theme);
  }
  // Each channel is darkened to 80%. Example: 0x3875 (14453) becomes 11562. The UInt32 product
  // cannot overflow.
  colour.red = UInt16(UInt32(colour.red) * 80 / 100);
  colour.green = UInt16(UInt32(colour.green) * 80 / 100);
  colour.blue = UInt16(UInt32(colour.blue) * 80 / 100);
  return colour;
}

void LVolumeTable::DrawSelectedBackground(const Rect& cellRect, bool active) {
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
  if (active) {
    RGBColor tint = ActiveHiliteColour();
    framework::shading::Recipe recipe = BandRecipe(&LVolumeTable::Interpolate, &tint);
    recipe.destination = cellRect;
    // The band is always kColumnWidth × kRowHeight from the cell's top-left corner, whatever size
    // the cell is.
    recipe.destination.right = SInt16(cellRect.left + kColumnWidth);
    recipe.destination.bottom = SInt16(cellRect.top + kRowHeight);
    framework::shading::DrawShading(*this, recipe);
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
    return;
  }
  // Without the prebuilt grey image, an inactive selection gets no band.
  if (!mInactiveHiliteImage) return;
  GrafPtr port = GetMacPort();
  const Rect source{0, 0, SInt16(kRowHeight), SInt16(kColumnWidth)};
  Rect dest = cellRect;
  dest.right = SInt16(cellRect.left + kColumnWidth);
  dest.bottom = SInt16(cellRect.top + kRowHeight);
  CopyBits(GetPortBitMapForCopyBits(mInactiveHiliteImage), GetPortBitMapForCopyBits(port), &source,
           &dest, srcCopy, nullptr);
}

void LVolumeTable::HiliteCellActively(const STableCell& cell, Boolean hilite) {
  HiliteRow(cell, hilite, true);
}

void LVolumeTable::HiliteCellInactively(const STableCell& cell, Boolean hilite) {
  HiliteRow(cell, hilite, false);
}

void LVolumeTable::HiliteRow(const STableCell& cell, Boolean hilite, bool active) {
  Rect r;
  // Nothing is drawn if the cell is not visible or the pane cannot be focused. StColorPenState
  // restores the port's pen and colours on exit.
  if (!GetLocalCellRect(cell, r) || !FocusDraw()) return;
  StColorPenState saved;
  if (!hilite) {
    // Unhiliting erases the row and redraws it normally, which also redraws its separation line.
    ApplyForeAndBackColors();
    EraseRect(&r);
    DrawCell(cell, r);
    return;
  }
  DrawSelectedBackground(r, active);
  DrawRow(cell, r, true);
}

// ---- Mouse ---------------------------------------------------------------------------------

void LVolumeTable::MouseWithin(Point portPoint, const EventRecord&) {
  Point local = portPoint;
  PortToLocalPoint(local);
  SPoint32 image;
  LocalToImagePoint(local, image);
  STableCell cell;
  // A hit must land on a valid cell, since a point below the last row may yield no stored spec.
  const Boolean overRow = GetCellHitBy(image, cell) && IsValidCell(cell);
  if (sEjectIconHot) {
    // The whole table is redrawn to clear a hot eject icon drawn earlier, before deciding whether
    // to draw it again.
    Draw(nullptr);
    sEjectIconHot = false;
  }
  if (!overRow) return;
  FSSpec spec;
  if (!GetRowSpec(cell.row, spec)) return;
  const SInt16 room = GetNameRoomWidth();
  // The hot eject icon appears only over the eject zone of a volume row whose volume is ejectable.
  if (UInt32(cell.row) <= mSeparationLineVol && InEjectZone(local.h, room) &&
      VolumeIsEjectable(spec.vRefNum)) {
    Rect r;
    if (!GetLocalCellRect(cell, r) || !FocusDraw()) return;
    const Rect eject = EjectIconRectOf(r, room);
    toolkit::PlotIconFamilyID(kEjectIconHotID, eject, false);
    sEjectIconHot = true;
  }
}

void LVolumeTable::MouseLeave() { Draw(nullptr); }

// ---- Clicks --------------------------------------------------------------------------------

Boolean LVolumeTable::ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) {
  // The selector handles the click, and true lets the table go on to ClickCell.
  if (LTableSelector* selector = GetTableSelector()) selector->ClickSelect(cell, mouseDown);
  return true;
}

void LVolumeTable::ClickCell(const STableCell& cell, const SMouseDownEvent& mouseDown) {
  // The table takes the keyboard target before any branch, so it does so even for a row with no
  // stored spec.
  LCommander::SwitchTarget(this);
  FSSpec spec;
  if (!GetRowSpec(cell.row, spec)) return;
  const Boolean isVolumeRow = UInt32(cell.row) <= mSeparationLineVol;
  // The same three tests as the hover code decide an eject, so a click does what the hot icon
  // showed.
  if (isVolumeRow && InEjectZone(mouseDown.whereLocal.h, GetNameRoomWidth()) &&
      VolumeIsEjectable(spec.vRefNum)) {
    // The volume is on its way out whether the eject worked or not: the browser is not sent
    // there, and the default button stays off until another place is chosen.
    EjectVolume(spec.vRefNum);
    if (LPane* button = filedialogs::places::FindWindowPane(*this, kDefaultButtonID))
      button->Disable();
    return;
  }
  if (KindOfRow(cell.row) == RowKind::Favourite && PlacesDragAllowed() &&
      WaitMouseMoved(mouseDown.macEvent.where)) {
    DragFavourite(cell, mouseDown);
    return;
  }
  ShowPlace(spec);
}

OSErr LVolumeTable::EjectVolume(SInt16 volume) { return FSEjectVolumeSync(volume, 0, nullptr); }

void LVolumeTable::ShowPlace(const FSSpec& spec) {
  LPane* button = filedialogs::places::FindWindowPane(*this, kDefaultButtonID);
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) {
    // The place cannot be reached (its volume has just gone, say): nothing to show.
    if (button) button->Disable();
    return;
  }
  // The button is enabled first and then disabled by each failed test. It ends enabled only for an
  // unlocked place whose rights allow the user to write.
  if (button) button->Enable();
  if (FSCheckLock(&ref) != noErr && button) button->Disable();
  FSSpec shown = spec;
  Boolean isFolder = false, wasAliased = false;
  // An alias of a folder is shown as the folder, but the lock and rights checks still use the
  // resolved reference.
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) == noErr && wasAliased && isFolder)
    FSRefMakeFSSpec(&ref, &shown);
  SInt32 owner = 0, group = 0, rights = 0;
  const OSErr access = FSGetDirAccess(&ref, &owner, &group, &rights);
  // Rights that cannot be read count as no right to write.
  if ((access != noErr || (UInt32(rights) & kUserCanWrite) == 0) && button) button->Disable();
  // The browser is sent to the place only when its rights could be read.
  if (access == noErr) filedialogs::places::ShowInBrowser(*this, shown);
  // The window's port is refreshed at once, so the button and browser changes show without waiting
  // for an update event.
  if (LWindow* window = filedialogs::places::WindowOf(*this)) window->UpdatePort();
}

Boolean LVolumeTable::PlacesDragAllowed() {
  SInt32 version = 0;
  // Favourite drags need the Drag Manager and a gestaltSystemVersion value below 0x1030. A failed
  // Gestalt call rules them out.
  return LDropArea::DragAndDropIsPresent() && Gestalt(gestaltSystemVersion, &version) == noErr &&
         version < 0x1030;
}
