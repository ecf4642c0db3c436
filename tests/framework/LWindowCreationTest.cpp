// Making windows: the kind a template's definition procedure number chooses, the window
// kind number, the attribute word's defaults, the modal-window rules and the failures of a
// missing template or a layout without a window.
#include <string>
#include <vector>

#include "framework/LStream.h"
#include "framework/UReanimator.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace window_test {
namespace {

// Templates of every kind; each names its procID in its ID's last digits where it can.
const char* kTemplates = R"(
resource 'WIND' 100 { bounds = [100, 100, 300, 400] procID = 0 title = "Standard" position = 0x280A }
resource 'WIND' 101 { bounds = [100, 100, 300, 400] procID = 68 title = "Sheet" position = 0x280A }
resource 'WIND' 102 { bounds = [100, 100, 300, 400] procID = 1106 title = "Drawer" position = 0x280A }
resource 'WIND' 103 { bounds = [100, 100, 300, 400] procID = 1206 title = "Metal" }
resource 'WIND' 104 { bounds = [100, 100, 300, 400] procID = 2 title = "Plain" }
resource 'WIND' 105 { bounds = [100, 100, 300, 400] procID = 1306 title = "Plain floating" }
resource 'WIND' 106 { bounds = [100, 100, 300, 400] procID = 1993 title = "Side" }
resource 'WIND' 107 { bounds = [100, 100, 300, 400] procID = 1985 title = "Float" }
resource 'WIND' 5004 { bounds = [100, 100, 300, 400] procID = 0 title = "Open" }
resource 'WIND' 110 { bounds = [60, 60, 160, 260] title = "Coloured" }
resource 'WIND' 120 { bounds = [100, -20000, 300, 20000] procID = 0 title = "Too wide" }
resource 'WIND' 121 { bounds = [-20000, 100, 20000, 400] procID = 68 title = "Too tall sheet" }
resource 'wctb' 110 { entries = [ { part = 1 color = { red = 0 green = 0 blue = 0 } },
                                  { part = 0 color = { red = 0xFFFF green = 0xCCCC blue = 0 } } ] }
)";

class LWindowCreationTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    Load(kTemplates);
  }
};

// ---- The kind table, as a pure choice --------------------------------------------------------

struct KindCase {
  // attributes and procID are the inputs to the choice; the other fields are the expected window
  // class, Carbon attribute word and metal flag.
  const char* name;
  UInt32 attributes;
  SInt16 procID;
  WindowClass windowClass;
  WindowAttributes carbon;
  bool metal;
};

// The three box bits, used to show which layers keep them.
constexpr UInt32 kBoxes = windAttr_CloseBox | windAttr_Zoomable | windAttr_Resizable;

// The two modal rows show the choice dropping boxes: both get 0x10, with or without the close and
// zoom bits asked for.
const KindCase kKinds[] = {
    {"regular plain", windAttr_Regular, 0, kDocumentWindowClass, 8, false},
    {"regular all boxes", windAttr_Regular | kBoxes, 0, kDocumentWindowClass, 0x1F, false},
    {"floating with close box", windAttr_Floating | windAttr_CloseBox, 0, kFloatingWindowClass, 9, false},
    {"floating side-title procID", windAttr_Floating, 1993, kFloatingWindowClass, 8 | 0x20, false},
    {"floating plain procID", windAttr_Floating, 1985, kFloatingWindowClass, 8, false},
    {"regular with side-title procID", windAttr_Regular, 1993, kDocumentWindowClass, 8, false},
    {"modal resizable", windAttr_Modal | windAttr_Resizable, 0, kMovableModalWindowClass, 0x10, false},
    {"modal loses close and zoom", windAttr_Modal | kBoxes, 0, kMovableModalWindowClass, 0x10, false},
    {"metal procID", windAttr_Regular, 1206, kDocumentWindowClass, 8, true},
    {"metal procID of a modal layer", windAttr_Modal, 1206, kDocumentWindowClass, 0, true},
    {"plain floating procID, regular layer", windAttr_Regular, 1306, kFloatingWindowClass, 8, false},
    {"plain floating procID, floating layer", windAttr_Floating, 1306, kFloatingWindowClass, 8 | 0x20, false},
    {"plain box procID follows the layer", windAttr_Modal, 2, kMovableModalWindowClass, 0, false},
    {"plain box procID, regular", windAttr_Regular | windAttr_CloseBox, 2, kDocumentWindowClass, 9, false},
};

