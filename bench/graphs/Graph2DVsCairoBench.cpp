// The 2D panes against the plain libraries they stand on, side by side:
//   - a cartesian pane's redraw (curve, ticks, labels) at 240² … 1640² against the same
//     drawing made straight with Cairo, both drawing into their window's pixels;
//   - a parametric pane of 10k, 100k and 1M points against the same points evaluated and
//     stroked straight with Cairo (with the same axes and labels);
//   - an inequality pane of 1000 × 800 against the evaluator alone over the same grid.
// The engines run interleaved, round after round, the order flipped every other round; each
// row is timed warm (in this process, after the rows before it) and fresh (each engine's
// redraws in a new process of their own); each line gives the minimum and median of the
// rounds' per-redraw times and the ratio of ours to the reference.
//
// Usage: bench_graphs2d_vs_cairo [rounds [workload]]   (default 7 rounds, every workload;
// a workload is one of cartesian, parametric, inequality). With Z_BENCH_OURS_ONLY set, only
// our side runs, warm, for a profiler; Z_BENCH_SIDE=n keeps the cartesian pane of side n
// only, and Z_BENCH_POINTS=n the parametric pane of n points only.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/FreshProcess.h"
#include "bench/graphs/PaneLayout.h"
#include "expression/fonction.h"
#include "framework/LDataStream.h"
#include "framework/LView.h"
#include "graphs/DrawShape2D.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "tests/support/PortView.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace {

using Clock = std::chrono::steady_clock;
using toolbox::quickdraw::DecodedPicture;
using toolbox::quickdraw::PictOp;
using toolbox::quickdraw::PictOpKind;
using toolbox::quickdraw::PictVerb;

using benchsupport::Layout;

// A pane of a given kind in an offscreen world standing in for its window.
template <class Kind>
class PaneFixture {
 public:
  PaneFixture(SInt16 w, SInt16 h, const char* range, const char* text) : mW(w), mH(h) {
    const Rect bounds{0, 0, h, w};
    GetGWorld(&mSaved, nullptr);
    NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0);
    SetGWorld(mWorld, nullptr);
    mRoot = new testsupport::PortView(mWorld, w, h);
    LPane::SetDefaultView(mRoot);
    auto bytes = Layout(w, h, range, text);
    LDataStream s(bytes.data(), static_cast<SInt32>(bytes.size()));
    pane = new Kind(&s);
  }
  ~PaneFixture() {
    delete pane;
    LView::OutOfFocus(nullptr);
    delete mRoot;
    LPane::SetDefaultView(nullptr);
    SetGWorld(mSaved, nullptr);
    DisposeGWorld(mWorld);
  }
  void Draw() {
    SetGWorld(mWorld, nullptr);
    LView::OutOfFocus(nullptr);
    pane->Draw(nullptr);
  }
  // The picture the pane records, decoded: what the reference draws.
  DecodedPicture Picture() {
    SetGWorld(mWorld, nullptr);
    pane->FocusDraw();
    PicHandle pic = pane->CreatePict();
    DecodedPicture out;
    toolbox::quickdraw::DecodePicture(pic, out);
    KillPicture(pic);
    return out;
  }
  Kind* pane = nullptr;

 private:
  SInt16 mW, mH;
  CGrafPtr mSaved = nullptr;
  GWorldPtr mWorld = nullptr;
  testsupport::PortView* mRoot = nullptr;
};

// The pane's picture without its red curve: its black lines (axes and ticks) and labels.
struct Scene {
  struct Label {
    double x, y, size;
    std::string text;
  };
  int w = 0, h = 0;
  std::vector<double> segments;  // x0 y0 x1 y1 of each black pen line
  std::vector<Label> labels;
};

bool IsRed(const RGBColor& c) { return c.red == 0xFFFF && c.green == 0 && c.blue == 0; }

