// The Data Browser's list view against plain code doing the same work, side by side and
// interleaved:
// - a sort of 10 000 and 100 000 items (the order reversed each time, as a click on the
//   sorted column's header does), against std::stable_sort of the same items through the
//   same compare callback;
// - a scroll step of 20 rows over 10 000 items (the visible rows redrawn), against Cairo
//   drawing the same rows: their backgrounds and the texts the item-data callback gives.
// An argument "sort" or "scroll" runs that table alone. With Z_BENCH_OURS_ONLY set, only the browser's side runs, for a second a table, for a
// profiler.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/SideBySide.h"
#include "bench/controls/BrowserFixture.h"

namespace {

using namespace browser_bench;

// Ours alone, for a profiler: the first engine, repeated for a second.
bool OursOnly(const std::vector<bench::Engine>& engines, const std::string& workload) {
  if (!std::getenv("Z_BENCH_OURS_ONLY")) return false;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long calls = 0;
  double elapsed = 0;
  do {
    engines[0].run();
    ++calls;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 1.0);
  std::printf("%-34s ours %-14s mean %9.3f ms\n", workload.c_str(), engines[0].name.c_str(),
              elapsed / double(calls) * 1e3);
  return true;
}

constexpr int kRowHeight = 18, kWidth = 580, kHeight = 680, kColumn = 300;

void SortTable(int count) {
  const std::vector<Row> rows = MakeRows(count);
  Browser b(rows);
  bool down = false;
  std::vector<DataBrowserItemID> plain;
  for (const Row& row : rows) plain.push_back(DataBrowserItemID(&row));
  bool plainDown = false;
  ControlRef c = b.control;
  // Called through a pointer, as the browser calls its callback, not inlined into the sort.
  DataBrowserItemCompareProcPtr volatile callback = &Compare;
  const DataBrowserItemCompareProcPtr cmp = callback;
  std::vector<bench::Engine> engines = {
      {"data_browser", [&] {
         down = !down;
         SetDataBrowserSortOrder(b.control, down ? kDataBrowserOrderDecreasing
                                                 : kDataBrowserOrderIncreasing);
       }},
      {"std_stable_sort", [&] {
         plainDown = !plainDown;
         if (plainDown)
           std::stable_sort(plain.begin(), plain.end(), [&](DataBrowserItemID x,
                                                            DataBrowserItemID y) {
             return cmp(c, y, x, kName) != 0;
           });
         else
           std::stable_sort(plain.begin(), plain.end(), [&](DataBrowserItemID x,
                                                            DataBrowserItemID y) {
             return cmp(c, x, y, kName) != 0;
           });
       }},
  };
  const std::string workload = "sort " + std::to_string(count) + " items";
  if (OursOnly(engines, workload)) return;
  const auto t = bench::Interleaved(engines, 7);
  bench::PrintRow(workload, engines, t, 1e3, "ms");
}

void ScrollTable(int count) {
  const std::vector<Row> rows = MakeRows(count);
  Browser b(rows);
  UInt32 top = 0;
  std::vector<const Row*> order;
  for (const Row& row : rows) order.push_back(&row);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  std::size_t first = 0;
  std::vector<bench::Engine> engines = {
      {"data_browser", [&] {
         top = (top + kRowHeight * 20) % (UInt32(count) * kRowHeight);
         SetDataBrowserScrollPosition(b.control, top, 0);
       }},
      {"cairo_rows", [&] {
         first = (first + 20) % order.size();
         const int visible = kHeight / kRowHeight + 1;
         for (int i = 0; i < visible && first + i < order.size(); ++i) {
           const Row* r = order[first + i];
           const double y = i * kRowHeight;
           cairo_set_source_rgb(cr, 1, 1, 1);
           cairo_rectangle(cr, 0, y, kWidth, kRowHeight);
           cairo_fill(cr);
           cairo_set_source_rgb(cr, 0, 0, 0);
           for (int col = 0; col < 2; ++col) {
             const std::string text = CellText(r, col == 0 ? kName : kSize);
             cairo_move_to(cr, col * kColumn + 4, y + 13);
             cairo_show_text(cr, text.c_str());
           }
         }
         cairo_surface_flush(surface);
       }},
  };
  const std::string workload = "scroll step, " + std::to_string(count) + " items";
  if (!OursOnly(engines, workload)) {
    const auto t = bench::Interleaved(engines, 7);
    bench::PrintRow(workload, engines, t, 1e3, "ms");
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  bench::PrintHeader("Data Browser list view, milliseconds");
  if (only.empty() || only == "sort") SortTable(10000);
  if (only.empty() || only == "sort") SortTable(100000);
  if (only.empty() || only == "scroll") ScrollTable(10000);
  return 0;
}
