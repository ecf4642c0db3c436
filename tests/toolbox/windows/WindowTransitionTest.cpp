// Transitions: each step goes through the bounds events and is presented; sheets come out
// of their parent's title bar; slides glide the structure to its new bounds.
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/host/HeadlessHost.h"

namespace windows_test {
namespace {

// Logs the kind and the current bounds of each bounds event. Count tallies the entries of one
// kind.
struct StepLog {
  std::vector<std::pair<UInt32, Rect>> events;
  static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
    Rect r{};
    GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof(Rect),
                      nullptr, &r);
    static_cast<StepLog*>(data)->events.push_back({GetEventKind(ev), r});
    return eventNotHandledErr;
  }
  void Install(WindowRef w) {
    const EventTypeSpec kinds[] = {{kEventClassWindow, kEventWindowBoundsChanging},
                                   {kEventClassWindow, kEventWindowBoundsChanged}};
    InstallEventHandler(GetWindowEventTarget(w), Handler, 2, kinds, this, nullptr);
  }
  int Count(UInt32 kind) const {
    int n = 0;
    for (const auto& e : events) n += e.first == kind;
    return n;
  }
};

class TransitionTest : public WindowTest {
 protected:
  // The headless host becomes the active host so that each transition step is presented to it.
  // Four steps keep the worked numbers small.
  void SetUp() override {
    WindowTest::SetUp();
    toolbox::host::SetActiveHost(&host);
    toolbox::windows::SetTransitionSteps(4);
  }
  void TearDown() override {
    toolbox::host::SetActiveHost(nullptr);
    // Puts the step count back to 8 for tests that run later.
    toolbox::windows::SetTransitionSteps(8);
    WindowTest::TearDown();
  }
  toolbox::host::HeadlessHost host{1280, 800};
};

// The sheet's content is 150 high, and its final place is (200,100)-(500,250).
TEST_F(TransitionTest, SheetShowSlidesDownUnderTheParentsTitleBar) {
  WindowRef parent = Make(kDocumentWindowClass, 0, R(100, 100, 600, 500));
  WindowRef sheet = Make(kSheetWindowClass, 0, R(200, 100, 500, 250), false);
  StepLog log;
  log.Install(sheet);
  const UInt32 ticks = TickCount();
  const Rect parentBounds = Bounds(parent, kWindowStructureRgn);
  ASSERT_EQ(TransitionWindowAndParent(sheet, parent, kWindowSheetTransitionEffect,
                                      kWindowShowTransitionAction, &parentBounds),
            noErr);
  EXPECT_TRUE(IsWindowVisible(sheet));
  EXPECT_EQ(Bounds(sheet, kWindowContentRgn), R(200, 100, 500, 250));
  EXPECT_EQ(log.Count(kEventWindowBoundsChanging), 4);
  EXPECT_EQ(log.Count(kEventWindowBoundsChanged), 4);
  // events[1] is the first Changed step. It sits three quarters of the height, 150 × 3 / 4 = 112,
  // above the final place, so its top is −12.
  EXPECT_EQ(log.events[1].second, R(200, 100 - 150 * 3 / 4, 500, 250 - 150 * 3 / 4));
  EXPECT_GE(host.PresentCount(), 4);
  // Under the headless host and the virtual clock, the transition uses up no ticks.
  EXPECT_EQ(TickCount(), ticks);  // headless: no delay
}

struct HangCase {
  const char* name;
  Rect parent;
  Rect sheetBefore;
  Rect expected;
};