TEST(DeskWindowKindTest, ClassAndCarbonAttributesFollowTheLayerAndProcID) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    // A static call with no window made, so the table checks the choice alone.
    const SDeskWindowKind k = UDesktop::CalcDeskWindowKind(c.attributes, c.procID);
    EXPECT_EQ(k.windowClass, c.windowClass);
    EXPECT_EQ(k.carbonAttributes, c.carbon);
    EXPECT_EQ(bool(k.metal), c.metal);
  }
}

// ---- Made windows ----------------------------------------------------------------------------

struct MadeCase {
  // Like KindCase, but the window is really made, with its layer passed apart from the attributes
  // and the title checked as well.
  const char* name;
  ResIDT WINDid;
  SInt16 layer;
  UInt32 attributes;
  WindowClass windowClass;
  WindowAttributes carbon;
  const char* title;
  bool metal;
};

// Sheets and drawers come out with an empty title and no Carbon attributes, even though kBoxes is
// asked for.
const MadeCase kMade[] = {
    {"standard document", 100, windLayer_Regular, kBoxes, kDocumentWindowClass, 0x1F, "Standard", false},
    {"sheet: no title, no attributes", 101, windLayer_Regular, kBoxes, kSheetWindowClass, 0, "", false},
    {"drawer: no title, no attributes", 102, windLayer_Regular, kBoxes, kDrawerWindowClass, 0, "", false},
    {"metal by procID", 103, windLayer_Regular, windAttr_CloseBox, kDocumentWindowClass, 9, "Metal", true},
    {"plain box", 104, windLayer_Floating, 0, kFloatingWindowClass, 8, "Plain", false},
    {"plain floating", 105, windLayer_Regular, 0, kFloatingWindowClass, 8, "Plain floating", false},
    {"side-title floating", 106, windLayer_Floating, 0, kFloatingWindowClass, 0x28, "Side", false},
    {"movable modal", 100, windLayer_Modal, windAttr_Resizable, kMovableModalWindowClass, 0x10, "Standard", false},
};

TEST_F(LWindowCreationTest, EachProcIDMakesItsKindOfWindow) {
  for (const MadeCase& c : kMade) {
    SCOPED_TRACE(c.name);
    // Each window is deleted at the end of its case, so the cases do not pile up windows.
    LWindow* w = Make(c.WINDid, c.layer, c.attributes);
    WindowClass windowClass = 0;
    WindowAttributes carbon = 0;
    ASSERT_EQ(GetWindowClass(w->GetMacWindow(), &windowClass), noErr);
    ASSERT_EQ(GetWindowAttributes(w->GetMacWindow(), &carbon), noErr);
    EXPECT_EQ(windowClass, c.windowClass);
    EXPECT_EQ(carbon, c.carbon);
    EXPECT_EQ(Title(w->GetMacWindow()), c.title);
    EXPECT_EQ(bool(w->HasAttribute(windAttr_Metal)), c.metal);
    delete w;
  }
}

TEST_F(LWindowCreationTest, MetalComesFromTheProcIDOrTheLayoutOnly) {
  // 103 uses procID 1206 and 100 uses procID 0, so of the two 100 windows only the one given
  // windAttr_Metal is metal.
  LWindow* byProcID = Make(103, windLayer_Regular, 0);
  LWindow* plain = Make(100, windLayer_Regular, 0);
  LWindow* byLayout = Make(100, windLayer_Regular, windAttr_Metal);
  EXPECT_TRUE(byProcID->HasAttribute(windAttr_Metal));
  EXPECT_FALSE(plain->HasAttribute(windAttr_Metal));
  EXPECT_TRUE(byLayout->HasAttribute(windAttr_Metal));
}

TEST_F(LWindowCreationTest, SheetsAndDrawersAreNotRepositioned) {
  // Their templates say "centre on the main screen"; the standard window obeys it.
  LWindow* standard = Make(100, windLayer_Regular, 0);
  LWindow* sheet = Make(101, windLayer_Regular, 0);
  LWindow* drawer = Make(102, windLayer_Regular, 0);
  // The standard window is moved off its template bounds, while the sheet and drawer keep theirs.
  EXPECT_NE(Bounds(standard), R(100, 100, 400, 300));
  EXPECT_EQ(Bounds(sheet), R(100, 100, 400, 300));
  EXPECT_EQ(Bounds(drawer), R(100, 100, 400, 300));
}

