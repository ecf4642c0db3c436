#include "graphs/Graph2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "expression/string.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "graphs/DragOutline.h"
#include "graphs/DrawAxes.h"
#include "graphs/Graph2DTask.h"
#include "graphs/GraphHostSheet.h"
#include "graphs/RedrawHeap.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGDataProvider.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace graphs {

void PStringToC(const unsigned char* p, char* out) {
  const int n = p ? p[0] : 0;
  if (n) std::memcpy(out, p + 1, static_cast<std::size_t>(n));
  out[n] = '\0';
}

}  // namespace graphs

namespace {

// Restores the current port when it goes out of scope.
class StSavePort {
 public:
  StSavePort() { GetPort(&mSaved); }
  ~StSavePort() { SetPort(mSaved); }
  StSavePort(const StSavePort&) = delete;
  StSavePort& operator=(const StSavePort&) = delete;

 private:
  GrafPtr mSaved = nullptr;
};

// Saves the current port's clip region and puts it back.
class StSaveClip {
 public:
  StSaveClip() : mClip(NewRgn()) {
    if (mClip) GetClip(mClip);
  }
  ~StSaveClip() {
    if (mClip) {
      SetClip(mClip);
      DisposeRgn(mClip);
    }
  }
  StSaveClip(const StSaveClip&) = delete;
  StSaveClip& operator=(const StSaveClip&) = delete;

