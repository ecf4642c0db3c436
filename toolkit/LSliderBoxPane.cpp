/*
 * Tracks a drag on a splitter bar and resizes the two panes it separates. The stream gives the
 * orientation, the IDs of the two panes, a range of mouse positions and an icon ID. While the
 * button is down, ClickSelf reads the mouse in window coordinates and clamps it to the range. For
 * each change it calls MoveBoundary with the difference, and that call moves the bar, grows pane 1
 * and shifts and shrinks pane 2 by the same amount. The hand cursors exist only when Appearance
 * 1.1 is present; otherwise the cursor is left alone.
 */
#include "toolkit/LSliderBoxPane.h"

#include "framework/LAnimatedCursor.h"
#include "framework/LStream.h"
#include "framework/LThemeCursor.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolkit/ToolkitIcons.h"

namespace {

constexpr const char* kSource = "LSliderBoxPane";
constexpr RGBColor kGrooveGrey{0x9999, 0x9999, 0x9999};
constexpr RGBColor kGrooveHighlight{0xFFFF, 0xFFFF, 0xFFFF};

// Leaves the pen at (h2, v2), so a following LineTo continues the stroke from that point.
void Line(int h1, int v1, int h2, int v2) {
  MoveTo(SInt16(h1), SInt16(v1));
  LineTo(SInt16(h2), SInt16(v2));
}

}  // namespace

LSliderBoxPane::LSliderBoxPane(LStream* stream) : LPane(stream) {
  SInt16 minimum = 0, maximum = 0;
  *stream >> mVertical >> mPane1ID >> mPane2ID >> minimum >> maximum >> mIconID;
  // The bounds are read as signed 16-bit values and kept as UInt16; they are compared as SInt32
  // when clamping.
  mMin = UInt16(minimum);
  mMax = UInt16(maximum);
  // Without this feature both cursors stay null, and AdjustMouseSelf and ClickSelf skip every
  // cursor call.
  if (UEnvironment::HasFeature(env_HasAppearance11)) {
    mHoverCursor = std::make_unique<LThemeCursor>(kThemeOpenHandCursor);
    mDragCursor = std::make_unique<LAnimatedCursor>(kThemeClosedHandCursor, 30, 10);
  }
  // The window is found through the pane's port, so the pane must already sit in a window's port
  // when it is built. ClickSelf does nothing while mWindow is null.
  GrafPtr port = GetMacPort();
  WindowRef theWindP = port ? GetWindowFromPort(port) : nullptr;
  if (!theWindP) UDebugging::AlertSignalAt("!(theWindP != 0)", "LSliderBoxPane", kSource, 56);
  mWindow = LWindow::FetchWindowObject(theWindP);
  if (!mWindow) UDebugging::AlertSignalAt("!(mWindow != 0)", "LSliderBoxPane", kSource, 59);
}

LSliderBoxPane::~LSliderBoxPane() = default;

void LSliderBoxPane::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LSliderBoxPane>(id);
}

void LSliderBoxPane::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
  if (mHoverCursor) mHoverCursor->SetCursor();
}

Point LSliderBoxPane::WindowMouse() const {
  // Focusing the window makes GetMouse return window-local points, the same space as the converted
  // start point and the range. ClickSelf calls this only after checking mWindow.
  mWindow->FocusDraw();
  Point mouse;
  GetMouse(&mouse);  // the focused window's local coordinates
  return mouse;
}

void LSliderBoxPane::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!mWindow) return;
  LPane* pane1 = mWindow->FindPaneByID(mPane1ID);
  if (!pane1) UDebugging::AlertSignalAt("!(pane1 != 0)", "ClickSelf", kSource, 122);
  LPane* pane2 = mWindow->FindPaneByID(mPane2ID);
  if (!pane2) UDebugging::AlertSignalAt("!(pane2 != 0)", "ClickSelf", kSource, 134);
  // If either pane is missing, the click is ignored after the alert.
  if (!pane1 || !pane2) return;
  SDimension16 size1, size2;
  pane1->GetFrameSize(size1);
  pane2->GetFrameSize(size2);

  if (mDragCursor) mDragCursor->SetCursor();
  // The drag starts where the button went down, in the window's coordinates like every
  // point read while dragging: the boundary follows the mouse from the click on, even when
  // the mouse moved before tracking began or pane 1 lies inside a nested view.
  mWindow->FocusDraw();
  Point previous = mouseDown.wherePort;
  mWindow->PortToLocalPoint(previous);
  // A vertical bar moves along h and a horizontal one along v. The start point is clamped like
  // every later point, so the first step is measured from inside the range.
  SInt32 last = mVertical ? previous.h : previous.v;
  if (last <= SInt32(mMin)) last = mMin;
  if (last > SInt32(mMax)) last = mMax;
  while (StillDown()) {
    const Point mouse = WindowMouse();
    if (mDragCursor) mDragCursor->Animate();
    SInt32 along = mVertical ? mouse.h : mouse.v;
    // With mMin 100 and mMax 400, a mouse at 450 reads as 400. If last was 380, the boundary then
    // moves by +20.
    if (along <= SInt32(mMin)) along = mMin;
    if (along > SInt32(mMax)) along = mMax;
    // An unchanged position moves nothing, but the loop keeps polling and animating the cursor.
    if (along == last) continue;
    MoveBoundary(pane1, pane2, SInt16(along - last), size1, size2);
    // Redrawing the window's pending updates at each step shows the panes in their new places
    // while the drag is still going on.
    mWindow->UpdatePort();
    last = along;
  }
}