TEST_F(LWindowCreationTest, LayerBitJoinsTheAttributeWord) {
  // The layer alone decides the layer bit: 0 gives modal, 1 gives floating, and any other value, 7
  // or -1 here, gives regular.
  const struct {
    SInt16 layer;
    UInt32 bit;
  } cases[] = {{0, windAttr_Modal}, {1, windAttr_Floating}, {2, windAttr_Regular},
               {7, windAttr_Regular}, {-1, windAttr_Regular}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    // A layout that names a different layer bit does not keep it.
    LWindow* w = Make(100, c.layer, windAttr_Floating | windAttr_Enabled);
    // Masked so that only the layer bits are compared.
    EXPECT_EQ(w->GetAttributes() & windAttr_LayerMask, c.bit);
    delete w;
  }
}

TEST_F(LWindowCreationTest, WindowKindIsTheTemplatesLowWordFrom20000Up) {
  // The refCon's low 16 bits are read as a signed kind and raised to 20000 when below it. So
  // 0x00017530 keeps its low word 30000, while 50000 read signed is -15536 and becomes 20000.
  const struct {
    SInt32 refCon;
    SInt16 kind;
  } cases[] = {{19999, 20000},       {0, 20000},          {-1, 20000},
               {-20000, 20000},      {20000, 20000},      {30000, 30000},
               {0x00017530, 30000},  // high word ignored
               {0x0000C350, 20000}}; // low word 50000 reads as a negative number
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refCon);
    Load("resource 'WIND' 200 { bounds = [50, 50, 150, 250] refCon = " + std::to_string(c.refCon) +
         " }");
    LWindow* w = Make(200, windLayer_Regular, 0);
    EXPECT_EQ(GetWindowKind(w->GetMacWindow()), c.kind);
    // Whatever the template's refCon, the Mac window's refCon holds the LWindow pointer.
    EXPECT_EQ(GetWRefCon(w->GetMacWindow()), reinterpret_cast<RefCon>(w));
    delete w;
  }
}

TEST_F(LWindowCreationTest, OpenFileTemplateIsAlwaysResizable) {
  // 5004 gets windAttr_Resizable, windAttr_SizeBox and the Carbon resizable attribute, though the
  // layout asks only for a close box. The same request on 'WIND' 100 stays unresizable.
  LWindow* w = Make(5004, windLayer_Regular, windAttr_CloseBox);
  EXPECT_TRUE(w->HasAttribute(windAttr_Resizable));
  EXPECT_TRUE(w->HasAttribute(windAttr_SizeBox));
  WindowAttributes carbon = 0;
  GetWindowAttributes(w->GetMacWindow(), &carbon);
  EXPECT_TRUE(carbon & kWindowResizableAttribute);
  LWindow* other = Make(100, windLayer_Regular, windAttr_CloseBox);
  EXPECT_FALSE(other->HasAttribute(windAttr_Resizable));
}

TEST_F(LWindowCreationTest, ModalWindowWithCloseAndZoomBoxesGetsTwoAssertionsAndNeither) {
  // The two assertions are recorded in order, close box first. Neither box reaches the Carbon
  // attributes, yet the window is still made.
  LWindow* w = Make(100, windLayer_Modal, windAttr_CloseBox | windAttr_Zoomable);
  const auto& signals = UDebugging::RecordedSignals();
  ASSERT_EQ(signals.size(), 2u);
  EXPECT_EQ(signals[0].text, "Modal window with close box not supported");
  EXPECT_EQ(signals[1].text, "Modal window with zoom box not supported");
  WindowAttributes carbon = 0;
  GetWindowAttributes(w->GetMacWindow(), &carbon);
  EXPECT_EQ(carbon & (kWindowCloseBoxAttribute | kWindowFullZoomAttribute), 0u);
  EXPECT_NE(w->GetMacWindow(), nullptr);  // creation went on
}

TEST_F(LWindowCreationTest, MissingTemplateThrowsResourceNotFound) {
  try {
    // No 'WIND' 999 is loaded, so Make throws resNotFound and the framework's window list stays
    // empty.
    Make(999, windLayer_Regular, 0);
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), resNotFound);
  }
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(LWindowCreationTest, TemplateLargerThanAPortThrowsAndLeavesNoWindow) {
  // Template 120 spans -20000 to 20000 across, and 121 the same down: 40000, more than the SInt16
  // maximum 32767. Each throws paramErr, and neither the framework's list nor the toolbox's
  // GetWindowList keeps a window.
  for (ResIDT id : {ResIDT(120), ResIDT(121)}) {
    SCOPED_TRACE(id);
    try {
      Make(id, windLayer_Regular, 0);
      FAIL() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), paramErr);
    }
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    EXPECT_EQ(GetWindowList(), nullptr);
  }
}