Scene SceneOf(const DecodedPicture& p) {
  Scene s;
  s.w = p.frame.right - p.frame.left;
  s.h = p.frame.bottom - p.frame.top;
  for (const PictOp& op : p.ops) {
    if (op.kind == PictOpKind::kLine && !IsRed(op.state.fore)) {
      s.segments.insert(s.segments.end(), {double(op.from.h), double(op.from.v),
                                           double(op.to.h), double(op.to.v)});
    } else if (op.kind == PictOpKind::kText) {
      s.labels.push_back({double(op.from.h), double(op.from.v), double(op.state.txSize),
                          std::string(op.text.begin(), op.text.end())});
    }
  }
  return s;
}

// The scene of a pane's picture (none when only our side runs).
template <class Kind>
Scene ReferenceScene(PaneFixture<Kind>& f) {
  return std::getenv("Z_BENCH_OURS_ONLY") ? Scene{} : SceneOf(f.Picture());
}

// A plain Cairo program drawing the same graph straight into the window's pixels, as the
// pane does: it clears its frame to white, draws the curve as one stroked path, the axes,
// ticks and labels. (The pane's frame is white, framed in the white pen: it draws no line of
// its own. The pane fills its curve as the union of its pen's outlines, a cartesian curve
// column by column straight into the pixels, where this program has Cairo stroke it.)
class CairoReference {
 public:
  CairoReference(Scene scene, std::vector<std::uint32_t>& window) : mScene(std::move(scene)) {
    window.assign(std::size_t(mScene.w) * mScene.h, 0xFFFFFFFFu);
    mSurface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(window.data()), CAIRO_FORMAT_ARGB32, mScene.w,
        mScene.h, mScene.w * 4);
    mCr = cairo_create(mSurface);
  }
  ~CairoReference() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
  }
  // curve(cr) adds the curve's path in pixel coordinates.
  void Draw(const std::function<void(cairo_t*)>& curve) {
    cairo_t* cr = mCr;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 0, 0);
    curve(cr);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t i = 0; i + 3 < mScene.segments.size(); i += 4) {
      cairo_move_to(cr, mScene.segments[i] + 0.5, mScene.segments[i + 1] + 0.5);
      cairo_line_to(cr, mScene.segments[i + 2] + 0.5, mScene.segments[i + 3] + 0.5);
    }
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const Scene::Label& l : mScene.labels) {
      cairo_set_font_size(cr, l.size);
      cairo_move_to(cr, l.x, l.y);
      cairo_show_text(cr, l.text.c_str());
    }
    cairo_surface_flush(mSurface);
  }

 private:
  Scene mScene;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mCr = nullptr;
};

// Joins neighbouring samples inside the box as the plotters do, as one Cairo path.
class CairoCurve {
 public:
  CairoCurve(cairo_t* cr, const RectD& range, int w, int h)
      : mCr(cr), mRange(range), mW(w), mH(h) {}
  void Add(double x, double y) {
    int px = -1, py = -1;
    const bool inside = graphs::PlotPixel(x, y, mRange.xmin, mRange.xmax, mRange.ymin,
                                          mRange.ymax, mW, mH, px, py);
    if (inside) {
      if (mPrevInside) cairo_line_to(mCr, px + 0.5, py + 0.5);
      else cairo_move_to(mCr, px + 0.5, py + 0.5);
    }
    mPrevInside = inside;
  }

 private:
  cairo_t* mCr;
  RectD mRange;
  int mW, mH;
  bool mPrevInside = false;
};

RectD RangeOf(const Graph2D& pane) {
  RectD r;
  pane.GetParam(&r.xmin, &r.xmax, &r.ymin, &r.ymax, &r.xtick, &r.ytick);
  return r;
}

// A row's two engines, ready to time: `reps` calls of each make one timed pass.
struct Engines {
  std::string workload;
  int reps = 1;
  std::function<void()> ours;
  const char* refName = "";
  std::function<void()> reference;
};
using UseEngines = std::function<void(const Engines&)>;

