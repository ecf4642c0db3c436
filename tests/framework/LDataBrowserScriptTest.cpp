// Two framework data browsers driven by a headless script: an item of the left browser is
// dragged onto a folder of the right one, then a Control-click on the right browser opens
// its contextual menu and a second click chooses a command. The screenshots show the drop
// target highlighted during the drag, plain after it, the menu open and gone again; the
// panes' hooks log what they were told.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LDataBrowser.h"
#include "framework/LDataBrowserImp.h"
#include "framework/UControlRegistry.h"
#include "framework/UProgramHost.h"
#include "tests/framework/AMControlFixture.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDPng.h"

namespace window_test {
namespace {

// Declares the data browser's resource fields and places two 300 by 300 browsers side by side, at
// left 10 and left 330. Each has a single 200-wide 'name' text column and selectionFlags 1.
const char* kSource = R"(
record DataBrowserColumn { property: OSType type: OSType = 'text' flags: UInt32 = 0
  minimumWidth: UInt16 = 0 maximumWidth: UInt16 = 0 title: PString = "" }
record DataBrowserData : ControlImp { viewStyle: OSType = 'lstv' selectionFlags: UInt32 = 0
  rowHeight: UInt16 = 0 disclosureColumn: OSType = 0 columns: list(SInt16) DataBrowserColumn }
class 'dbrw' DataBrowserData
resource 'WIND' 100 { bounds = [60, 40, 460, 700] title = "Paniers" }
resource 'PPob' 100 {
  'wind' {
    templateID = 100
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
    'view' {
      paneID = 1 width = 660 height = 400
      'dbrw' { paneID = 20 width = 300 height = 300 left = 10 top = 10 selectionFlags = 1
        columns = [ { property = 'name' type = 'text' minimumWidth = 200 maximumWidth = 200
                      title = "Fruits" } ] }
      'dbrw' { paneID = 21 width = 300 height = 300 left = 330 top = 10 selectionFlags = 1
        columns = [ { property = 'name' type = 'text' minimumWidth = 200 maximumWidth = 200
                      title = "Paniers" } ] }
    }
  }
}
)";

// A function-local static, so the ScriptBrowser hooks, which have no way to reach the fixture, and
// the test read the same log. It outlives each test, so SetUp clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct Entry {
  std::string name;
  bool container = false;
};

// A flat list of named items; items of the left browser are dragged as their names ('TEXT').
class ScriptBrowser : public LDataBrowser {
 public:
  using LDataBrowser::LDataBrowser;
  // Item IDs are the addresses of these elements. The vector must therefore not grow or be
  // replaced once Fill has added the items.
  std::vector<Entry> entries;
  // This field also decides whether drops are taken: ItemIsAcceptable answers true only when a
  // menu is set.
  MenuRef menu = nullptr;

