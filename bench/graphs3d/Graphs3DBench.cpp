// One spin frame (Redraw with the spin on) of each 3D pane at 400 × 400, and of a surface
// on a 200 × 200 grid. The timer period is 1/24 s; a frame should take under a quarter.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "graphs/GLPane.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "tests/graphs/GLPaneTestSupport.h"

namespace {

using graphs3d_test::LayoutBytes;
using graphs3d_test::MakePane;
using graphs3d_test::PortView;

// Spin on without a timer: every Redraw turns the scene one degree, as a timer frame does.
template <class Pane>
class Spinning : public Pane {
 public:
  using Pane::Pane;
  void Spin() { this->mSpin = 1; }
};

template <class Pane>
void RunFrames(benchmark::State& state, const LayoutBytes& layout) {
  PortView window{400, 400};
  auto* pane = MakePane<Spinning<Pane>>(window, layout);
  pane->Spin();
  for (auto _ : state) pane->Redraw();
  state.SetLabel(std::string("400 x 400, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void BM_DemoFrame(benchmark::State& state) {
  RunFrames<GLPane>(state, LayoutBytes(0, 0, 400, 400).Text(""));
}

void BM_SurfaceFrame(benchmark::State& state) {
  const std::string steps = std::to_string(state.range(0));
  const std::string box = "-1;1;" + steps + ";-1;1;" + steps + ";-1;1";
  RunFrames<GLPaneShape_CART>(state,
                              LayoutBytes(0, 0, 400, 400).Text("").Text("x*x-y*y").Text(box));
}

void BM_ParametricFrame(benchmark::State& state) {
  RunFrames<GLPaneShape_PARAM>(state, LayoutBytes(0, 0, 400, 400)
                                          .Text("")
                                          .Text("(2+cos(u))*cos(t);(2+cos(u))*sin(t);sin(u)")
                                          .Text("-3;3;12;-3;3;12;-3;3")
                                          .Text("0;6.2832;48;0;6.2832;24"));
}

}  // namespace

BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceFrame)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParametricFrame)->Unit(benchmark::kMillisecond);