void LSliderBoxPane::MoveBoundary(LPane* pane1, LPane* pane2, SInt16 delta, SDimension16& size1,
                                  SDimension16& size2) {
  const SInt16 dh = mVertical ? delta : 0;
  const SInt16 dv = mVertical ? 0 : delta;
  MoveBy(dh, dv, true);
  // Views follow by the change so that their contents adapt; other panes take their size
  // changed by it. Either way the sizes add up over the whole drag.
  if (dynamic_cast<LView*>(pane1)) pane1->ResizeFrameBy(dh, dv, true);
  else pane1->ResizeFrameTo(SInt16(size1.width + dh), SInt16(size1.height + dv), true);
  // The tracked size must follow every step because ResizeFrameTo takes an absolute size. For
  // example, a width of 200 after a +10 step becomes 210, and the next step starts from 210.
  size1.width = SInt16(size1.width + dh);
  size1.height = SInt16(size1.height + dv);
  // Pane 2 moves with the boundary and loses what pane 1 gained. With a delta of +10, a width of
  // 300 becomes 290, so the two widths keep the same total.
  pane2->MoveBy(dh, dv, true);
  if (dynamic_cast<LView*>(pane2)) pane2->ResizeFrameBy(SInt16(-dh), SInt16(-dv), true);
  else pane2->ResizeFrameTo(SInt16(size2.width - dh), SInt16(size2.height - dv), true);
  size2.width = SInt16(size2.width - dh);
  size2.height = SInt16(size2.height - dv);
}

void LSliderBoxPane::DrawSelf() {
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  // The grip is centred on the frame's midpoint. Integer division rounds it towards the top-left
  // by half a pixel on odd sizes.
  const int cx = (frame.left + frame.right) / 2;
  const int cy = (frame.top + frame.bottom) / 2;
  if (mIconID != 0) {
    // This makes a 16×16 box spanning cy−8 to cy+8 and cx−7 to cx+9 around the centre.
    const Rect grip{SInt16(cy - 8), SInt16(cx - 7), SInt16(cy + 8), SInt16(cx + 9)};
    toolkit::PlotIconFamilyID(mIconID, grip, false);
    return;
  }
  // The port's colours are saved here and restored at the end, so the grey and white do not leak
  // into later drawing.
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  RGBForeColor(&kGrooveGrey);
  RGBBackColor(&kGrooveGrey);
  // Each groove is a grey line with a one-pixel cap at its start. The white lines drawn next sit
  // one pixel beside them, which gives the engraved look.
  if (mVertical) {
    Line(cx - 1, cy - 7, cx - 2, cy - 7);
    LineTo(SInt16(cx - 2), SInt16(cy + 7));
    Line(cx + 3, cy - 7, cx + 2, cy - 7);
    LineTo(SInt16(cx + 2), SInt16(cy + 7));
  } else {
    Line(cx - 7, cy - 1, cx - 7, cy - 2);
    LineTo(SInt16(cx + 7), SInt16(cy - 2));
    Line(cx - 7, cy + 3, cx - 7, cy + 2);
    LineTo(SInt16(cx + 7), SInt16(cy + 2));
  }
  RGBForeColor(&kGrooveHighlight);
  RGBBackColor(&kGrooveHighlight);
  if (mVertical) {
    Line(cx - 1, cy - 6, cx - 1, cy + 7);
    Line(cx + 3, cy - 6, cx + 3, cy + 7);
  } else {
    Line(cx - 6, cy - 1, cx + 7, cy - 1);
    Line(cx - 6, cy + 3, cx + 7, cy + 3);
  }
  RGBForeColor(&fore);
  RGBBackColor(&back);
}