 private:
  RgnHandle mClip;
};

bool Moved(Point a, Point b) { return a.h != b.h || a.v != b.v; }

// True when all of r lies inside the region (false when a region cannot be made).
bool RegionHoldsRect(RgnHandle region, const Rect& r) {
  RgnHandle outside = NewRgn();
  if (!outside) return false;
  RectRgn(outside, &r);
  DiffRgn(outside, region, outside);
  const bool held = EmptyRgn(outside);
  DisposeRgn(outside);
  return held;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------

Graph2D::Graph2D(LStream* stream) : LView(stream), LCommander() {
  Str255 text;
  stream->ReadPString(text);
  char rangeText[256];
  graphs::PStringToC(text, rangeText);
  mRange = graphs::UsableRange(graphs::ParseRangeText(rangeText));
  push_RectD(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick, mRange.ytick);
  mExporting = false;
  mHostSheet = LookUpHostSheet();
  // A redraw's fills take some hundred kilobytes inside Cairo.
  graphs::KeepHeapForRedraws(1024 * 1024);
}

Graph2D::~Graph2D() {
  if (mDragImage) DisposeGWorld(mDragImage);
  if (mDrawBuffer) DisposeGWorld(mDrawBuffer);
}

// ---- Range and history -----------------------------------------------------------------

void Graph2D::GetParam(double* xmin, double* xmax, double* ymin, double* ymax, double* xtick,
                       double* ytick) const {
  *xmin = mRange.xmin;
  *xmax = mRange.xmax;
  *ymin = mRange.ymin;
  *ymax = mRange.ymax;
  *xtick = mRange.xtick;
  *ytick = mRange.ytick;
}

void Graph2D::push_RectD(double xmin, double xmax, double ymin, double ymax, double xtick,
                         double ytick) {
  if (mHistoryPosition < mHistoryCount) mHistoryCount = mHistoryPosition;
  try {
    mHistory.resize(static_cast<std::size_t>(mHistoryCount) + 1);
  } catch (const std::bad_alloc&) {
    // The history stays as it was (the redo tail already dropped); the range is kept.
    mHistory.resize(static_cast<std::size_t>(mHistoryCount));
    UDebugging::AlertSignalAt("!(theRect != 0)", "push_RectD", "Graph2D", 1100);
    return;
  }
  ++mHistoryCount;
  mHistory[static_cast<std::size_t>(mHistoryCount) - 1] = {xmin, xmax, ymin, ymax, xtick, ytick};
  mHistoryPosition = mHistoryCount;
}

void Graph2D::ResetRangeAndHistory(const RectD& range) {
  mRange = graphs::UsableRange(range);
  mHistory.clear();
  mHistoryPosition = 0;
  mHistoryCount = 0;
  push_RectD(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick, mRange.ytick);
}

void Graph2D::LoadHistoryRecord() { mRange = mHistory[static_cast<std::size_t>(mHistoryPosition) - 1]; }

// ---- Keys ------------------------------------------------------------------------------

Boolean Graph2D::HandleKeyPress(const EventRecord& keyEvent) {
  const char key = static_cast<char>(keyEvent.message & 0xFF);
  bool handled = false;
  Rect frame;
  CalcLocalFrameRect(frame);
  auto scaled = [this, &frame](double f) {
    RectD r = mRange;
    r.xmin *= f;
    r.xmax *= f;
    r.ymin *= f;
    r.ymax *= f;
    r.xtick *= f;
    r.ytick *= f;
    // A zoom that would leave the range unmappable (overflow, underflow) is not made.
    if (!graphs::IsShowableRange(r, frame.right - 40, frame.bottom - 40)) return false;
    mRange = r;
    return true;
  };
  switch (key) {
    case '+':
      handled = scaled(2.0);
      break;
    case '-':
      handled = scaled(0.5);
      break;
    case 'I':
    case 'i':
      mRange = graphs::kResetRange;
      handled = true;
      break;
    case 'U':
    case 'u':
      if (mHistoryPosition > 1) {
        --mHistoryPosition;
        LoadHistoryRecord();
        RedrawNow();
        return true;
      }
      break;
    case 'R':
    case 'r':
      if (mHistoryPosition < mHistoryCount) {
        ++mHistoryPosition;
        LoadHistoryRecord();
        RedrawNow();
        return true;
      }
      break;
    default:
      break;
  }
  if (!handled) return LCommander::HandleKeyPress(keyEvent);
  push_RectD(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick, mRange.ytick);
  RedrawNow();
  return true;
}

void Graph2D::RedrawNow() { Draw(nullptr); }

// ---- Drawing ---------------------------------------------------------------------------

void Graph2D::ApplyForeAndBackColors() const {
  BackPat(&toolbox::quickdraw::kWhitePattern);
  ForeColor(blackColor);
  BackColor(whiteColor);
}

void Graph2D::DrawShape(Rect r) {
  FocusDraw();
  ApplyForeAndBackColors();
  PenPat(&toolbox::quickdraw::kBlackPattern);
  EraseRect(&r);
}

void Graph2D::DrawAxes(Rect r) {
  TextFont(applicationFont);
  TextSize(r.right - r.left <= 400 ? 8 : 12);
  TextFace(normal);
  PenMode(patCopy);
  PenPat(&toolbox::quickdraw::kBlackPattern);
  ::DrawAxes(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick, mRange.ytick, r);
}

void Graph2D::DoQDInstructions(Rect& r, Boolean outlineOnly) {
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  if (outlineOnly) {
    PenSize(2, 2);
    PaintRect(&r);
    PenPat(&toolbox::quickdraw::kBlackPattern);
    FrameRect(&r);
    return;
  }
  PenPat(&toolbox::quickdraw::kWhitePattern);
  PaintRect(&r);
  // When r is the picture's frame and the clip lets all of it through, the picture is
  // white all over from here, whatever came before.
  mFrameWhitened = mFrameWhitened || PaintsWholePicture(r);
  FrameRect(&r);
  PenNormal();
  DrawShape(r);
  DrawAxes(r);
}

bool Graph2D::PaintsWholePicture(const Rect& r) const {
  SInt16 width = 0;
  SInt16 height = 0;
  GetPictureSize(width, height);
  if (r.left != 0 || r.top != 0 || r.right != width || r.bottom != height) return false;
  RgnHandle clip = NewRgn();
  if (!clip) return false;
  GetClip(clip);
  const bool whole = RegionHoldsRect(clip, r);
  DisposeRgn(clip);
  return whole;
}

SInt16 Graph2D::ExportDimension(const char* fieldText, SInt16 frameDimension) {
  char text[256];
  std::strncpy(text, fieldText ? fieldText : "", 255);
  text[255] = '\0';
  const double v = std::trunc(Atof(text));
  if (!std::isfinite(v)) return frameDimension;
  // The low 16 bits of the integer, read as a signed coordinate.
  double low = std::fmod(v, 65536.0);
  if (low < 0) low += 65536.0;
  if (low >= 32768.0) return frameDimension;
  return static_cast<SInt16>(low);
}

void Graph2D::GetPictureSize(SInt16& width, SInt16& height) const {
  // The export fields live in the host sheet; without one the frame's size is used.
  width = mFrameSize.width;
  height = mFrameSize.height;
  if (mExporting && mHostSheet) {
    graphs::ExportSize(mHostSheet, mFrameSize.width, mFrameSize.height, width, height);
  }
}

PicHandle Graph2D::CreatePict() {
  StSaveClip savedClip;
  SInt16 width = 0;
  SInt16 height = 0;
  GetPictureSize(width, height);
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, height, width};
  params.hRes = 72 << 16;
  params.vRes = 72 << 16;
  params.version = -2;
  PicHandle pict = OpenCPicture(&params);
  if (!pict) return nullptr;
  Rect r = params.srcRect;
  ClipRect(&r);
  DoQDInstructions(r, false);
  ClosePicture();
  return pict;
}

void Graph2D::DrawSelf() {
  mFrameWhitened = false;
  PicHandle pict = CreatePict();
  const bool whitened = mFrameWhitened;
  if (!pict) return;
  StSavePort savedPort;
  GrafPtr port = GetMacPort();
  SetPort(port);
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  const Rect bounds{0, 0, static_cast<SInt16>(frame.bottom - frame.top),
                    static_cast<SInt16>(frame.right - frame.left)};
  bool rendered = false;
  if (bounds.right > 0 && bounds.bottom > 0) {
    HLock(reinterpret_cast<Handle>(pict));
    CGDataProviderRef provider = CGDataProviderCreateWithData(
        nullptr, *pict, static_cast<std::size_t>(GetHandleSize(reinterpret_cast<Handle>(pict))),
        nullptr);
    QDPictRef qdPict = provider ? QDPictCreateWithProvider(provider) : nullptr;
    if (qdPict) {
      rendered = DrawsStraightToPort(port, qdPict, frame)
                     ? RenderStraightToPort(port, qdPict, frame, whitened)
                     : RenderThroughBuffer(port, qdPict, bounds, frame);
      QDPictRelease(qdPict);
    }
    if (provider) CGDataProviderRelease(provider);
    HUnlock(reinterpret_cast<Handle>(pict));
  }
  // A failed conversion leaves the window as it was rather than showing a blank frame.
  if (rendered) ApplyForeAndBackColors();
  KillPicture(pict);
}

bool Graph2D::DrawsStraightToPort(GrafPtr port, QDPictRef picture, const Rect& frame) const {
  // The buffer's copy would be recorded into the port's open picture, or brought down to
  // two colours in a one-bit world; and a picture of another size (a drag-out's export
  // size) leaves white around it in the buffer.
  if (!port || !port->portPixMap || !*port->portPixMap || port->picSave) return false;
  if (GetPixDepth(port->portPixMap) != 32) return false;
  const CGRect pictBounds = QDPictGetBounds(picture);
  if (pictBounds.size.width != frame.right - frame.left ||
      pictBounds.size.height != frame.bottom - frame.top)
    return false;
  // Only a frame the port shows whole: Cairo smooths edges near a clip that cuts through a
  // drawing otherwise than the same drawing uncut, so a partly hidden pane goes through the
  // buffer, which is never cut, and the copy clips it.
  const Rect& pixels = (*port->portPixMap)->bounds;
  if (frame.left < pixels.left || frame.top < pixels.top || frame.right > pixels.right ||
      frame.bottom > pixels.bottom)
    return false;
  RgnHandle shown = NewRgn();
  if (!shown) return false;
  SectRgn(port->visRgn, port->clipRgn, shown);
  const bool whole = RegionHoldsRect(shown, frame);
  DisposeRgn(shown);
  return whole;
}

bool Graph2D::RenderStraightToPort(GrafPtr port, QDPictRef picture, const Rect& frame,
                                   bool whitened) {
  // The same pixels as the buffer copied with srcCopy: the frame (which the port shows
  // whole) is made white as a new buffer is, unless the picture itself paints it all white
  // before anything else shows, and the picture drawn over it, shifted by whole pixels and
  // clipped to the frame as the buffer's edges clip it. The drawing keeps the pixels
  // opaque, as the copy makes them.
  CGContextRef context = nullptr;
  if (CreateCGContextForPort(port, &context) != noErr || !context) return false;
  const PixMap& pm = **port->portPixMap;
  const CGFloat height = pm.bounds.bottom - pm.bounds.top;
  const CGRect box = CGRectMake(frame.left - pm.bounds.left, height - (frame.bottom - pm.bounds.top),
                                frame.right - frame.left, frame.bottom - frame.top);
  CGContextSaveGState(context);
  CGContextClipToRect(context, box);
  if (!whitened) {
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, box);
  }
  const bool rendered = QDPictDrawToCGContext(context, box, picture) == noErr;
  CGContextRestoreGState(context);
  CGContextFlush(context);
  CGContextRelease(context);
  return rendered;
}