// Each sheet hangs from the parent content's top and is centred on it. Parent content 100 to 600
// has centre 350, so a 300-wide sheet goes to 200. For 100 to 601, (100 + 601) / 2 = 350 after
// truncation. A 400-wide sheet on a 200-wide parent starting at 100 goes to 0.
TEST_F(TransitionTest, SheetShownWithItsParentHangsFromTheParentsContentTop) {
  const HangCase cases[] = {
      {"placed elsewhere", R(100, 100, 600, 500), R(0, 0, 300, 150), R(200, 100, 500, 250)},
      {"odd width, centre truncated", R(100, 100, 601, 500), R(700, 50, 1000, 200),
       R(200, 100, 500, 250)},
      {"wider than the parent", R(100, 100, 300, 500), R(0, 0, 400, 100), R(0, 100, 400, 200)},
  };
  for (const HangCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRef parent = Make(kDocumentWindowClass, 0, c.parent);
    WindowRef sheet = Make(kSheetWindowClass, 0, c.sheetBefore, false);
    const Rect parentBounds = Bounds(parent, kWindowStructureRgn);
    TransitionWindowAndParent(sheet, parent, kWindowSheetTransitionEffect,
                              kWindowShowTransitionAction, &parentBounds);
    EXPECT_EQ(Bounds(sheet, kWindowContentRgn), c.expected);
    // The parent stays hilited while its sheet is shown.
    EXPECT_TRUE(IsWindowHilited(parent));
    // Hiding leaves it where it hangs; without a parent a sheet shows where it is.
    TransitionWindowAndParent(sheet, parent, kWindowSheetTransitionEffect,
                              kWindowHideTransitionAction, &parentBounds);
    EXPECT_EQ(Bounds(sheet, kWindowContentRgn), c.expected);
    MoveWindow(sheet, 10, 40, false);
    TransitionWindow(sheet, kWindowSheetTransitionEffect, kWindowShowTransitionAction, nullptr);
    EXPECT_EQ(Bounds(sheet, kWindowContentRgn).left, 10);
    // Both windows are disposed so that the next case starts with no windows left over.
    DisposeWindow(sheet);
    DisposeWindow(parent);
  }
}

TEST_F(TransitionTest, SheetShowsNothingAboveItsPlaceWhileSliding) {
  Make(kDocumentWindowClass, 0, R(100, 100, 600, 500));
  WindowRef sheet = Make(kSheetWindowClass, 0, R(200, 100, 500, 250), false);
  // The sheet's whole content is painted red before it is shown, so red on screen means the sheet
  // is visible there.
  SetPortWindowPort(sheet);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  Rect all = R(0, 0, 300, 150);
  PaintRect(&all);
  struct Probe {
    static OSStatus Handler(EventHandlerCallRef, EventRef, void* data) {
      toolbox::windows::CompositeScreen();
      auto* seen = static_cast<std::vector<UInt32>*>(data);
      // Samples one row above the sheet's final top of 100 and then one row at that top, after
      // each Changed step.
      seen->push_back(RGB(toolbox::windows::ScreenPixel(300, 99)));  // just above the sheet
      seen->push_back(RGB(toolbox::windows::ScreenPixel(300, 100)));
      return eventNotHandledErr;
    }
  };
  std::vector<UInt32> seen;
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  InstallEventHandler(GetWindowEventTarget(sheet), Probe::Handler, 1, &changed, &seen, nullptr);
  TransitionWindow(sheet, kWindowSheetTransitionEffect, kWindowShowTransitionAction, nullptr);
  // Four steps with two samples each give eight values. The even entries, one row above, must
  // never be red.
  ASSERT_EQ(seen.size(), 8u);
  for (std::size_t i = 0; i < seen.size(); i += 2) EXPECT_NE(seen[i], 0xFF0000u) << i;
  EXPECT_EQ(seen.back(), 0xFF0000u);  // the last step shows the sheet at its place
}