  // Turns an ID back into the pointer that Fill made it from. It is valid only for those IDs;
  // callers screen out the zero ID that means no item.
  static const Entry* EntryOf(DataBrowserItemID id) { return reinterpret_cast<Entry*>(id); }
  // Moves the list in before taking the addresses, so the IDs point into entries and not into the
  // argument. The items are added at the top level.
  void Fill(std::vector<Entry> list) {
    entries = std::move(list);
    std::vector<DataBrowserItemID> ids;
    for (Entry& e : entries) ids.push_back(DataBrowserItemID(&e));
    AddItems(kDataBrowserNoItem, UInt32(ids.size()), ids.data());
  }
  // Read-only answers: requests to set a value, and the zero ID, get
  // errDataBrowserPropertyNotSupported. Only the container flag and the 'name' text are supplied.
  OSStatus ItemData(DataBrowserItemID id, DataBrowserPropertyID property,
                    DataBrowserItemDataRef data, Boolean setValue) override {
    if (setValue || !id) return errDataBrowserPropertyNotSupported;
    if (property == kDataBrowserItemIsContainerProperty)
      return SetDataBrowserItemDataBooleanValue(data, EntryOf(id)->container);
    if (property == FourCC("name")) return SetDataBrowserItemDataText(data, EntryOf(id)->name.c_str());
    return errDataBrowserPropertyNotSupported;
  }
  // The drag item reference is the item ID itself. The 'TEXT' flavor carries the name's bytes with
  // no terminator, and the result is true only when adding it returned noErr.
  Boolean AddDragItem(DragRef drag, DataBrowserItemID item, DragItemRef* itemRef) override {
    const std::string& name = EntryOf(item)->name;
    *itemRef = DragItemRef(item);
    return AddDragItemFlavor(drag, *itemRef, FourCC("TEXT"), name.data(), Size(name.size()), 0) ==
           noErr;
  }
  // A zero item means the drop landed on the list rather than on a row. The expected log in the
  // test shows that each "drop on" line is followed by the "received" line that the base call
  // leads to.
  Boolean ReceiveDrag(DragRef drag, DataBrowserItemID item) override {
    Log().push_back("drop on " + (item ? EntryOf(item)->name : std::string("the list")));
    return LDataBrowser::ReceiveDrag(drag, item);
  }
  Boolean ItemIsAcceptable(DragRef, DragItemRef) override { return menu != nullptr; }
  // The buffer starts zeroed and the size is capped at 63, so the text always keeps a terminator.
  // GetFlavorData sets size to the bytes it copied, and only those bytes go into the log.
  Boolean ReceiveDragItem(DragRef drag, DragItemRef item) override {
    char text[64] = {0};
    Size size = sizeof text - 1;
    if (GetFlavorData(drag, item, FourCC("TEXT"), text, &size, 0) != noErr) return false;
    Log().push_back("received " + std::string(text, std::size_t(size)));
    return true;
  }
  // Joins the names of the selected entries with no separator; with the single selection used
  // here, this is one name. A browser with no menu hands back null.
  void GetContextualMenu(MenuRef* outMenu, UInt32*) override {
    std::string selected;
    for (const Entry& e : entries)
      if (IsItemSelected(DataBrowserItemID(&e))) selected += e.name;
    Log().push_back("menu for " + selected);
    *outMenu = menu;
  }
  // Logs the type, menu ID and item number; the test expects menu 700, item 2.
  void SelectContextualMenu(MenuRef, UInt32 type, SInt16 menuID, UInt16 item) override {
    Log().push_back("chosen " + std::to_string(type) + " " + std::to_string(menuID) + " " +
                    std::to_string(item));
  }
};

class BrowserApp : public TestApp {
 public:
  LWindow* window = nullptr;
  ScriptBrowser* fruits = nullptr;
  ScriptBrowser* baskets = nullptr;
  MenuRef menu = nullptr;
  // Classes are registered before CreateWindow so that the 'dbrw' panes are built as ScriptBrowser
  // with an LDataBrowserImp. An early return leaves the pointers null, which the test checks for.
  void StartUp() override {
    UControlRegistry::RegisterClasses();
    URegistrar::RegisterClassWithImp<ScriptBrowser>(LDataBrowser::class_ID,
                                                     LDataBrowser::imp_class_ID);
    URegistrar::RegisterClass<LDataBrowserImp>(LDataBrowserImp::class_ID);
    window = LWindow::CreateWindow(100, this);
    if (!window) return;
    fruits = dynamic_cast<ScriptBrowser*>(window->FindPaneByID(20));
    baskets = dynamic_cast<ScriptBrowser*>(window->FindPaneByID(21));
    if (!fruits || !baskets) return;
    fruits->Fill({{"Pomme", false}, {"Poire", false}, {"Prune", false}});
    // The baskets are containers, so they act as folders that a drop can target.
    baskets->Fill({{"Panier A", true}, {"Panier B", true}});
    // Each toolbox string here starts with a byte giving the length of the text after it. The
    // items string holds two items separated by ';', so item 2 is the second name.
    menu = NewMenu(700, reinterpret_cast<ConstStr255Param>("\x07" "Paniers"));
    AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\x0E" "Vider;Renommer"));
    // Only the baskets get a menu, so only they accept drops and show a contextual menu; the
    // fruits refuse both.
    baskets->menu = menu;
    window->Show();
    window->Select();
  }
};

class LDataBrowserScriptTest : public WindowFrameworkTest {
 protected:
  std::unique_ptr<TestApp> MakeApp() override { return std::make_unique<BrowserApp>(); }
  // The static_cast relies on MakeApp always making a BrowserApp.
  BrowserApp& App() { return static_cast<BrowserApp&>(*app); }