TEST_F(LWindowCreationTest, SizeLimitsTakeTheirDefaultsForNegativeValues) {
  // Negative limits fall back to defaults: a negative maximum width reads back as 16000 and a
  // negative standard width as 32767, while the other given values are kept.
  SWindowInfo info;
  info.WINDid = 100;
  info.minimumWidth = 80;
  info.minimumHeight = 60;
  info.maximumWidth = -1;
  info.maximumHeight = 500;
  info.standardSize = {-7, 300};
  LWindow* w = new LWindow(info, app.get());
  Rect mm;
  w->GetMinMaxSize(mm);
  EXPECT_EQ(mm.left, 80);
  EXPECT_EQ(mm.top, 60);
  EXPECT_EQ(mm.right, 16000);
  EXPECT_EQ(mm.bottom, 500);
  SDimension16 standard;
  w->GetStandardSize(standard);
  EXPECT_EQ(standard.width, 32767);
  EXPECT_EQ(standard.height, 300);
  EXPECT_FALSE(w->GetMoveOnlyZoom());
}

TEST_F(LWindowCreationTest, NewWindowIsHiddenInactiveAndEnabledByItsAttribute) {
  // windAttr_Enabled alone decides IsEnabled. Neither window is visible or active before Show.
  LWindow* enabled = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* disabled = Make(100, windLayer_Regular, 0);
  EXPECT_FALSE(enabled->IsVisible());
  EXPECT_FALSE(enabled->IsActive());
  EXPECT_TRUE(enabled->IsEnabled());
  EXPECT_FALSE(disabled->IsEnabled());
  EXPECT_FALSE(IsWindowVisible(enabled->GetMacWindow()));
  // Frame and image are the port; the user bounds are the window's place.
  SDimension16 frame;
  enabled->GetFrameSize(frame);
  Rect user;
  enabled->GetUserBounds(user);
  // 'WIND' 100's bounds [100, 100, 300, 400] make a frame 300 wide and 200 high.
  EXPECT_EQ(frame.width, 300);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(user, Bounds(enabled));
}

TEST_F(LWindowCreationTest, ColourTableGivesThePortsBackgroundColour) {
  // The 'wctb' shares ID 110 with the template, and its part 0 colour becomes the port's
  // background.
  LWindow* w = Make(110, windLayer_Regular, windAttr_EraseOnUpdate);
  SetPortWindowPort(w->GetMacWindow());
  RGBColor back;
  GetBackColor(&back);
  EXPECT_EQ(back.red, 0xFFFF);
  EXPECT_EQ(back.green, 0xCCCC);
  EXPECT_EQ(back.blue, 0);
  // An update with erasing paints the content in that colour.
  w->Show();
  w->UpdatePort();
  toolbox::windows::CompositeScreen();
  // (100, 80) lies within the window's bounds of 60 to 260 across and 60 to 160 down. 0xFFCC00 is
  // the high byte of each component of (0xFFFF, 0xCCCC, 0).
  EXPECT_EQ(toolbox::windows::ScreenPixel(100, 80) & 0xFFFFFF, 0xFFCC00u);
  LWindow* plain = Make(100, windLayer_Regular, 0);
  SetPortWindowPort(plain->GetMacWindow());
  GetBackColor(&back);
  // Without a 'wctb', the background's green is 0xFFFF.
  EXPECT_EQ(back.green, 0xFFFF);
}

// ---- Layouts ---------------------------------------------------------------------------------

int gCountedPanes = 0;
// gCountedPanes rises in each ProbePane's constructor and falls in its destructor, so zero after a
// test means every built pane was deleted.
bool gSawWindowAtConstruction = false;

// A pane that looks for its window while it is being built.
class ProbePane : public LPane {
 public:
  // After reading its stream, the pane checks that its super view is already an LWindow with a Mac
  // window, a port and windAttr_Enabled. Each probe overwrites the flag, so it reflects the last
  // pane built.
  explicit ProbePane(LStream* s) : LPane(s) {
    ++gCountedPanes;
    UInt16 r, g, b;
    *s >> r >> g >> b;
    auto* window = dynamic_cast<LWindow*>(GetSuperView());
    gSawWindowAtConstruction = window && window->GetMacWindow() && GetMacPort() &&
                               window->HasAttribute(windAttr_Enabled);
  }
  ~ProbePane() override { --gCountedPanes; }
};

