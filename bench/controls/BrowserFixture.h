// What the Data Browser benchmarks share: rows of a name and a size served through the item
// data callback, the compare callback, and a list-view browser in a window holding them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolbox/controls/DataBrowser.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace browser_bench {

inline constexpr DataBrowserPropertyID kName = FourCC("name");
inline constexpr DataBrowserPropertyID kSize = FourCC("size");

struct Row {
  std::string name;
  int size;
};

inline std::vector<Row> MakeRows(int count) {
  std::vector<Row> v;
  for (int i = 0; i < count; ++i)
    v.push_back({"fichier " + std::to_string((i * 7919) % count), (i * 104729) % 9973});
  return v;
}

// The text a cell shows, as the item-data callback gives it.
inline std::string CellText(const Row* r, DataBrowserPropertyID property) {
  return property == kName ? r->name : std::to_string(r->size);
}

inline OSStatus ItemData(ControlRef, DataBrowserItemID item, DataBrowserPropertyID property,
                         DataBrowserItemDataRef data, Boolean) {
  const Row* r = reinterpret_cast<const Row*>(item);
  if (property == kName || property == kSize)
    return SetDataBrowserItemDataText(data, CellText(r, property).c_str());
  return errDataBrowserPropertyNotSupported;
}

inline Boolean Compare(ControlRef, DataBrowserItemID a, DataBrowserItemID b,
                       DataBrowserPropertyID property) {
  const Row* x = reinterpret_cast<const Row*>(a);
  const Row* y = reinterpret_cast<const Row*>(b);
  return property == kSize ? x->size < y->size : x->name < y->name;
}

// A visible window with a list view of two sortable 300-pixel columns, sorted by name,
// holding the rows (which must outlive it).
struct Browser {
  WindowRef window = nullptr;
  ControlRef control = nullptr;
  explicit Browser(const std::vector<Row>& rows, SInt16 width = 580, SInt16 height = 680) {
    toolbox::windows::ResetWindowManager();
    toolbox::events::UseVirtualClock(true);
    Rect w{100, 100, 700, 800};
    CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &w, &window);
    ShowWindow(window);
    SetPortWindowPort(window);
    Rect r{10, 10, SInt16(10 + height), SInt16(10 + width)};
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
    for (const Row& row : rows) ids.push_back(DataBrowserItemID(&row));
    AddDataBrowserItems(control, kDataBrowserNoItem, UInt32(ids.size()), ids.data(), 0);
  }
  ~Browser() { toolbox::windows::ResetWindowManager(); }
};

}  // namespace browser_bench
