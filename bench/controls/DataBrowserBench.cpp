// The Data Browser with 10 000 items in its list view: a sort of them all through the compare
// callback (the order reversed each time), and a scroll step that redraws the visible rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/controls/BrowserFixture.h"

namespace {

using namespace browser_bench;

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = MakeRows(10000);
  return rows;
}

// The list 680 wide and 580 high.
struct Browser : browser_bench::Browser {
  Browser() : browser_bench::Browser(Rows(), 680, 580) {}
};

void BM_Sort10000(benchmark::State& state) {
  Browser b;
  SetDataBrowserSortProperty(b.control, state.range(0) ? kSize : kName);
  bool down = false;
  for (auto _ : state) {
    down = !down;
    SetDataBrowserSortOrder(b.control, down ? kDataBrowserOrderDecreasing
                                            : kDataBrowserOrderIncreasing);
  }
}
BENCHMARK(BM_Sort10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollDraw10000(benchmark::State& state) {
  Browser b;
  UInt32 top = 0;
  for (auto _ : state) {
    top = (top + 18 * 20) % (10000 * 18);
    SetDataBrowserScrollPosition(b.control, top, 0);
  }
}
BENCHMARK(BM_ScrollDraw10000)->Unit(benchmark::kMillisecond);

}  // namespace
