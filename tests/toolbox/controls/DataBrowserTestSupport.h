// A tree of folders and files served to a Data Browser through its callbacks, with a log of
// every notification and comparison, and clicks and keys played on the browser.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/controls/DataBrowser.h"

namespace databrowser_test {

using controls_test::Pt;
using windows_test::R;

// Property IDs of the four list-view columns. kName is also the sort property MakeBrowser sets,
// and Compare treats every property except kSize, kDate and kCheck as name order.
inline constexpr DataBrowserPropertyID kName = FourCC("name");
inline constexpr DataBrowserPropertyID kSize = FourCC("size");
inline constexpr DataBrowserPropertyID kDate = FourCC("date");
inline constexpr DataBrowserPropertyID kCheck = FourCC("chck");

// One item of the served tree. Its DataBrowserItemID is its own address, so N turns an ID back
// into the node; BrowserTest::storage owns every node for the fixture's life.
struct Node {
  std::string name;
  int size = 0;
  UInt32 date = 0;
  bool checked = false;
  bool container = false;
  bool selectable = true;
  Node* parent = nullptr;
  // Children in creation order: each top folder gets 15 files and then 2 subfolders, each
  // subfolder gets 5 files, and files have none.
  std::vector<Node*> kids;
  DataBrowserItemID id() const { return DataBrowserItemID(this); }
};

// One logged notification; the defaulted == compares item and message, so tests can compare log
// entries with expected events.
struct Event {
  DataBrowserItemID item;
  DataBrowserItemNotification message;
  bool operator==(const Event&) const = default;
};

class BrowserTest : public controls_test::ControlTest {
 protected:
  // Sets current first, because the static callbacks reach the fixture only through it, and then
  // builds the tree.
  void SetUp() override {
    ControlTest::SetUp();
    current = this;
    // 20 folders of 15 files and 2 subfolders of 5 files: 560 items.
    for (int f = 0; f < 20; ++f) {
      // Folders are "Dossier 01" to "Dossier 20"; n = f drives their size, date and check mark
      // through Make.
      Node* folder = Make(nullptr, "Dossier " + Two(f + 1), true, f);
      // Letter spreads the first letters: i = 1 gives 'A' + 7 = 'H' and i = 2 gives 'A' + 14 =
      // 'O'. Since 7 and 15 share no factor, the 15 files get A to O once each, but not in name
      // order, so sorting is visible.
      for (int i = 0; i < 15; ++i) Make(folder, Letter(i) + " fichier " + Two(f), false, i * 7 + f);
      for (int s = 0; s < 2; ++s) {
        // Every folder's subfolders and notes use the same names and the same n, so their size,
        // date and check mark repeat from folder to folder, and Find returns only the first one
        // made.
        Node* sub = Make(folder, "Sous-dossier " + std::to_string(s + 1), true, s);
        for (int i = 0; i < 5; ++i) Make(sub, "note " + Two(i), false, i);
      }
    }
  }
  // Clears current before the base tear-down, so no later callback reaches this fixture.
  void TearDown() override {
    current = nullptr;
    ControlTest::TearDown();
  }

  // Two digits at least. (Built in place: GCC 12 at -O3 takes "0" + string for an
  // overlapping copy and stops a -Werror build.)
  static std::string Two(int n) {
    std::string s = std::to_string(n);
    if (n < 10) s.insert(s.begin(), '0');
    return s;
  }
  static std::string Letter(int i) { return std::string(1, char('A' + (i * 7) % 15)); }

  // Derives the values from n. For example, folder f = 3 ("Dossier 04", 10 characters) gets size
  // 111 % 101 = 10, date 3,900,000,000 + 3 × 86,400 + 10 = 3,900,259,210, and checked because 3 %
  // 3 == 0. The node joins its parent's kids, or top when there is no parent.
  Node* Make(Node* parent, std::string name, bool container, int n) {
    auto node = std::make_unique<Node>();
    node->name = std::move(name);
    node->container = container;
    node->size = (n * 37) % 101;
    node->date = 3'900'000'000u + UInt32(n) * 86400u + UInt32(node->name.size());
    node->checked = n % 3 == 0;
    node->parent = parent;
    Node* raw = node.get();
    (parent ? parent->kids : top).push_back(raw);
    storage.push_back(std::move(node));
    return raw;
  }
  // Inverse of Node::id. It only makes sense for IDs that id() produced.
  static Node* N(DataBrowserItemID id) { return reinterpret_cast<Node*>(id); }
  // Linear search in creation order that returns the first node with the name, or nullptr if none
  // matches.
  Node* Find(const std::string& name) {
    for (auto& n : storage)
      if (n->name == name) return n.get();
    return nullptr;
  }

