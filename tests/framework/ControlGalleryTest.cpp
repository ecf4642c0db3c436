// One of every framework control class in a window, built from a layout with the Appearance
// registration and drawn active and inactive, enabled and disabled. Each state is written as
// a PNG (controls-*.png) for looking at; the checks are that every control paints inside its frame and that
// the states look different.
#include <set>
#include <string>

#include "framework/LPushButton.h"
#include "framework/LView.h"
#include "tests/framework/AMControlFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/windows/MacWindows.h"

namespace window_test {
namespace {

// Window 200, with content view 1 holding one control of each registered class. Each pane ID is
// the control's own class code, so ID() finds it by the same four characters. Setting value,
// minValue and maxValue leaves the toggles, arrows, bars and tabs in a set state rather than at
// zero.
const char* kGallery = R"(
resource 'WIND' 200 { bounds = [40, 40, 440, 660] title = "Every control" }
resource 'PPob' 200 {
  'wind' {
    templateID = 200
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable | windAttr_EraseOnUpdate
    'view' {
      paneID = 1 width = 620 height = 400
      'winh' { paneID = 'winh' width = 620 height = 24 left = 0 top = 0 controlKind = 336 }
      'push' { paneID = 'push' width = 80 height = 20 left = 10 top = 34 controlKind = 368 title = "OK" isDefault = true }
      'bbut' { paneID = 'bbut' width = 80 height = 24 left = 100 top = 32 controlKind = 33 title = "Bevel" }
      'tbut' { paneID = 'tbut' width = 80 height = 24 left = 190 top = 32 value = 1 maxValue = 1 controlKind = 33 title = "Toggle" }
      'cbbt' { paneID = 'cbbt' width = 90 height = 24 left = 280 top = 32 controlKind = 33 title = "Command" command = 16 }
      'chbx' { paneID = 'chbx' width = 110 height = 18 left = 10 top = 66 value = 1 maxValue = 1 controlKind = 369 title = "Check box" }
      'rdbt' { paneID = 'rdbt' width = 110 height = 18 left = 130 top = 66 value = 1 maxValue = 1 controlKind = 370 title = "Radio" }
      'dtri' { paneID = 'dtri' width = 16 height = 16 left = 250 top = 67 value = 1 maxValue = 1 controlKind = 64 }
      'larr' { paneID = 'larr' width = 13 height = 23 left = 280 top = 63 value = 5 maxValue = 10 controlKind = 96 }
      'carr' { paneID = 'carr' width = 16 height = 16 left = 310 top = 67 controlKind = 112 }
      'clck' { paneID = 'clck' width = 90 height = 22 left = 340 top = 64 controlKind = 240 }
      'popb' { paneID = 'popb' width = 160 height = 20 left = 440 top = 34 controlKind = 400 title = "Popup:" }
      'pbar' { paneID = 'pbar' width = 200 height = 14 left = 10 top = 100 value = 40 maxValue = 100 controlKind = 80 }
      'slid' { paneID = 'slid' width = 200 height = 22 left = 220 top = 96 value = 60 maxValue = 100 controlKind = 49 }
      'sbar' { paneID = 'sbar' width = 180 height = 16 left = 430 top = 98 value = 30 maxValue = 100 controlKind = 386 }
      'sepl' { paneID = 'sepl' width = 600 height = 2 left = 10 top = 128 controlKind = 144 }
      'tgbx' { paneID = 'tgbx' width = 190 height = 90 left = 10 top = 140 controlKind = 160 title = "Text group" }
      'cbgb' { paneID = 'cbgb' width = 190 height = 90 left = 210 top = 140 value = 1 maxValue = 1 controlKind = 161 title = "Check group" }
      'pgbx' { paneID = 'pgbx' width = 200 height = 90 left = 410 top = 140 controlKind = 162 title = "Popup group" }
      'tabs' { paneID = 'tabs' width = 300 height = 140 left = 10 top = 245 valueMessage = 7 value = 1 minValue = 1 maxValue = 3 controlKind = 128 tabs = ["One", "Two", "Three"] }
      'plcd' { paneID = 'plcd' width = 120 height = 20 left = 330 top = 250 controlKind = 224 }
      'iwel' { paneID = 'iwel' width = 60 height = 60 left = 330 top = 290 controlKind = 176 }
      'ictl' { paneID = 'ictl' width = 32 height = 32 left = 410 top = 290 controlKind = 320 }
      'picd' { paneID = 'picd' width = 60 height = 60 left = 460 top = 290 controlKind = 304 }
    }
  }
}
)";

// Packs four characters into a PaneIDT with the first character in the high byte, matching how a
// code like 'push' is written in the layout. "push" gives 0x70 0x75 0x73 0x68, which is
// 0x70757368. s must hold at least four characters.
PaneIDT ID(const char* s) {
  return PaneIDT((UInt32(UInt8(s[0])) << 24) | (UInt32(UInt8(s[1])) << 16) |
                 (UInt32(UInt8(s[2])) << 8) | UInt32(UInt8(s[3])));
}

// Controls that show something of their own without content resources.
const char* kDrawn[] = {"winh", "push", "bbut", "tbut", "cbbt", "chbx", "rdbt", "dtri",
                        "larr", "carr", "clck", "popb", "pbar", "slid", "sbar", "sepl",
                        "tgbx", "cbgb", "pgbx", "tabs", "plcd", "iwel"};
// Every class, for the ones that need an icon or a picture to show anything.
const char* kEvery[] = {"winh", "push", "bbut", "tbut", "cbbt", "chbx", "rdbt", "dtri",
                        "larr", "carr", "clck", "popb", "pbar", "slid", "sbar", "sepl",
                        "tgbx", "cbgb", "pgbx", "tabs", "plcd", "iwel", "ictl", "picd"};

// Opens the gallery window once per test. The tests then redraw it, read its port's pixels and
// compare pane frames.
class ControlGalleryTest : public AMControlTest {
 protected:
  // The layout must be loaded before Open, because Open builds window 200 from the compiled
  // resources. The theme animation is frozen before the first draw.
  void SetUp() override {
    AMControlTest::SetUp();
    toolbox::controls::FreezeThemeAnimation(0);
    LoadLayout(kGallery);
    w = Open(200);
    // A fatal failure here skips the test body, so the tests may use w without checking it.
    ASSERT_NE(w, nullptr);
  }
  void Redraw() {
    // Refresh only invalidates the window. Draining the events handles the update, so the pixels
    // are painted before View() reads them.
    w->Refresh();
    DrainEvents();
  }
  // The whole window port, so pixel coordinates are port coordinates, the same as the rectangles
  // Frame returns.
  testsupport::PixelView View() { return testsupport::ViewOf(GetWindowPort(w->GetMacWindow())); }
  // The pane's frame in the port.
  Rect Frame(const char* id) {
    // A pane that is missing keeps the empty rectangle. Colours then returns an empty set, so the
    // two-colour check fails for that ID.
    Rect r{0, 0, 0, 0};
    if (LPane* p = w->FindPaneByID(ID(id))) p->CalcPortFrameRect(r);
    return r;
  }
  // Counts distinct colours, masked to the low 24 bits so that only the RGB part is compared. An
  // empty or inverted rectangle yields an empty set.
  static std::set<std::uint32_t> Colours(const testsupport::PixelView& v, const Rect& r) {
    std::set<std::uint32_t> c;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) c.insert(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return c;
  }
  LWindow* w = nullptr;
};

// Open selected the window, so every control should already be active here.
TEST_F(ControlGalleryTest, EveryClassIsBuiltWithItsAppearanceImplementation) {
  for (const char* id : kEvery) {
    SCOPED_TRACE(id);
    auto* pane = dynamic_cast<LControlPane*>(w->FindPaneByID(ID(id)));
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(pane->GetMacControl(), nullptr);
    EXPECT_TRUE(IsControlActive(pane->GetMacControl()));
  }
}

TEST_F(ControlGalleryTest, EveryControlPaintsInEachState) {
  struct State {
    const char* file;
    bool active;
    bool enabled;
  };
  // Each state pairs window activation with content enabling. The file names label the saved
  // pictures.
  const State kStates[] = {{"controls-active", true, true},
                           {"controls-inactive", false, true},
                           {"controls-disabled", true, false},
                           {"controls-inactive-disabled", false, false}};
  LView* content = dynamic_cast<LView*>(w->FindPaneByID(1));
  ASSERT_NE(content, nullptr);
  std::vector<std::set<std::uint32_t>> pushColours;
  for (const State& s : kStates) {
    SCOPED_TRACE(s.file);
    // Window activation and the content view's enabling are set separately. The checks below show
    // that both reach the push button's toolbox control.
    if (s.active) w->Activate();
    else w->Deactivate();
    if (s.enabled) content->Enable();
    else content->Disable();
    Redraw();
    const testsupport::PixelView v = View();
    testsupport::SaveForLooking(v, s.file);
    // Two or more colours inside a frame means the control drew more than a flat fill.
    for (const char* id : kDrawn) EXPECT_GE(Colours(v, Frame(id)).size(), 2u) << id;
    auto* push = dynamic_cast<LControlPane*>(w->FindPaneByID(ID("push")));
    EXPECT_EQ(bool(IsControlActive(push->GetMacControl())), s.active);
    EXPECT_EQ(bool(IsControlEnabled(push->GetMacControl())), s.enabled);
    // Colours are stored in kStates order: 0 active, 1 inactive, 2 disabled, 3 inactive-disabled.
    // Only 1 and 2 are compared with 0.
    pushColours.push_back(Colours(v, Frame("push")));
  }
  EXPECT_NE(pushColours[0], pushColours[1]) << "an inactive button looks different";
  EXPECT_NE(pushColours[0], pushColours[2]) << "a disabled button looks different";
}

TEST_F(ControlGalleryTest, LayoutDataReachesTheToolboxControls) {
  auto* push = dynamic_cast<LPushButton*>(w->FindPaneByID(ID("push")));
  ASSERT_NE(push, nullptr);
  EXPECT_TRUE(push->IsDefaultButton());
  EXPECT_FALSE(push->IsCancelButton());
  auto* tabs = dynamic_cast<LControlPane*>(w->FindPaneByID(ID("tabs")));
  ASSERT_NE(tabs, nullptr);
  const char* kNames[] = {"One", "Two", "Three"};
  // Tab indexes start at 1, matching minValue = 1 in the layout.
  for (SInt16 i = 1; i <= 3; ++i) {
    ControlTabInfoRec info;
    ASSERT_TRUE(tabs->GetDataTag(i, kControlTabInfoTag, sizeof info, &info));
    // The name is a Pascal string: a length byte, then that many characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.name + 1), info.name[0]), kNames[i - 1]);
  }
  Str255 title;
  w->FindPaneByID(ID("tgbx"))->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Text group");
}

// Clicking a tab changes the value and broadcasts it; clicking the tab already chosen broadcasts
// nothing.
TEST_F(ControlGalleryTest, ClickingATabChoosesItAndTellsItOnce) {
  auto* tabs = dynamic_cast<LControlPane*>(w->FindPaneByID(ID("tabs")));
  ASSERT_NE(tabs, nullptr);
  Recorder heard;
  tabs->AddListener(&heard);
  Point third;
  // FindPart scans the frame row by row for the first point whose hot spot is part 3, the third
  // tab.
  ASSERT_TRUE(FindPart(tabs, 3, third));
  Gesture(tabs, third, {});
  EXPECT_EQ(tabs->GetValue(), 3);
  // Recorder stores the value that param points to, not the message, so the one entry is the new
  // value 3.
  EXPECT_EQ(heard.heard, (std::vector<SInt32>{3}));
  Gesture(tabs, third, {});
  EXPECT_EQ(heard.heard.size(), 1u) << "the chosen tab again changes nothing";
}

TEST_F(ControlGalleryTest, SimulatedClickOnAPushButtonTellsItsMessage) {
  auto* push = dynamic_cast<LPushButton*>(w->FindPaneByID(ID("push")));
  ASSERT_NE(push, nullptr);
  // The message is set to 42 only to show that a broadcast happens. Recorder counts calls and
  // records the value passed, not the message.
  push->SetValueMessage(42);
  Recorder heard;
  push->AddListener(&heard);
  push->SimulateHotSpotClick(kControlButtonPart);
  EXPECT_EQ(heard.heard.size(), 1u);
  // Part 0 is no part, so this simulated click broadcasts nothing and the count stays at one.
  push->SimulateHotSpotClick(0);
  EXPECT_EQ(heard.heard.size(), 1u);
}

}  // namespace
}  // namespace window_test
