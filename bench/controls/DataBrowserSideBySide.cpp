// The Data Browser's list view against plain code doing the same work, side by side and
// interleaved:
// - a sort of 10 000 and 100 000 items (the order reversed each time, as a click on the
//   sorted column's header does), against std::stable_sort of the same items through the
//   same compare callback;
// - a scroll step of 20 rows over 10 000 items (the visible rows redrawn), against Cairo
//   drawing the same rows: their backgrounds and the texts the item-data callback gives.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/SideBySide.h"
#include "bench/controls/BrowserFixture.h"

namespace {

using namespace browser_bench;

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
  const auto t = bench::Interleaved(engines, 7);
  bench::PrintRow("sort " + std::to_string(count) + " items", engines, t, 1e3, "ms");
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
  const auto t = bench::Interleaved(engines, 7);
  bench::PrintRow("scroll step, " + std::to_string(count) + " items", engines, t, 1e3, "ms");
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

int main() {
  bench::PrintHeader("Data Browser list view, milliseconds");
  SortTable(10000);
  SortTable(100000);
  ScrollTable(10000);
  return 0;
}