  // ---- Callbacks ----
  static OSStatus ItemData(ControlRef, DataBrowserItemID item, DataBrowserPropertyID property,
                           DataBrowserItemDataRef data, Boolean setValue) {
    // Counts every call, including set requests and refusals.
    ++current->dataCalls;
    // Items are read-only, so any attempt to set a value is refused.
    if (setValue) return errDataBrowserPropertyNotSupported;
    if (item == kDataBrowserNoItem) return errDataBrowserItemNotFound;
    Node* n = N(item);
    switch (property) {
      case kDataBrowserItemIsContainerProperty:
        return SetDataBrowserItemDataBooleanValue(data, n->container);
      case kDataBrowserItemIsSelectableProperty:
      case kDataBrowserItemIsActiveProperty:
        return SetDataBrowserItemDataBooleanValue(data, n->selectable);
      case kDataBrowserItemParentContainerProperty:
        // Top-level items report kDataBrowserNoItem as their parent, the same container
        // MakeBrowser adds them to.
        return SetDataBrowserItemDataItemID(data, n->parent ? n->parent->id() : kDataBrowserNoItem);
      case kDataBrowserItemSelfIdentityProperty:
      case kName:
        return SetDataBrowserItemDataText(data, n->name.c_str());
      case kSize:
        // Size is served as text: size 10 gives "10 Ko". The temporary string lives until the call
        // returns.
        return SetDataBrowserItemDataText(data, (std::to_string(n->size) + " Ko").c_str());
      case kDate:
        return SetDataBrowserItemDataDateTime(data, n->date);
      case kCheck:
        return SetDataBrowserItemDataButtonValue(data, n->checked ? kThemeButtonOn
                                                                  : kThemeButtonOff);
      default:
        return errDataBrowserPropertyNotSupported;
    }
  }
  // Acts as a less-than test on the given property. For kCheck, true > false puts checked items
  // first. Any other property, kName included, uses plain std::string ordering, so case matters.
  static Boolean Compare(ControlRef, DataBrowserItemID a, DataBrowserItemID b,
                         DataBrowserPropertyID property) {
    // Records the call count and the last property, so tests can tell which column drove a sort.
    ++current->compareCalls;
    current->lastCompareProperty = property;
    Node* x = N(a);
    Node* y = N(b);
    switch (property) {
      case kSize: return x->size < y->size;
      case kDate: return x->date < y->date;
      case kCheck: return x->checked > y->checked;
      default: return x->name < y->name;
    }
  }
  // Logs every notification. When a container opens and fillOnOpen is set, it adds that node's
  // kids under it; with fillOnOpen cleared, opened containers stay empty.
  static void Notification(ControlRef browser, DataBrowserItemID item,
                           DataBrowserItemNotification message) {
    current->log.push_back({item, message});
    if (message == kDataBrowserContainerOpened && current->fillOnOpen) {
      std::vector<DataBrowserItemID> ids;
      for (Node* k : N(item)->kids) ids.push_back(k->id());
      AddDataBrowserItems(browser, item, UInt32(ids.size()), ids.data(), kDataBrowserItemNoProperty);
    }
  }
  // Only records which item and property were asked to draw; it paints nothing.
  static void Preview(ControlRef, DataBrowserItemID item, DataBrowserPropertyID property,
                      DataBrowserItemState, const Rect*, SInt16, Boolean) {
    current->drawn.push_back({item, property});
  }