TEST_F(TransitionTest, SheetHideSlidesUpThenHidesAndKeepsThePlace) {
  Make(kDocumentWindowClass, 0, R(100, 100, 600, 500));
  WindowRef sheet = Make(kSheetWindowClass, 0, R(200, 100, 500, 250));
  StepLog log;
  log.Install(sheet);
  TransitionWindow(sheet, kWindowSheetTransitionEffect, kWindowHideTransitionAction, nullptr);
  EXPECT_FALSE(IsWindowVisible(sheet));
  EXPECT_EQ(log.Count(kEventWindowBoundsChanged), 4);
  // The last hide step has the content a full height of 150 above its place. Afterwards the bounds
  // go back to (200,100)-(500,250).
  EXPECT_EQ(log.events.back().second, R(200, -50, 500, 100));
  EXPECT_EQ(Bounds(sheet, kWindowContentRgn), R(200, 100, 500, 250));
  // Already hidden: nothing more.
  log.events.clear();
  // A sheet that is already hidden produces no steps and no events.
  TransitionWindow(sheet, kWindowSheetTransitionEffect, kWindowHideTransitionAction, nullptr);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(TransitionTest, SlideMovesTheStructureInSteps) {
  WindowRef drawer = Make(kDrawerWindowClass, 0, R(400, 100, 550, 400));
  StepLog log;
  log.Install(drawer);
  Rect s = Bounds(drawer, kWindowStructureRgn);
  OffsetRect(&s, 146, 0);
  ASSERT_EQ(TransitionWindow(drawer, kWindowSlideTransitionEffect, kWindowMoveTransitionAction, &s),
            noErr);
  EXPECT_EQ(Bounds(drawer, kWindowStructureRgn), s);
  EXPECT_EQ(log.Count(kEventWindowBoundsChanged), 4);
  // events[1] is the first Changed step: a quarter of the 146-pixel slide, 146 / 4 = 36.
  EXPECT_EQ(log.events[1].second, R(400 + 146 / 4, 100, 550 + 146 / 4, 400));
}

TEST_F(TransitionTest, SlideResizeLetsHandlersAdjustEachStep) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 500, 300));
  struct Keep {
    static OSStatus Handler(EventHandlerCallRef, EventRef ev, void*) {
      Rect r;
      GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof(Rect),
                        nullptr, &r);
      // Each Changing step has its width forced to 400, so the slide changes only the height: 200
      // + 60 gives bottom 360.
      r.right = SInt16(r.left + 400);  // the width is the handler's
      SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), &r);
      return noErr;
    }
  };
  const EventTypeSpec changing{kEventClassWindow, kEventWindowBoundsChanging};
  InstallEventHandler(GetWindowEventTarget(w), Keep::Handler, 1, &changing, nullptr, nullptr);
  Rect s = Bounds(w, kWindowStructureRgn);
  s.bottom = SInt16(s.bottom + 60);
  s.right = SInt16(s.right + 100);
  TransitionWindow(w, kWindowSlideTransitionEffect, kWindowResizeTransitionAction, &s);
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(100, 100, 500, 360));
}

TEST_F(TransitionTest, BadArgumentsAreRefused) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 500, 300));
  // An unknown effect, an unknown action, and a move with no target bounds are each refused with
  // paramErr.
  EXPECT_EQ(TransitionWindow(w, 99, kWindowShowTransitionAction, nullptr), paramErr);
  EXPECT_EQ(TransitionWindow(w, kWindowSlideTransitionEffect, 99, nullptr), paramErr);
  EXPECT_EQ(TransitionWindow(w, kWindowSlideTransitionEffect, kWindowMoveTransitionAction,
                             nullptr),
            paramErr);
  DisposeWindow(w);
  // Once the window is disposed, the same call is refused with errInvalidWindowRef.
  EXPECT_EQ(TransitionWindow(w, kWindowSheetTransitionEffect, kWindowShowTransitionAction,
                             nullptr),
            errInvalidWindowRef);
}

TEST_F(TransitionTest, FadeRestoresTheAlpha) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 500, 300), false);
  SetWindowAlpha(w, 0.8f);
  TransitionWindow(w, kWindowFadeTransitionEffect, kWindowShowTransitionAction, nullptr);
  float a = 0;
  GetWindowAlpha(w, &a);
  // The fade ends with the window's own alpha of 0.8 restored.
  EXPECT_EQ(a, 0.8f);
  EXPECT_TRUE(IsWindowVisible(w));
}

}  // namespace
}  // namespace windows_test
