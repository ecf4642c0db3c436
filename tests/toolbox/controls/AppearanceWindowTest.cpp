// Theme backgrounds on windows: the window's port takes the brush, an update erases the
// content with it, the brush is remembered for the window layer, and bad arguments are refused.
#include "tests/toolbox/controls/ThemeTestSupport.h"
#include <vector>

#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace theme_test {
namespace {

class AppearanceWindowTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    toolbox::windows::ResetWindowManager();
  }
  void TearDown() override {
    toolbox::windows::ResetWindowManager();
    ThemeTest::TearDown();
  }
  WindowRef Make() {
    Rect bounds = R(50, 50, 250, 200);
    WindowRef w = nullptr;
    EXPECT_EQ(noErr, CreateNewWindow(kDocumentWindowClass, 0, &bounds, &w));
    return w;
  }
};

TEST_F(AppearanceWindowTest, BrushBecomesTheWindowsBackground) {
  struct Case {
    ThemeBrush brush;
    bool striped;
  } cases[] = {{kThemeBrushToolbarBackground, true},
               {kThemeBrushSheetBackgroundTransparent, true},
               {kThemeBrushDocumentWindowBackground, false},
               {kThemeBrushDialogBackgroundActive, true}};
  for (const Case& c : cases) {
    WindowRef w = Make();
    GrafPtr before;
    GetPort(&before);
    ASSERT_EQ(noErr, SetThemeWindowBackground(w, c.brush, true));
    GrafPtr after;
    GetPort(&after);
    EXPECT_EQ(before, after);  // the caller's port stays current
    EXPECT_EQ(c.brush, toolbox::controls::ThemeWindowBackgroundOf(w));
    CGrafPtr port = GetWindowPort(w);
    RGBColor expected;
    GetThemeBrushAsColor(c.brush, 32, true, &expected);
    EXPECT_TRUE(port->rgbBkColor == expected) << c.brush;
    const bool patterned = !(port->bkPat == toolbox::quickdraw::kWhitePattern);
    EXPECT_EQ(c.striped, patterned) << c.brush;
    // The update erased the content: its pixels show the brush.
    const testsupport::PixelView v = testsupport::ViewOf(port);
    const std::uint32_t px = testsupport::Pixel(v, 10, 2) & 0xFFFFFF;
    EXPECT_EQ(std::uint32_t((expected.red >> 8) << 16 | (expected.green >> 8) << 8 | (expected.blue >> 8)), px)
        << c.brush;
    DisposeWindow(w);
  }
}

TEST_F(AppearanceWindowTest, BadWindowOrBrushIsRefused) {
  EXPECT_EQ(errInvalidWindowRef, SetThemeWindowBackground(nullptr, kThemeBrushWhite, false));
  WindowRef w = Make();
  EXPECT_EQ(paramErr, SetThemeWindowBackground(w, 999, false));
  EXPECT_EQ(0, toolbox::controls::ThemeWindowBackgroundOf(w));
  ASSERT_EQ(noErr, SetThemeWindowBackground(w, kThemeBrushToolbarBackground, false));
  DisposeWindow(w);
  EXPECT_EQ(0, toolbox::controls::ThemeWindowBackgroundOf(w));  // forgotten with the window
  EXPECT_EQ(errInvalidWindowRef, SetThemeWindowBackground(w, kThemeBrushWhite, false));
}

// A window made where a disposed one stood (the allocator hands the same address back
// soon enough) starts without the old window's brush.
TEST_F(AppearanceWindowTest, ALaterWindowAtTheSameAddressHasNoBrush) {
  WindowRef old = Make();
  ASSERT_EQ(noErr, SetThemeWindowBackground(old, kThemeBrushToolbarBackground, false));
  DisposeWindow(old);
  std::vector<WindowRef> made;
  WindowRef again = nullptr;
  for (int i = 0; i < 64 && !again; ++i) {
    WindowRef w = Make();
    if (w == old) again = w;
    else made.push_back(w);
  }
  if (!again) GTEST_SKIP() << "no window was made at the old address";
  EXPECT_EQ(0, toolbox::controls::ThemeWindowBackgroundOf(again));
  DisposeWindow(again);
  for (WindowRef w : made) DisposeWindow(w);
}

}  // namespace
}  // namespace theme_test