// One line of the table: ours and the reference, min / median of the rounds' per-redraw
// times in milliseconds, and their ratios.
void PrintLine(const std::string& workload, const char* mode, const char* refName,
               const std::vector<bench::Timing>& t) {
  std::printf("%-28s %-5s ours %9.3f / %9.3f ms   %-9s %9.3f / %9.3f ms   ratio %5.2f / %5.2f\n",
              workload.c_str(), mode, t[0].min * 1e3, t[0].median * 1e3, refName,
              t[1].min * 1e3, t[1].median * 1e3, t[0].min / t[1].min,
              t[0].median / t[1].median);
  std::fflush(stdout);
}

// Times `reps` calls of each engine per round, interleaved, in this process (after the
// rows before it: warm).
void CompareWarm(const Engines& e, int rounds) {
  if (std::getenv("Z_BENCH_OURS_ONLY")) {
    for (int i = 0; i < rounds * e.reps; ++i) e.ours();
    return;
  }
  std::vector<double> a, b;
  e.ours();
  e.reference();
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < 2; ++k) {
      const int engine = r % 2 ? 1 - k : k;
      const auto& run = engine == 0 ? e.ours : e.reference;
      const auto t0 = Clock::now();
      for (int i = 0; i < e.reps; ++i) run();
      (engine == 0 ? a : b).push_back(std::chrono::duration<double>(Clock::now() - t0).count() / e.reps);
    }
  }
  std::vector<bench::Timing> t;
  for (std::vector<double>* v : {&a, &b}) {
    std::sort(v->begin(), v->end());
    t.push_back({v->front(), (*v)[v->size() / 2]});
  }
  PrintLine(e.workload, "warm", e.refName, t);
}

const char* kRange = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1";
const char* kSmall = "xmin=-1.5,xmax=1.5,ymin=-1.5,ymax=1.5,xtick=0.1,ytick=0.1";

void CartesianPane(SInt16 side, const UseEngines& use) {
  PaneFixture<Graph2D_CART> f(side, side, kRange, "SIN(X)+1/X");
  std::vector<std::uint32_t> window;
  CairoReference ref(ReferenceScene(f), window);
  const RectD range = RangeOf(*f.pane);
  polonais* pol = f.pane->GetCompiled();
  auto curve = [&](cairo_t* cr) {
    CairoCurve c(cr, range, side, side);
    const int columns = side - 40;
    const double step = (range.xmax - range.xmin) / columns;
    int samples = 0;
    for (double x = range.xmin; x < range.xmax && samples <= columns + 1; x += step, ++samples)
      c.Add(x, fonction(x, 0.0, pol));
  };
  char name[64];
  std::snprintf(name, sizeof name, "cartesian pane %d²", side);
  use({name, std::max(1, 400000 / (int(side) * side)), [&] { f.Draw(); }, "Cairo",
       [&] { ref.Draw(curve); }});
}

// A parametric pane whose step gives a chosen number of samples.
class SampledParam : public Graph2D_PARAM {
 public:
  using Graph2D_PARAM::Graph2D_PARAM;
  void SetSamples(long n) {
    tmin = 0;
    tmax = 7;
    tstep = 7.0 / double(n);
  }
};

void ParametricPane(long points, const UseEngines& use) {
  const SInt16 side = 440;
  PaneFixture<SampledParam> f(side, side, kSmall, "SIN(2*T);SIN(3*T)");
  f.pane->SetSamples(points);
  std::vector<std::uint32_t> window;
  CairoReference ref(ReferenceScene(f), window);
  const RectD range = RangeOf(*f.pane);
  polonais* xt = f.pane->GetXT();
  polonais* yt = f.pane->GetYT();
  const double tmin = f.pane->GetTMin(), tmax = f.pane->GetTMax(), tstep = f.pane->GetTStep();
  auto curve = [&](cairo_t* cr) {
    CairoCurve c(cr, range, side, side);
    long samples = 0;
    for (double t = tmin; t < tmax && samples < graphs::kMaxCurveSamples; t += tstep, ++samples)
      c.Add(fonction(t, 0.0, xt), fonction(t, 0.0, yt));
  };
  char name[64];
  std::snprintf(name, sizeof name, "parametric pane %ldk points", points / 1000);
  use({name, int(std::max(1L, 200000 / points)), [&] { f.Draw(); }, "Cairo",
       [&] { ref.Draw(curve); }});
}