  // Creates the browser, installs the callbacks, adds columns in list view only, sorts by name,
  // adds the 20 top folders and takes keyboard focus. It clears the log last, so set-up
  // notifications never count.
  ControlRef MakeBrowser(DataBrowserViewStyle style, Rect bounds = R(10, 10, 590, 440)) {
    ControlRef c = nullptr;
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
    // returning void.
    EXPECT_EQ(CreateDataBrowserControl(window, &bounds, style, &c), noErr);
    DataBrowserCallbacks cb;
    InitDataBrowserCallbacks(&cb);
    cb.u.itemDataCallback = &ItemData;
    cb.u.itemCompareCallback = &Compare;
    cb.u.itemNotificationCallback = &Notification;
    EXPECT_EQ(SetDataBrowserCallbacks(c, &cb), noErr);
    DataBrowserCustomCallbacks custom;
    InitDataBrowserCustomCallbacks(&custom);
    custom.u.drawItemCallback = &Preview;
    SetDataBrowserCustomCallbacks(c, &custom);
    // Column widths total 220 + 80 + 140 + 40 = 480; the name column also carries the disclosure
    // triangles.
    if (style == kDataBrowserListView) {
      AddColumn(c, kName, kDataBrowserIconAndTextType, 220, "Nom");
      AddColumn(c, kSize, kDataBrowserTextType, 80, "Taille");
      AddColumn(c, kDate, kDataBrowserDateTimeType, 140, "Date de modification");
      AddColumn(c, kCheck, kDataBrowserCheckboxType, 40, "");
      SetDataBrowserListViewDisclosureColumn(c, kName, true);
    }
    SetDataBrowserSortProperty(c, kName);
    std::vector<DataBrowserItemID> ids;
    for (Node* n : top) ids.push_back(n->id());
    EXPECT_EQ(AddDataBrowserItems(c, kDataBrowserNoItem, UInt32(ids.size()), ids.data(),
                                  kDataBrowserItemNoProperty),
              noErr);
    // Focus goes to the browser part, so keys sent through Key reach it.
    SetKeyboardFocus(window, c, kControlDataBrowserPart);
    log.clear();
    return c;
  }
  static void AddColumn(ControlRef c, DataBrowserPropertyID p, DataBrowserPropertyType t,
                        UInt16 width, const char* title) {
    // Equal minimum and maximum widths fix each column's width, and every column is marked
    // sortable.
    DataBrowserListViewColumnDesc d;
    d.propertyDesc.propertyID = p;
    d.propertyDesc.propertyType = t;
    d.propertyDesc.propertyFlags = kDataBrowserListViewSortableColumn;
    d.headerBtnDesc.minimumWidth = width;
    d.headerBtnDesc.maximumWidth = width;
    d.headerBtnDesc.titleString = title;
    EXPECT_EQ(AddDataBrowserListViewColumn(c, &d, kDataBrowserListViewAppendColumn), noErr);
  }

  // The browser fills a Handle with item IDs; its size divided by sizeof(DataBrowserItemID) gives
  // the count. An empty handle gives an empty vector and skips the memcpy.
  std::vector<DataBrowserItemID> Items(ControlRef c, DataBrowserItemID container,
                                       bool recurse = false,
                                       DataBrowserItemState state = kDataBrowserItemAnyState) {
    Handle h = NewHandle(0);
    EXPECT_EQ(GetDataBrowserItems(c, container, recurse, state, h), noErr);
    const std::size_t n = std::size_t(GetHandleSize(h)) / sizeof(DataBrowserItemID);
    std::vector<DataBrowserItemID> v(n);
    if (n) std::memcpy(v.data(), *h, n * sizeof(DataBrowserItemID));
    DisposeHandle(h);
    return v;
  }
  std::vector<std::string> Names(const std::vector<DataBrowserItemID>& ids) {
    std::vector<std::string> v;
    for (DataBrowserItemID i : ids) v.push_back(N(i)->name);
    return v;
  }
  std::vector<std::string> SelectedNames(ControlRef c) {
    // Every selected item at any depth, in the order the browser returns them.
    return Names(Items(c, kDataBrowserNoItem, true, kDataBrowserItemIsSelected));
  }
  int Count(DataBrowserItemNotification m) const {
    int n = 0;
    for (const Event& e : log) n += e.message == m;
    return n;
  }

  // Modifiers hold only for this one click and are reset afterwards; the clock then moves on 2
  // ticks.
  void ClickWith(ControlRef c, Point at, EventModifiers mods) {
    toolbox::events::HostSetModifiers(mods);
    Click(c, at, {}, at);
    toolbox::events::HostSetModifiers(0);
    toolbox::events::AdvanceClockTicks(2);
  }
  void Key(ControlRef c, char ch, EventModifiers mods = 0) {
    // Goes through unsigned char so bytes above 127 become 128 to 255 instead of negative values.
    HandleControlKey(c, 0, SInt16(static_cast<unsigned char>(ch)), mods);
  }

  // Static, because the plain-function callbacks get no fixture pointer.
  static inline BrowserTest* current = nullptr;
  std::vector<std::unique_ptr<Node>> storage;
  std::vector<Node*> top;
  std::vector<Event> log;
  std::vector<std::pair<DataBrowserItemID, DataBrowserPropertyID>> drawn;
  bool fillOnOpen = true;
  int dataCalls = 0;
  int compareCalls = 0;
  DataBrowserPropertyID lastCompareProperty = 0;
};

// List view geometry of MakeBrowser's browser: rows start below the frame and the header.
inline Point RowPoint(int row, int h = 120) { return Pt(h, 11 + 17 + row * 18 + 9); }
// Column view: the middle of a row of a column (columns are 170 wide from the frame).
inline Point CellPoint(int column, int row) { return Pt(11 + column * 170 + 60, 11 + row * 18 + 9); }

}  // namespace databrowser_test
