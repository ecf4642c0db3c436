#include "graphs/Graph2D_INE.h"

#include <cmath>
#include <vector>

#include "expression/fonction.h"
#include "expression/polonais.h"
#include "graphs/BusyFeedback.h"
#include "graphs/CompileForGraph.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"

Graph2D_INE::Graph2D_INE(LStream* stream) : Graph2D(stream) {
  char text[256];
  graphs::ReadPStringAsC(stream, text);
  pol = graphs::CompileForGraph(text, "!(pol != 0)", "Graph2D_INE", "Graph2D_INE", __LINE__);
}

Graph2D_INE::~Graph2D_INE() { delete pol; }

void Graph2D_INE::DrawShape(Rect r) {
  if (pol) DrawShape_INE(pol, mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, r);
}

void Graph2D_INE::DrawSelf() {
  RgnHandle savedClip = NewRgn();
  if (savedClip) GetClip(savedClip);
  SInt16 width = 0;
  SInt16 height = 0;
  GetPictureSize(width, height);
  Rect r{0, 0, height, width};
  PenPat(&toolbox::quickdraw::kWhitePattern);
  PaintRect(&r);
  FrameRect(&r);
  PenNormal();
  DrawShape(r);
  DrawAxes(r);
  if (savedClip) {
    SetClip(savedClip);
    DisposeRgn(savedClip);
  }
}

void Graph2D_INE::MouseDown(const SMouseDownEvent& mouseDown) { TrackMouse(mouseDown, true); }

namespace {

// Paints vertical runs of pixels of one column: neighbouring rows are joined into one line.
class ColumnPainter {
 public:
  void Paint(int h, int v) {
    if (mOpen && h == mH && (v == mTop - 1 || (v >= mTop && v <= mBottom))) {
      if (v < mTop) mTop = v;
      return;
    }
    Flush();
    mOpen = true;
    mH = h;
    mTop = v;
    mBottom = v;
  }
  void Flush() {
    if (!mOpen) return;
    MoveTo(static_cast<SInt16>(mH), static_cast<SInt16>(mBottom));
    LineTo(static_cast<SInt16>(mH), static_cast<SInt16>(mTop));
    mOpen = false;
  }

 private:
  bool mOpen = false;
  int mH = 0;
  int mTop = 0;
  int mBottom = 0;
};

}  // namespace

void DrawShape_INE(polonais* pol, double xmin, double xmax, double ymin, double ymax, Rect r) {
  const int w = r.right;
  const int h = r.bottom;
  // A text that did not compile (or compiled to no token) has no region: nothing is
  // painted, where evaluating the broken list would paint the whole box.
  if (!pol || pol->erreur != 0 || pol->nb_pile == 0 || w < 41 || h < 41) return;
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) ||
      !std::isfinite(ymax) || !(xmax - xmin > 0) || !(ymax - ymin > 0) ||
      !std::isfinite(xmax - xmin) || !std::isfinite(ymax - ymin)) {
    return;
  }
  const RGBColor red{0xFFFF, 0, 0};
  const RGBColor black{0, 0, 0};
  RGBForeColor(&red);
  RGBBackColor(&black);
  const float dx = static_cast<float>((xmax - xmin) / (w - 40));
  const float dy = static_cast<float>((ymax - ymin) / (h - 40));
  if (!(dx > 0) || !(dy > 0)) return;  // a span too small for single precision
  // The running sums may give one sample more than the box has pixels, never many more.
  const int maxColumns = (w - 40) + 2;
  const int maxRows = (h - 40) + 2;
  // Every column walks the same rows: their y values and pixel rows are found once.
  std::vector<float> ys;
  std::vector<int> rowPixels;
  ys.reserve(static_cast<std::size_t>(maxRows));
  rowPixels.reserve(static_cast<std::size_t>(maxRows));
  for (float y = static_cast<float>(ymin); y < ymax && static_cast<int>(ys.size()) < maxRows;
       y += dy) {
    ys.push_back(y);
    rowPixels.push_back(static_cast<int>((h - 20) -
                                         std::round((h - 40) * (y - ymin) / (ymax - ymin))));
  }
  ColumnPainter painter;
  // A large export keeps the main thread for seconds: the program shows it is working.
  graphs::BusyFeedback busy;
  int columns = 0;
  for (float x = static_cast<float>(xmin); x < xmax && columns < maxColumns; x += dx, ++columns) {
    busy.Step();
    const int px = static_cast<int>(std::round((w - 40) * (x - xmin) / (xmax - xmin)) + 20);
    for (std::size_t row = 0; row < ys.size(); ++row) {
      const float v = fonction(x, ys[row], pol);
      if (v == 0.0f || std::isnan(v)) continue;
      painter.Paint(px, rowPixels[row]);
    }
  }
  painter.Flush();
}
