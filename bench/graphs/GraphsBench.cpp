// A full redraw of each 2D kind (recorded picture, Quartz rendering, copy; the inequality
// straight into the port) at 440 × 440 and 1000 × 800, and the work of an inequality's
// drag-out at large export sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/graphs/PaneLayout.h"
#include "framework/LDataStream.h"
#include "framework/LView.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/Graph2D_POL.h"
#include "tests/support/PortView.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace {

using PortView = testsupport::PortView;

using benchsupport::Layout;

template <class Kind>
void Redraw(benchmark::State& state, const char* range, const char* text) {
  const auto w = static_cast<SInt16>(state.range(0));
  const auto h = static_cast<SInt16>(state.range(1));
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, h, w};
  CGrafPtr saved = nullptr;
  GetGWorld(&saved, nullptr);
  NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
  SetGWorld(world, nullptr);
  auto* root = new PortView(world, w, h);
  LPane::SetDefaultView(root);
  auto bytes = Layout(w, h, range, text);
  LDataStream s(bytes.data(), static_cast<SInt32>(bytes.size()));
  auto* pane = new Kind(&s);
  for (auto _ : state) pane->Draw(nullptr);
  delete pane;
  LView::OutOfFocus(nullptr);
  delete root;
  LPane::SetDefaultView(nullptr);
  SetGWorld(saved, nullptr);
  DisposeGWorld(world);
}

const char* kRange = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1";
const char* kSmall = "xmin=-1.5,xmax=1.5,ymin=-1.5,ymax=1.5,xtick=0.1,ytick=0.1";

void BM_Cartesian(benchmark::State& s) { Redraw<Graph2D_CART>(s, kRange, "SIN(X)+1/X"); }
void BM_Polar(benchmark::State& s) { Redraw<Graph2D_POL>(s, kSmall, "COS(3*X)"); }
void BM_Parametric(benchmark::State& s) { Redraw<Graph2D_PARAM>(s, kSmall, "SIN(2*T);SIN(3*T)"); }
void BM_Inequality(benchmark::State& s) { Redraw<Graph2D_INE>(s, kRange, "X*X+Y*Y<9"); }

// An inequality pane whose pictures take a given export size, as during a drag-out from a
// sheet whose export fields hold it.
class ExportingIne : public Graph2D_INE {
 public:
  using Graph2D_INE::Graph2D_INE;
  SInt16 exportSide = 0;

 protected:
  void GetPictureSize(SInt16& width, SInt16& height) const override {
    width = height = exportSide;
  }
};

// What a drag-out of a 440 × 440 inequality pane does before the drag runs: the picture at
// the export size (one plot of the region, one evaluation a pixel) and the image under the
// pointer drawn from it at the pane's size; the picture flavour then copies its bytes.
void BM_InequalityExport(benchmark::State& state) {
  const SInt16 side = static_cast<SInt16>(state.range(0));
  const Rect frame{0, 0, 440, 440};
  GWorldPtr world = nullptr;
  CGrafPtr saved = nullptr;
  GetGWorld(&saved, nullptr);
  NewGWorld(&world, 32, &frame, nullptr, nullptr, 0);
  SetGWorld(world, nullptr);
  auto* root = new PortView(world, 440, 440);
  LPane::SetDefaultView(root);
  auto bytes = Layout(440, 440, kRange, "X*X+Y*Y<9");
  LDataStream s(bytes.data(), static_cast<SInt32>(bytes.size()));
  auto* pane = new ExportingIne(&s);
  pane->exportSide = side;
  GWorldPtr image = nullptr;
  NewGWorld(&image, 32, &frame, nullptr, nullptr, 0);
  for (auto _ : state) {
    PicHandle picture = pane->CreatePict();
    SetGWorld(image, nullptr);
    DrawPicture(picture, &frame);
    SetGWorld(world, nullptr);
    benchmark::DoNotOptimize(picture);
    KillPicture(picture);
  }
  state.counters["pixels"] = static_cast<double>(side) * side;
  DisposeGWorld(image);
  delete pane;
  LView::OutOfFocus(nullptr);
  delete root;
  LPane::SetDefaultView(nullptr);
  SetGWorld(saved, nullptr);
  DisposeGWorld(world);
}

#define Z_SIZES ->Args({440, 440})->Args({1000, 800})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Cartesian) Z_SIZES;
BENCHMARK(BM_Polar) Z_SIZES;
BENCHMARK(BM_Parametric) Z_SIZES;
BENCHMARK(BM_Inequality) Z_SIZES;
BENCHMARK(BM_InequalityExport)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
// The sizes that froze the program for seconds: one pass each.
BENCHMARK(BM_InequalityExport)->Arg(16000)->Arg(32767)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