bool Graph2D::RenderThroughBuffer(GrafPtr port, QDPictRef picture, const Rect& bounds,
                                  const Rect& frame) {
  GWorldPtr world = WhiteDrawBuffer(bounds);
  // No buffer: nothing is drawn, the window keeps what it showed.
  if (!world) return false;
  bool rendered = false;
  CGContextRef context = nullptr;
  if (CreateCGContextForPort(world, &context) == noErr && context) {
    const CGRect pictBounds = QDPictGetBounds(picture);
    CGContextSaveGState(context);
    rendered = QDPictDrawToCGContext(context, pictBounds, picture) == noErr;
    CGContextRestoreGState(context);
    CGContextFlush(context);
    CGContextRelease(context);
  }
  if (rendered) {
    ApplyForeAndBackColors();
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &bounds, &frame,
             srcCopy, nullptr);
  }
  return rendered;
}

GWorldPtr Graph2D::WhiteDrawBuffer(const Rect& bounds) {
  if (mDrawBuffer) {
    PixMapHandle pixels = GetGWorldPixMap(mDrawBuffer);
    const Rect& kept = (*pixels)->bounds;
    if (kept.right - kept.left == bounds.right && kept.bottom - kept.top == bounds.bottom) {
      // White, as a new world starts.
      Ptr base = GetPixBaseAddr(pixels);
      const long rowBytes = GetPixRowBytes(pixels);
      for (int v = 0; v < bounds.bottom; ++v) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + v * rowBytes);
        std::fill(row, row + bounds.right, 0xFFFFFFFFu);
      }
      return mDrawBuffer;
    }
    DisposeGWorld(mDrawBuffer);
    mDrawBuffer = nullptr;
  }
  if (NewGWorld(&mDrawBuffer, 32, &bounds, nullptr, nullptr, 0) != noErr) mDrawBuffer = nullptr;
  return mDrawBuffer;
}

