// The file browser over a big folder: open (list it, make its records and rows, sort them by
// name), sort again by name or by modification date, and scroll one row with the down-arrow
// key, in list view and in column view; folders of 10 000 and 100 000 files, with short
// names and with long ones (which take short forms).
#include <benchmark/benchmark.h>

#include "bench/filedialogs/BrowserFixture.h"

namespace {

using browser_bench::Browser;
using browser_bench::Empty;
using browser_bench::Folder;
using browser_bench::FolderOf;

constexpr const char* kViews[] = {"column", "list"};

void Args(benchmark::internal::Benchmark* b) {
  for (int view : {0, 1})
    for (int count : {10000, 100000})
      for (int longNames : {0, 1}) b->Args({view, count, longNames});
  b->ArgNames({"list", "items", "long"});
  b->Unit(benchmark::kMillisecond);
}

void BM_Open(benchmark::State& state) {
  const Folder& folder = FolderOf(int(state.range(1)), state.range(2) != 0);
  Browser browser(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    browser.imp->SetSpec(Empty().spec);
    state.ResumeTiming();
    browser.imp->SetSpec(folder.spec);
    browser.Draw();
  }
  state.SetLabel(kViews[state.range(0)]);
}
BENCHMARK(BM_Open)->Apply(Args)->Iterations(3);

void BM_SortByName(benchmark::State& state) {
  const Folder& folder = FolderOf(int(state.range(1)), state.range(2) != 0);
  Browser browser(state.range(0) != 0);
  browser.imp->SetSpec(folder.spec);
  SetDataBrowserSortProperty(browser.control, LAMNAVDataBrowserimp::kNameProperty);
  DataBrowserSortOrder order = kDataBrowserOrderIncreasing;
  for (auto _ : state) {
    order = order == kDataBrowserOrderIncreasing ? kDataBrowserOrderDecreasing
                                                 : kDataBrowserOrderIncreasing;
    SetDataBrowserSortOrder(browser.control, order);
    browser.Draw();
  }
  state.SetLabel(kViews[state.range(0)]);
}
BENCHMARK(BM_SortByName)->Apply(Args)->Iterations(3);

void BM_SortByDate(benchmark::State& state) {
  const Folder& folder = FolderOf(int(state.range(1)), state.range(2) != 0);
  Browser browser(state.range(0) != 0);
  browser.imp->SetSpec(folder.spec);
  bool byDate = false;
  for (auto _ : state) {
    byDate = !byDate;
    SetDataBrowserSortProperty(browser.control, byDate ? LAMNAVDataBrowserimp::kDateProperty
                                                       : LAMNAVDataBrowserimp::kNameProperty);
    browser.Draw();
  }
  state.SetLabel(kViews[state.range(0)]);
}
BENCHMARK(BM_SortByDate)->Apply(Args)->Iterations(4);

void BM_ScrollOneRow(benchmark::State& state) {
  const Folder& folder = FolderOf(int(state.range(1)), state.range(2) != 0);
  Browser browser(state.range(0) != 0);
  browser.imp->SetSpec(folder.spec);
  EventRecord down{};
  down.what = keyDown;
  down.message = 31 | (0x7D << 8);
  for (auto _ : state) {
    browser.imp->HandleKeyPress(down);
    browser.Draw();
  }
  state.SetLabel(kViews[state.range(0)]);
}
BENCHMARK(BM_ScrollOneRow)->Apply(Args)->Iterations(50);

}  // namespace