  void SetUp() override {
    WindowFrameworkTest::SetUp();
    // The control manager is reset here and again in TearDown, so control state from one test
    // cannot carry into another.
    toolbox::controls::ResetControlManager();
    Log().clear();
    // A directory per test, named after the test, keeps the screenshots and resource files of
    // different tests apart.
    mDir = std::filesystem::path(::testing::TempDir()) / "databrowser-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    // The headless program loads its resources from a file given by --resources. So the records
    // and layout are compiled and written to disk before the test runs.
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("browsers.zr", std::string(kControlRecords) + kSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    mResources = (mDir / "browsers.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void TearDown() override {
    // The menu is set only if StartUp got past finding both browsers. It is disposed of before the
    // base TearDown.
    if (App().menu) DisposeMenu(App().menu);
    WindowFrameworkTest::TearDown();
    toolbox::controls::ResetControlManager();
  }

  // Holds decoded PNG pixels row by row. For example, with width 660 the pixel at (5, 2) is index
  // 2 * 660 + 5 = 1325.
  struct Shot {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    std::uint32_t At(int h, int v) const {
      // Points outside the image read as 0. Masking drops the top byte so the result compares as
      // 0xRRGGBB.
      if (h < 0 || v < 0 || h >= width || v >= height) return 0;
      return pixels[std::size_t(v) * std::size_t(width) + std::size_t(h)] & 0xFFFFFF;
    }
  };
  Shot Load(const std::string& name) {
    std::ifstream in(mDir / name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Shot s;
    // A decode failure is a non-fatal failure that names the file. The Shot then stays empty, so
    // every At on it reads 0.
    EXPECT_TRUE(toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), s.pixels, s.width,
                                              s.height))
        << name;
    return s;
  }

  std::filesystem::path mDir;
  std::string mResources;
};

std::uint32_t BrushColor(ThemeBrush brush) {
  RGBColor c{};
  GetThemeBrushAsColor(brush, 32, true, &c);
  // Keeps the top 8 bits of each 16-bit channel and packs them as 0xRRGGBB. For example, red
  // 0xFFFF, green 0x8000 and blue 0 give 0xFF8000, the same form Shot::At returns.
  return ((UInt32(c.red) >> 8) << 16) | ((UInt32(c.green) >> 8) << 8) | (UInt32(c.blue) >> 8);
}

TEST_F(LDataBrowserScriptTest, DragOntoAFolderThenChooseFromTheContextualMenu) {
  // The window's content is at (40, 60); the left browser at (50..350, 70..370), the right
  // one at (370..670, 70..370). Row r of a browser has its middle 98 + 18 r pixels down.
  const int fruitH = 110, basketH = 430, row0 = 98, row1 = 116;
  // The menu opens just below and right of the Control-click; its second item.
  MenuRef probe = NewMenu(1, reinterpret_cast<ConstStr255Param>("\x01" "x"));
  // The probe has the same items as the baskets' menu. Its panel is laid out one pixel below and
  // right of the Control-click, giving the item rectangles the script must hit.
  AppendMenu(probe, reinterpret_cast<ConstStr255Param>("\x0E" "Vider;Renommer"));
  const toolbox::menus::PanelLayout l =
      toolbox::menus::LayoutPanel(probe, Point{SInt16(row1 + 1), SInt16(basketH + 1)});
  const Rect second = l.ItemRect(2);
  const Rect first = l.ItemRect(1);
  // Only the geometry is kept; the probe menu itself is not needed again.
  DisposeMenu(probe);
  // The middle of item 2, which the script clicks to choose it.
  const int menuH = (second.left + second.right) / 2, menuV = (second.top + second.bottom) / 2;

  std::ostringstream script;
  // The first drag starts on row 0 of the fruits, Pomme.
  script << "move " << fruitH << " " << row0 << "\ndown\n";
  // It crosses to basketH on row 0, Panier A. The final point is repeated four times, keeping the
  // pointer on the folder for several steps before the screenshot.
  for (int h : {fruitH + 6, 200, 300, basketH - 10, basketH, basketH, basketH, basketH})
    script << "move " << h << " " << row0 << "\n";
  script << "screenshot " << (mDir / "01-over-the-folder.png").string() << "\n";
  // After the release, the wait lets the drop finish before the second screenshot.
  script << "up\nwait 2\n";
  script << "screenshot " << (mDir / "02-dropped.png").string() << "\n";
  // The second fruit onto the empty part of the baskets' list: the whole list is the target.
  script << "move " << fruitH << " " << row1 << "\ndown\n";
  for (int h : {fruitH + 6, 200, 300, basketH - 10, basketH, basketH, basketH, basketH})
    script << "move " << h << " " << 250 << "\n";
  script << "screenshot " << (mDir / "02b-over-the-list.png").string() << "\n";
  script << "up\nwait 2\n";
  // The Control-click lands on row 1 of the baskets, Panier B. The log therefore expects "menu for
  // Panier B".
  script << "click " << basketH << " " << row1 << " control\nwait 3\n";
  script << "screenshot " << (mDir / "03-menu.png").string() << "\n";
  script << "click " << menuH << " " << menuV << "\nwait 2\n";
  script << "screenshot " << (mDir / "04-chosen.png").string() << "\n";
  script << "quit\n";
  const std::string scriptPath = (mDir / "browsers.script").string();
  std::ofstream(scriptPath) << script.str();
  // The eight entries match the argument count of 8 passed to UProgramHost.
  const char* argv[] = {"browsers", "--headless", "--script", scriptPath.c_str(), "--resources",
                        mResources.c_str(), "--screen", "1280x800"};
  std::ostringstream out, err;
  UProgramHost session(8, argv, "", out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  // A successful cast shows that --headless chose the headless host, whose error text is checked
  // after the run.
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);
  // Run plays the whole script against the app and ends at its "quit".
  EXPECT_EQ(session.Run(*app), 0);
  EXPECT_TRUE(host->Error().empty()) << host->Error();
  ASSERT_NE(App().baskets, nullptr);
  Rect frame;
  App().baskets->CalcPortFrameRect(frame);
  // The right browser's port left edge of 330, plus the content offset of 40, gives 370, the
  // global left edge that the script's coordinates assume.
  EXPECT_EQ(frame.left + 40, 370) << "the layout is where the script clicks";

  // The order shows that ReceiveDrag is called before ReceiveDragItem for each drop. Neither drop
  // reached the fruits, which have no menu.
  EXPECT_EQ(Log(), (std::vector<std::string>{"drop on Panier A", "received Pomme",
                                             "drop on the list", "received Poire",
                                             "menu for Panier B", "chosen 1 700 2"}));
  const std::uint32_t hilite = BrushColor(kThemeBrushPrimaryHighlightColor);
  const Shot dropped = Load("02-dropped.png");
  const Shot list = Load("02b-over-the-list.png");
  // At (370, 250), the right browser's left edge below its rows, the hilite color appears only
  // while the drag is over the list.
  EXPECT_EQ(list.At(370, 250), toolbox::drag::kDragHiliteColor & 0xFFFFFF)
      << "the drag hilite frames the list";
  EXPECT_NE(dropped.At(370, 250), toolbox::drag::kDragHiliteColor & 0xFFFFFF);
  const Shot over = Load("01-over-the-folder.png");
  // basketH + 120 = 550 lies inside the 200-wide name column. Panier A's row shows the highlight
  // during the first drag, while Panier B's row does not.
  EXPECT_EQ(over.At(basketH + 120, row0), hilite) << "the folder under the drag is the target";
  EXPECT_NE(over.At(basketH + 120, row1), hilite);
  EXPECT_NE(dropped.At(basketH + 120, row0), hilite) << "drawn plain after the drop";
  const Shot menuShot = Load("03-menu.png");
  // Four pixels in from the first item's right end, at its middle height, the panel shows white.
  EXPECT_EQ(menuShot.At(first.right - 4, (first.top + first.bottom) / 2), 0xFFFFFFu)
      << "the menu's panel";
  // The panel's left border, beside the second item (the cursor is drawn at the click).
  const int borderH = l.frame.left;
  // The same pixel is compared with the dropped shot, taken before the menu opened, so any change
  // can only come from the menu panel.
  EXPECT_NE(menuShot.At(borderH, menuV), dropped.At(borderH, menuV)) << "the menu shows";
  const Shot chosen = Load("04-chosen.png");
  // Matching the dropped shot again shows that choosing an item closed the menu and restored what
  // lay under it.
  EXPECT_EQ(chosen.At(borderH, menuV), dropped.At(borderH, menuV)) << "and is gone again";
}

}  // namespace
}  // namespace window_test