// ---- Mouse -----------------------------------------------------------------------------

void Graph2D::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (mHostSheet && !IsTarget()) LCommander::SwitchTarget(this);
  StSavePort savedPort;
  SetPort(GetMacPort());
  FocusDraw();
  MouseDown(mouseDown);
}

bool Graph2D::IsNearAxis(Point local) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  const graphs::AxisPositions axes = graphs::CalcAxisPositions(mRange, frame.right, frame.bottom);
  return (axes.ay - 10 < local.v && local.v < axes.ay + 10) ||
         (axes.ax - 10 < local.h && local.h < axes.ax + 10);
}

// The cursor shows on the screen at once; the request is kept for whoever asks.
void Graph2D::ApplyCursor(ThemeCursor cursor) {
  mCursor = cursor;
  SetThemeCursor(cursor);
}

void Graph2D::AdjustMouseSelf(Point, const EventRecord& macEvent, RgnHandle) {
  FocusDraw();
  Point local = macEvent.where;
  GlobalToLocal(&local);
  ApplyCursor(IsNearAxis(local) ? kThemeOpenHandCursor : kThemeArrowCursor);
}

LView* Graph2D::LookUpHostSheet() const { return graphs::FindHostSheet(*this); }

void Graph2D::WriteRangeToSheet(Boolean updateNow) {
  if (!mHostSheet) return;
  const struct {
    PaneIDT id;
    double value;
  } fields[] = {{PaneIDT_GraphXMin, mRange.xmin},
                {PaneIDT_GraphXMax, mRange.xmax},
                {PaneIDT_GraphYMin, mRange.ymin},
                {PaneIDT_GraphYMax, mRange.ymax}};
  for (const auto& f : fields) {
    char text[kDouble2CharBufferSize];
    double2char(f.value, text);
    graphs::SetSheetFieldText(mHostSheet, f.id, text);
  }
  if (updateNow) graphs::UpdateSheetNow(mHostSheet);
}

