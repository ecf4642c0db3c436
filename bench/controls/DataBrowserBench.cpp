// The Data Browser with 10 000 items in its list view: a sort of them all through the compare
// callback (the order reversed each time), and a scroll step that redraws the visible rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolbox/controls/DataBrowser.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

constexpr DataBrowserPropertyID kName = FourCC("name");
constexpr DataBrowserPropertyID kSize = FourCC("size");

struct Row {
  std::string name;
  int size;
};

std::vector<Row>& Rows() {
  static std::vector<Row> rows = [] {
    std::vector<Row> v;
    for (int i = 0; i < 10000; ++i)
      v.push_back({"fichier " + std::to_string((i * 7919) % 10000), (i * 104729) % 9973});
    return v;
  }();
  return rows;
}

OSStatus ItemData(ControlRef, DataBrowserItemID item, DataBrowserPropertyID property,
                  DataBrowserItemDataRef data, Boolean) {
  const Row* r = reinterpret_cast<const Row*>(item);
  if (property == kName) return SetDataBrowserItemDataText(data, r->name.c_str());
  if (property == kSize) return SetDataBrowserItemDataText(data, std::to_string(r->size).c_str());
  return errDataBrowserPropertyNotSupported;
}

Boolean Compare(ControlRef, DataBrowserItemID a, DataBrowserItemID b,
                DataBrowserPropertyID property) {
  const Row* x = reinterpret_cast<const Row*>(a);
  const Row* y = reinterpret_cast<const Row*>(b);
  return property == kSize ? x->size < y->size : x->name < y->name;
}

struct Browser {
  WindowRef window = nullptr;
  ControlRef control = nullptr;
  Browser() {
    toolbox::windows::ResetWindowManager();
    toolbox::events::UseVirtualClock(true);
    Rect w{100, 100, 700, 800};
    CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &w, &window);
    ShowWindow(window);
    SetPortWindowPort(window);
    Rect r{10, 10, 590, 690};
    CreateDataBrowserControl(window, &r, kDataBrowserListView, &control);
    DataBrowserCallbacks cb;
    InitDataBrowserCallbacks(&cb);
    cb.u.itemDataCallback = &ItemData;
    cb.u.itemCompareCallback = &Compare;
    SetDataBrowserCallbacks(control, &cb);
    for (auto [p, title] : {std::pair{kName, "Nom"}, std::pair{kSize, "Taille"}}) {
      DataBrowserListViewColumnDesc d;
      d.propertyDesc.propertyID = p;
      d.propertyDesc.propertyType = kDataBrowserTextType;
      d.propertyDesc.propertyFlags = kDataBrowserListViewSortableColumn;
      d.headerBtnDesc.minimumWidth = d.headerBtnDesc.maximumWidth = 300;
      d.headerBtnDesc.titleString = title;
      AddDataBrowserListViewColumn(control, &d, kDataBrowserListViewAppendColumn);
    }
    SetDataBrowserSortProperty(control, kName);
    std::vector<DataBrowserItemID> ids;
    for (const Row& r : Rows()) ids.push_back(DataBrowserItemID(&r));
    AddDataBrowserItems(control, kDataBrowserNoItem, UInt32(ids.size()), ids.data(), 0);
  }
  ~Browser() { toolbox::windows::ResetWindowManager(); }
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