// A window subclass standing for the open-file window.
class ChooseWindow : public LWindow {
 public:
  // Reports true so that layout 5004 can stand for the open-file window.
  explicit ChooseWindow(LStream* s) : LWindow(s) {}
  Boolean IsNavChooseWindow() const override { return true; }
};

const char* kLayouts = R"(
resource 'PPob' 300 { 'wind' { templateID = 100 attributes = windAttr_Enabled | windAttr_ShowNew | windAttr_Resizable
                                 'cpan' { paneID = 1 width = 20 height = 20 } } }
resource 'PPob' 301 { 'wind' { templateID = 100 attributes = windAttr_Enabled } }
resource 'PPob' 302 { 'view' { width = 100 height = 100 'cpan' { width = 10 height = 10 } } }
resource 'PPob' 5004 { 'Chos' { templateID = 5004 } }
resource 'PPob' 303 { 'wind' { templateID = 999 'cpan' { width = 10 height = 10 } } }
)";

class LWindowLayoutTest : public LWindowCreationTest {
 protected:
  // The classes are registered under 'cpan' and 'Chos', and the class line declares 'Chos' before
  // kLayouts uses it. The globals are reset last, so each test counts from zero.
  void SetUp() override {
    LWindowCreationTest::SetUp();
    URegistrar::RegisterClass<ProbePane>(FourCC("cpan"));
    URegistrar::RegisterClass<ChooseWindow>(FourCC("Chos"));
    Load(std::string("class 'Chos' Window\n") + kLayouts);
    gCountedPanes = 0;
    gSawWindowAtConstruction = false;
  }
};

TEST_F(LWindowLayoutTest, PanesFindTheirWindowWhileTheyAreBuilt) {
  // 'PPob' 300 builds a window holding one 'cpan'.
  LWindow* w = LWindow::CreateWindow(300, app.get());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(gSawWindowAtConstruction);
  EXPECT_EQ(w->GetSuperCommander(), app.get());
  EXPECT_TRUE(w->IsVisible());  // windAttr_ShowNew
  EXPECT_TRUE(IsWindowVisible(w->GetMacWindow()));
  // FinishCreate installed live resize on the resizable window.
  WindowAttributes carbon = 0;
  GetWindowAttributes(w->GetMacWindow(), &carbon);
  EXPECT_TRUE(carbon & kWindowLiveResizeAttribute);
  // The build's defaults are back for the next layout.
  EXPECT_EQ(LCommander::GetDefaultCommander(), app.get());
  EXPECT_NE(LPane::GetDefaultView(), w);
  // 'PPob' 301 lacks windAttr_ShowNew, so its window stays hidden.
  LWindow* hidden = LWindow::CreateWindow(301, app.get());
  EXPECT_FALSE(hidden->IsVisible());
  delete w;
  EXPECT_EQ(gCountedPanes, 0);  // the window deleted its pane
}

TEST_F(LWindowLayoutTest, LayoutWithoutAWindowThrowsNilPAndDeletesWhatWasBuilt) {
  try {
    // 302's root is a view, not a window. The build throws err_NilPointer and deletes the view and
    // its pane.
    LWindow::CreateWindow(302, app.get());
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
  }
  EXPECT_EQ(gCountedPanes, 0);
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(LWindowLayoutTest, WindowWithAMissingTemplateFailsBeforeItsPanes) {
  // 303 names the absent 'WIND' 999; the throw comes before its 'cpan' is built.
  EXPECT_THROW(LWindow::CreateWindow(303, app.get()), LException);
  EXPECT_EQ(gCountedPanes, 0);
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(LWindowLayoutTest, Layout5004IsRememberedAsTheChooseWindow) {
  // theChooseWindow starts null and is set to the window that layout 5004 makes. Its resizable
  // attribute comes from the same 5004 rule the template test shows.
  EXPECT_EQ(LWindow::theChooseWindow, nullptr);
  LWindow* w = LWindow::CreateWindow(PPob_NavChooseWindow, app.get());
  EXPECT_EQ(LWindow::theChooseWindow, w);
  EXPECT_TRUE(w->HasAttribute(windAttr_Resizable));
  delete w;
  // A deleted window is not remembered.
  EXPECT_EQ(LWindow::theChooseWindow, nullptr);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// Templates and colour tables cut short, as a damaged resource file may hold them.
class ShortResourceTest : public WindowFrameworkTest {
 protected:
  // Builds a resource file from the entries into mBytes and opens it from memory. mBytes is a
  // member, so the bytes live as long as the fixture.
  void Open(std::vector<toolbox::resources::ResourceEntry> entries) {
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(std::move(entries), mBytes, message));
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "short"), 0);
  }
  static toolbox::resources::ResourceEntry Entry(ResType type, SInt16 id,
                                                 std::vector<unsigned char> data) {
    toolbox::resources::ResourceEntry e;
    e.type = type;
    e.id = id;
    e.data = std::move(data);
    return e;
  }
  std::vector<unsigned char> mBytes;
};