void Graph2D::FillDataStruct(ItemData2D& data) {
  data.h = mFrameLocation.h;
  data.v = mFrameLocation.v;
  data.width = mFrameSize.width;
  data.height = mFrameSize.height;
  data.graph = this;
}


void Graph2D::CreateDragEvent(const SMouseDownEvent& mouseDown) {
  // Every picture recorded from here to the end of the drag takes the export size.
  mExporting = true;
  // The export picture lives until the drag has ended; the flavour data is a copy of it.
  struct EndExport {
    Graph2D& graph;
    ~EndExport() {
      if (graph.mExportPicture) KillPicture(graph.mExportPicture);
      graph.mExportPicture = nullptr;
      graph.mExporting = false;
    }
  } end{*this};

  const Point offset = graphs::FrameTopLeftOnScreen(*this);

  // Recorded once: the image under the pointer and the picture flavour are both made from
  // it, so a costly plot (an inequality at a large export size) is not made twice.
  PicHandle picture = CreatePict();
  mExportPicture = picture;
  if (mDragImage) {
    DisposeGWorld(mDragImage);
    mDragImage = nullptr;
  }
  const Rect bounds{0, 0, mFrameSize.height, mFrameSize.width};
  PixMapHandle image = nullptr;
  if (picture && bounds.right > 0 && bounds.bottom > 0 &&
      NewGWorld(&mDragImage, 32, &bounds, nullptr, nullptr, 0) == noErr && mDragImage) {
    // The image is the picture at the pane's own size, drawn plainly.
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(mDragImage, nullptr);
    ApplyForeAndBackColors();
    EraseRect(&bounds);
    DrawPicture(picture, &bounds);
    SetGWorld(savedPort, savedDevice);
    image = GetGWorldPixMap(mDragImage);
  } else {
    mDragImage = nullptr;
  }
  FocusDraw();

  Graph2DTask task(mouseDown.macEvent, this, image, offset);
  task.DoDrag();
}

void Graph2D::MouseDown(const SMouseDownEvent& mouseDown) { TrackMouse(mouseDown, false); }

