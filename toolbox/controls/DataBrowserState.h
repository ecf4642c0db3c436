// The state a Data Browser control keeps beside its control record: items per container,
// selection, columns, sort, target and scrolling, and the layout its drawing and hit testing
// share.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "toolbox/controls/DataBrowser.h"
#include "toolbox/quickdraw/QDText.h"

struct OpaqueDataBrowserItemDataRef {
  DataBrowserPropertyID property = 0;
  std::string text;
  bool hasText = false;
  IconRef icon = nullptr;
  bool hasIcon = false;
  UInt32 dateTime = 0;
  bool hasDate = false;
  ThemeButtonValue button = kThemeButtonOff;
  SInt32 value = 0;
  Boolean boolean = false;
  bool hasBoolean = false;
  DataBrowserItemID itemID = kDataBrowserNoItem;
  ThemeDrawState drawState = kThemeStateActive;
};

namespace toolbox::controls::db {

struct Node {
  DataBrowserItemID parent = kDataBrowserNoItem;
  std::vector<DataBrowserItemID> children;  // in display order
  bool open = false;
  bool selected = false;
};

struct Column {
  DataBrowserListViewColumnDesc desc;
  UInt16 width = 100;
};

// A row of the list view: an item and its depth below the root.
struct Row {
  DataBrowserItemID item = kDataBrowserNoItem;
  int depth = 0;
};

struct Browser {
  ControlRef control = nullptr;
  DataBrowserViewStyle style = kDataBrowserListView;
  DataBrowserCallbacks callbacks;
  DataBrowserCustomCallbacks custom;
  DataBrowserSelectionFlags selectionFlags = 0;
  std::unordered_map<DataBrowserItemID, Node> nodes;  // the root container is item 0
  // How many nodes are selected: with none, a drawing looks no row's node up to know.
  std::size_t selectedCount = 0;
  std::vector<Column> columns;
  DataBrowserPropertyID sortProperty = 0;
  DataBrowserSortOrder sortOrder = kDataBrowserOrderIncreasing;
  DataBrowserPropertyID disclosureColumn = 0;
  bool expandableRows = true;
  DataBrowserItemID target = kDataBrowserNoItem;
  DataBrowserItemID anchor = kDataBrowserNoItem;  // the last item clicked or moved to
  UInt16 rowHeight = 18;
  UInt16 headerHeight = 17;
  UInt16 columnWidth = 170;  // column view
  bool hasHScroll = true;
  bool hasVScroll = true;
  Rect scrollInset{0, 0, 0, 0};
  SInt32 scrollTop = 0;
  SInt32 scrollLeft = 0;
  std::unordered_map<DataBrowserItemID, SInt32> columnScroll;  // column view, per container
  DataBrowserTableViewHiliteStyle hiliteStyle = kDataBrowserTableViewMinimalHilite;
  bool focused = false;
  // The item a drag over the browser would drop on (drawn highlighted), or none.
  DataBrowserItemID dropItem = kDataBrowserNoItem;
  // List view rows, rebuilt when containers change.
  std::vector<Row> rows;
  bool rowsDirty = true;
  // How many containers other than the root are open: none, and the rows are the root's
  // children as they stand.
  std::size_t openContainers = 0;
  // The views font the cells' texts are drawn in, as UseThemeFont sets it, with its metrics:
  // looked up at the first text of a drawing, not again for every cell.
  struct CellFont {
    bool known = false;  // looked up in this drawing
    bool ok = false;     // the theme has the font
    SInt16 number = 0, size = 0;
    Style face = normal;
    FontInfo info{};
  } cellFont;
  // Double clicks and type-select.
  UInt32 lastClickTicks = 0;
  DataBrowserItemID lastClickItem = kDataBrowserNoItem;
  std::string typed;
  UInt32 lastKeyTicks = 0;
};

// The browser of a control, or null when the control is not a live data browser.
Browser* BrowserOf(ControlRef control);
// An item's state bits as GetDataBrowserItemState gives them.
DataBrowserItemState StateBits(const Browser& b, DataBrowserItemID item);

// Model operations the view uses (DataBrowserModel.cpp).
void Notify(Browser& b, DataBrowserItemID item, DataBrowserItemNotification message);
bool AskBool(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property, bool fallback);
OSStatus AskData(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property,
                 OpaqueDataBrowserItemDataRef* data);
bool IsContainer(Browser& b, DataBrowserItemID item);
OSStatus OpenContainer(Browser& b, DataBrowserItemID item);
OSStatus CloseContainer(Browser& b, DataBrowserItemID item);
void SortChildren(Browser& b, DataBrowserItemID container, bool recurse);
void SortAll(Browser& b, bool notify);
void Select(Browser& b, const std::vector<DataBrowserItemID>& items, DataBrowserSetOption op);
std::vector<DataBrowserItemID> Selected(const Browser& b);
const std::vector<Row>& Rows(Browser& b);
// Column view: the containers whose contents the columns show, from the root to the target.
std::vector<DataBrowserItemID> TargetPath(Browser& b);
// Moves the column view's target; notifies when the user did it.
void MoveTarget(Browser& b, DataBrowserItemID target, bool notify);
// The text an item shows for type-select and in the column view.
std::string ItemText(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property);
DataBrowserPropertyID NameProperty(const Browser& b);

// View (DataBrowserView.cpp).
void DrawBrowser(Browser& b);
ControlPartCode TrackBrowser(Browser& b, Point start, EventModifiers modifiers);
ControlPartCode KeyBrowser(Browser& b, SInt16 keyCode, SInt16 charCode, EventModifiers mods);
Rect ContentRect(Browser& b);   // rows area (list: below the header), without scroll bars
SInt32 ContentHeight(Browser& b);
void RevealRow(Browser& b, DataBrowserItemID item);
void Redraw(Browser& b);
// The item shown at a point of the content (window coordinates), with the property of the
// cell there and the cell's rectangle; kDataBrowserNoItem when the point shows none.
DataBrowserItemID ItemAtPoint(Browser& b, Point where, DataBrowserPropertyID* property,
                              DataBrowserPropertyType* type, Rect* cell);
// Scrolls the list (or, in column view, the column under the point) by `rows` rows, within
// its range; answers whether it moved.
bool ScrollRowsAt(Browser& b, Point where, SInt32 rows);

// Drops (DataBrowserDrops.cpp): the window's tracking and receive handlers, installed while
// the window holds a browser.
void AttachDropHandlers(WindowRef window);
void DetachDropHandlers(WindowRef window);
// The browser is going: nothing of a drag may point at it any more.
void ForgetDropBrowser(ControlRef control);

// Contextual menus (DataBrowserContextual.cpp): the control's contextual-menu click.
OSStatus ContextualMenuClick(ControlRef control, Point where, Boolean* menuDisplayed);

}  // namespace toolbox::controls::db