// bounds (50, 50, 150, 250), procID 0, visible, goAway, refCon 0: the fixed part.
std::vector<unsigned char> FixedPart() {
  // 18 bytes, each 16-bit value big-endian, with the four bounds values first: top 50, left 50,
  // bottom 150, right 250. No title follows.
  return {0, 50, 0, 50, 0, 150, 0, 250, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
}

TEST_F(ShortResourceTest, TemplateCutShortIsRefused) {
  std::vector<unsigned char> noTitle = FixedPart();
  // Cut to 10 bytes, the template ends inside its fixed part.
  noTitle.resize(10);
  std::vector<unsigned char> titleCut = FixedPart();
  titleCut.insert(titleCut.end(), {20, 'A', 'B'});  // says 20 bytes, holds 2
  std::vector<unsigned char> noPosition = FixedPart();
  noPosition.insert(noPosition.end(), {1, 'A'});  // a title and no positioning word: fine
  Open({Entry(FourCC("WIND"), 1, noTitle), Entry(FourCC("WIND"), 2, titleCut), Entry(FourCC("WIND"), 3, noPosition)});
  // Both cut templates throw mapReadErr. Template 3, with a one-byte title and nothing after it,
  // is accepted.
  for (ResIDT id : {ResIDT(1), ResIDT(2)}) {
    SCOPED_TRACE(id);
    try {
      Make(id, windLayer_Regular, 0);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), mapReadErr);
    }
  }
  LWindow* w = Make(3, windLayer_Regular, 0);
  EXPECT_EQ(Title(w->GetMacWindow()), "A");
  // top 50, left 50, bottom 150 and right 250 give R(50, 50, 250, 150).
  EXPECT_EQ(Bounds(w), R(50, 50, 250, 150));
}

TEST_F(ShortResourceTest, ColourTableCountBeyondItsEntriesIsReadAsFarAsItGoes) {
  std::vector<unsigned char> t = FixedPart();
  // Four more zero bytes follow the fixed part of template 4.
  t.insert(t.end(), {0, 0, 0, 0});
  // seed, flags, count 50, one entry for the content: part 0, colour (0x1111, 0x2222, 0x3333)
  std::vector<unsigned char> wctb{0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33};
  // The 'wctb' shares ID 4 with the template.
  Open({Entry(FourCC("WIND"), 4, t), Entry(FourCC("wctb"), 4, wctb)});
  LWindow* w = Make(4, windLayer_Regular, 0);
  SetPortWindowPort(w->GetMacWindow());
  RGBColor back;
  GetBackColor(&back);
  // The count says 50 but only one entry is present. Reading stops at the data's end, and the
  // content colour still reaches the port's background.
  EXPECT_EQ(back.red, 0x1111);
  EXPECT_EQ(back.blue, 0x3333);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// A pane that notes whether it was active each time it drew.
class ActivityPane : public LPane {
 public:
  using LPane::LPane;
  // One entry per DrawSelf, holding the pane's IsActive at that time.
  std::vector<bool> drawnActive;

 protected:
  void DrawSelf() override { drawnActive.push_back(IsActive()); }
};

// The Window Manager posts a shown window's update before its activation; the window is
// activated first all the same, so that its first draw has its panes active.
TEST_F(LWindowCreationTest, ANewWindowIsActiveAtItsFirstDraw) {
  LWindow* w = Make(100, windLayer_Regular, kDocumentAttrs);
  SPaneInfo info;
  info.width = 50;
  info.height = 20;
  info.superView = w;
  auto* pane = new ActivityPane(info);
  w->Show();
  w->Select();
  DrainEvents();
  // The front entry is the first draw, and it must have seen the pane active.
  ASSERT_FALSE(pane->drawnActive.empty());
  EXPECT_TRUE(pane->drawnActive.front());
  EXPECT_TRUE(w->IsActive());
}

}  // namespace
}  // namespace window_test