void Graph2D::TrackMouse(const SMouseDownEvent& mouseDown, bool axesOnlyPan) {
  Rect frame;
  CalcLocalFrameRect(frame);
  const int W = frame.right;
  const int H = frame.bottom;
  // A pane without a plot box has no scale to pan or zoom by.
  const bool hasBox = W - 40 > 0 && H - 40 > 0;

  Point last = mouseDown.whereLocal;
  Point current = mouseDown.whereLocal;
  Point press = mouseDown.macEvent.where;
  GlobalToLocal(&press);
  const bool grab = IsNearAxis(press);
  if (grab) ApplyCursor(kThemeClosedHandCursor);
  bool band = false;
  Point bandStart{};
  Rect bandRect{};
  const UInt32 t0 = TickCount();

  while (StillDown()) {
    const Point old = current;
    GetMouse(&current);
    const bool moved = Moved(current, last);
    if (moved) {
      FocusDraw();
      if (grab) {
        if (hasBox) {
          const double dh = current.h - old.h;
          const double dv = current.v - old.v;
          const double xspan = mRange.xmax - mRange.xmin;
          const double yspan = mRange.ymax - mRange.ymin;
          mRange.xmin -= dh * xspan / (W - 40);
          mRange.xmax -= dh * xspan / (W - 40);
          mRange.ymin += dv * yspan / (H - 40);
          mRange.ymax += dv * yspan / (H - 40);
        }
        if (axesOnlyPan) {
          PenPat(&toolbox::quickdraw::kWhitePattern);
          PaintRect(&frame);
          FrameRect(&frame);
          PenNormal();
          PenMode(patCopy);
          DrawAxes(frame);
        } else {
          Draw(nullptr);
        }
      } else {
        if (!band) {
          band = true;
          bandStart = old;
          PenMode(patXor);
          PenPat(&toolbox::quickdraw::kGrayPattern);
          ForeColor(blackColor);
          BackColor(blackColor);
        } else {
          FrameRect(&bandRect);  // takes the previous band away
        }
        bandRect.left = std::min(bandStart.h, current.h);
        bandRect.right = std::max(bandStart.h, current.h);
        bandRect.top = std::min(bandStart.v, current.v);
        bandRect.bottom = std::max(bandStart.v, current.v);
        FrameRect(&bandRect);
      }
      last = current;
    } else if (!band && !grab && static_cast<UInt32>(TickCount() - t0) > 80) {
      CreateDragEvent(mouseDown);
      return;
    }
    if (mHostSheet && !band) {
      WriteRangeToSheet(true);
      FocusDraw();
    }
    // Held still, nothing changes until the mouse moves, or a plain press becomes a drag.
    if (!moved)
      toolbox::events::SetTrackingPassDeadline(band || grab ? toolbox::events::kTrackUntilInput
                                                            : t0 + 81);
  }

  if (band) {
    RectD zoomed = mRange;
    if (hasBox) {
      const RectD before = mRange;
      const double xspan = before.xmax - before.xmin;
      const double yspan = before.ymax - before.ymin;
      zoomed.xmin = before.xmin + (bandRect.left - 20) * xspan / (W - 40);
      zoomed.xmax = before.xmin + (bandRect.right - 20) * xspan / (W - 40);
      zoomed.ymin = before.ymin + ((H - 20) - bandRect.bottom) * yspan / (H - 40);
      zoomed.ymax = before.ymin + ((H - 20) - bandRect.top) * yspan / (H - 40);
    }
    // A band without width or height, or one whose range the pane could no longer sample
    // (a span that rounds to zero or below a pixel's resolution), gives no range: it is
    // taken away and the range and history stay as they were, as the zoom keys refuse.
    const bool flat = bandRect.right == bandRect.left || bandRect.bottom == bandRect.top;
    if (flat || !hasBox || !graphs::IsShowableRange(zoomed, W - 40, H - 40)) {
      FrameRect(&bandRect);
      PenPat(&toolbox::quickdraw::kWhitePattern);
      PenMode(patCopy);
    } else {
      mRange = zoomed;
      push_RectD(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick,
                 mRange.ytick);
      PenPat(&toolbox::quickdraw::kWhitePattern);
      PenMode(patCopy);
      DrawSelf();
    }
  }
  if (grab) {
    push_RectD(mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, mRange.xtick, mRange.ytick);
  }
  if (mHostSheet) WriteRangeToSheet(false);
  if (axesOnlyPan) Draw(nullptr);
}