struct IneGrid {
  polonais* pol;
  RectD range;
  int w, h;
  long Run() const {
    const float dx = float((range.xmax - range.xmin) / (w - 40));
    const float dy = float((range.ymax - range.ymin) / (h - 40));
    const int maxColumns = (w - 40) + 2, maxRows = (h - 40) + 2;
    long painted = 0;
    int columns = 0;
    for (float x = float(range.xmin); x < range.xmax && columns < maxColumns; x += dx, ++columns) {
      int rows = 0;
      for (float y = float(range.ymin); y < range.ymax && rows < maxRows; y += dy, ++rows) {
        const float v = fonction(x, y, pol);
        if (v != 0.0f && !std::isnan(v)) ++painted;
      }
    }
    return painted;
  }
};


void InequalityPane(const UseEngines& use) {
  PaneFixture<Graph2D_INE> f(1000, 800, kRange, "X*X+Y*Y<9");
  IneGrid grid{f.pane->GetCompiled(), RangeOf(*f.pane), 1000, 800};
  volatile long sink = 0;
  use({"inequality pane 1000×800", 5, [&] { f.Draw(); }, "evaluator",
       [&] { sink = sink + grid.Run(); }});
}

// A row is a workload and its size (the side, the points; 0 for the inequality).
struct Row {
  std::string kind;
  long size;
};

void WithRow(const Row& row, const UseEngines& use) {
  if (row.kind == "cartesian") CartesianPane(SInt16(row.size), use);
  else if (row.kind == "parametric") ParametricPane(row.size, use);
  else InequalityPane(use);
}

}  // namespace

int main(int argc, char** argv) {
  // A fresh-process child: the row's set-up, one untimed redraw, then the timed ones.
  if (const auto child = bench::FreshChildArgs(argc, argv); child.size() == 3) {
    WithRow({child[0], std::atol(child[1].c_str())}, [&](const Engines& e) {
      bench::ReportFreshPasses(child[2] == "0" ? e.ours : e.reference, std::max(e.reps, 3));
    });
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string only = argc > 2 ? argv[2] : "";
  const bool oursOnly = std::getenv("Z_BENCH_OURS_ONLY") != nullptr;
  std::printf("min / median of %d interleaved rounds, per redraw; warm: all rows in this "
              "process, fresh: each redraw series in a new process\n",
              rounds);
  auto wanted = [&](const char* name) { return only.empty() || only == name; };
  std::vector<Row> rows;
  if (wanted("cartesian"))
    for (long side : {240, 440, 840, 1240, 1640})
      if (!std::getenv("Z_BENCH_SIDE") || std::atol(std::getenv("Z_BENCH_SIDE")) == side)
        rows.push_back({"cartesian", side});
  if (wanted("parametric"))
    for (long points : {10000L, 100000L, 1000000L})
      if (!std::getenv("Z_BENCH_POINTS") || std::atol(std::getenv("Z_BENCH_POINTS")) == points)
        rows.push_back({"parametric", points});
  if (wanted("inequality")) rows.push_back({"inequality", 0});
  for (const Row& row : rows) {
    std::string workload, refName;
    WithRow(row, [&](const Engines& e) {
      CompareWarm(e, rounds);
      workload = e.workload;
      refName = e.refName;
    });
    if (oursOnly) continue;
    const auto t = bench::FreshInterleaved({row.kind, std::to_string(row.size)}, 2, rounds);
    PrintLine(workload, "fresh", refName.c_str(), t);
  }
  return 0;
}
