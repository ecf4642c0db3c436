// The 2D graph pane: a white plot box inside a 20-pixel margin, the curve or region of its
// kind, and axes. It owns the visible range and a history of ranges (undo, redo), answers the
// zoom, reset, undo and redo keys, lets the mouse pan, zoom with a rubber band or start a
// drag-out, and draws itself by recording a picture rendered anti-aliased offscreen.
#pragma once

#include <vector>

#include "framework/LCommander.h"
#include "framework/LView.h"
#include "graphs/RectD.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/cursors/ThemeCursors.h"

class LStream;
struct QDPict;
using QDPictRef = QDPict*;

// The '2DVi' drag flavour's record (filled by the drag-out).
struct ItemData2D {
  SInt32 h = 0;
  SInt32 v = 0;
  SInt16 width = 0;
  SInt16 height = 0;
  void* graph = nullptr;
};

// Pane IDs of the host sheet's fields the pane writes and reads.
inline constexpr PaneIDT PaneIDT_GraphXMin = 221;
inline constexpr PaneIDT PaneIDT_GraphXMax = 222;
inline constexpr PaneIDT PaneIDT_GraphYMin = 242;
inline constexpr PaneIDT PaneIDT_GraphYMax = 243;
inline constexpr PaneIDT PaneIDT_ExportWidth = 240;
inline constexpr PaneIDT PaneIDT_ExportHeight = 241;

class Graph2D : public LView, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FourCC("Gr2D");

  // Reads the view data, then the range text (a Str255).
  explicit Graph2D(LStream* stream);
  ~Graph2D() override;

  // ---- Range and history ----------------------------------------------------------------
  void GetParam(double* xmin, double* xmax, double* ymin, double* ymax, double* xtick,
                double* ytick) const;
  const RectD& GetRange() const { return mRange; }
  // Appends a record after the current one (the redo tail goes).
  void push_RectD(double xmin, double xmax, double ymin, double ymax, double xtick,
                  double ytick);
  SInt32 GetHistoryPosition() const { return mHistoryPosition; }
  SInt32 GetHistoryCount() const { return mHistoryCount; }
  const RectD& GetHistoryRecord(SInt32 index) const { return mHistory[index]; }  // 0-based

  // ---- Framework ------------------------------------------------------------------------
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void ApplyForeAndBackColors() const override;

  // ---- Drawing --------------------------------------------------------------------------
  virtual void DrawShape(Rect r);
  virtual void DrawAxes(Rect r);
  // Records the pane's content as a picture the caller kills; null when none can be made.
  virtual PicHandle CreatePict();
  virtual void DoQDInstructions(Rect& r, Boolean outlineOnly);

  // ---- Mouse and drag-out ---------------------------------------------------------------
  virtual void FillDataStruct(ItemData2D& data);
  // Runs a whole drag-out of the graph and returns when the drag has ended; the export flag
  // is set for its duration.
  virtual void CreateDragEvent(const SMouseDownEvent& mouseDown);
  virtual void MouseDown(const SMouseDownEvent& mouseDown);

  // The cursor the pane last asked for (the cursor manager shows it).
  ThemeCursor GetRequestedCursor() const { return mCursor; }
  Boolean IsExporting() const { return mExporting; }
  LView* GetHostSheet() const { return mHostSheet; }
  // The image of the last drag-out (the pane's own size), kept until the next one.
  GWorldPtr GetDragImage() const { return mDragImage; }
  // During a drag-out, the picture recorded at its start at the export size (still the
  // pane's): the drag's picture flavour takes it rather than plotting the graph again.
  PicHandle GetExportPicture() const { return mExportPicture; }

  // The picture size for the export size rule: a field text read with Atof, truncated, its
  // low 16 bits as a signed coordinate; a negative coordinate gives the frame's dimension.
  static SInt16 ExportDimension(const char* fieldText, SInt16 frameDimension);

 protected:
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent,
                       RgnHandle mouseRgn) override;

  // The range for kinds' setters: usable fields kept, the history emptied, the range pushed.
  void ResetRangeAndHistory(const RectD& range);
  // Asks for a cursor; the cursor manager, when there is one, shows it.
  virtual void ApplyCursor(ThemeCursor cursor);
  // The window holding the pane when it is a sheet, else null: the one place that looks.
  virtual LView* LookUpHostSheet() const;
  // Writes xmin, xmax, ymin, ymax into the host sheet's fields (nothing without a sheet);
  // `updateNow` brings the sheet's drawing up to date at once.
  virtual void WriteRangeToSheet(Boolean updateNow);
  // The picture's size: the export size during a drag-out from a sheet, else the frame's.
  virtual void GetPictureSize(SInt16& width, SInt16& height) const;

  // The mouse tracking shared by the kinds: `axesOnlyPan` makes each pan step draw only the
  // blank box and the axes, and the release end with a full redraw.
  void TrackMouse(const SMouseDownEvent& mouseDown, bool axesOnlyPan);
  // True when the local point is at most 9 pixels from an axis.
  bool IsNearAxis(Point local) const;

  RectD mRange;
  GWorldPtr mDragImage = nullptr;
  PicHandle mExportPicture = nullptr;  // only while a drag-out runs
  LView* mHostSheet = nullptr;
  std::vector<RectD> mHistory;  // theRect
  SInt32 mHistoryPosition = 0;
  SInt32 mHistoryCount = 0;
  Boolean mExporting = false;
  ThemeCursor mCursor = kThemeArrowCursor;

 private:
  void LoadHistoryRecord();
  // Draws the pane at once, with no update event.
  void RedrawNow();
  // The offscreen world the picture is rendered into, of `bounds`, all white: the one of the
  // last draw when its size has not changed. Null when none can be made.
  GWorldPtr WhiteDrawBuffer(const Rect& bounds);
  // True when r is the frame of the picture being recorded and the clip lets all of it by.
  bool PaintsWholePicture(const Rect& r) const;
  // Whether the picture can be drawn straight into the port's pixels at the frame (local
  // coordinates), giving what rendering it into the buffer and copying that would give.
  bool DrawsStraightToPort(GrafPtr port, QDPictRef picture, const Rect& frame) const;
  // Draw the picture (of the frame's size) into the port, or into the white buffer and copy
  // that onto the frame; false when nothing was drawn. `whitened`: the picture paints its
  // whole frame opaque white before anything shows.
  bool RenderStraightToPort(GrafPtr port, QDPictRef picture, const Rect& frame, bool whitened);
  bool RenderThroughBuffer(GrafPtr port, QDPictRef picture, const Rect& bounds,
                           const Rect& frame);

  GWorldPtr mDrawBuffer = nullptr;
  // Set by the drawing of the picture when it has painted its whole frame white (the base
  // DoQDInstructions does at its start); cleared before each picture a draw records.
  bool mFrameWhitened = false;
};

namespace graphs {
// Turns the Str255 of a layout into a C string.
void PStringToC(const unsigned char* p, char* out);
}  // namespace graphs
