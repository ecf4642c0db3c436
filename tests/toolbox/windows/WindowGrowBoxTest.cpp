// The grow box view of our standard resizable frames: drawn over the content's corner unless
// made transparent, answering as the grow part either way; windows without one say so.
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

using toolbox::windows::CompositeScreen;
using toolbox::windows::ScreenPixel;

// Sets the current port to the window and leaves it set there, then paints the whole port blue.
void FillBlue(WindowRef w) {
  SetPortWindowPort(w);
  const RGBColor c{0, 0, 0xFFFF};
  RGBForeColor(&c);
  Rect all;
  GetWindowPortBounds(w, &all);
  PaintRect(&all);
}

TEST_F(WindowTest, TransparentGrowBoxShowsTheContentAndStillGrows) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 300, 300));
  FillBlue(w);
  // Starts as true so that the check below proves `Get` actually wrote false.
  Boolean transparent = true;
  ASSERT_EQ(GetWindowGrowBoxTransparency(w, &transparent), noErr);
  EXPECT_FALSE(transparent);
  CompositeScreen();
  // The content spans 100–300, so (296,296) is in its bottom-right corner, where an opaque grow
  // box hides the blue.
  EXPECT_NE(RGB(ScreenPixel(296, 296)), 0x0000FFu);  // the grow box covers the corner

  ASSERT_EQ(SetWindowGrowBoxTransparency(w, true), noErr);
  ASSERT_EQ(GetWindowGrowBoxTransparency(w, &transparent), noErr);
  EXPECT_TRUE(transparent);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(296, 296)), 0x0000FFu);
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(Point{296, 296}, &found), inGrow);
  EXPECT_EQ(found, w);
  // A point further in, at 284, counts as content, so the grow part covers only the corner.
  EXPECT_EQ(FindWindow(Point{284, 284}, &found), inContent);
}

TEST_F(WindowTest, WindowsWithoutAGrowBoxViewSaySo) {
  struct Case {
    const char* name;
    WindowClass windowClass;
    WindowAttributes attributes;
  };
  // Each case lacks a grow box view for a different reason, so both calls return the same error
  // for each.
  const Case cases[] = {
      {"not resizable", kDocumentWindowClass, kWindowCloseBoxAttribute},
      {"no title bar", kPlainWindowClass, kWindowResizableAttribute},
      {"sheet", kSheetWindowClass, kWindowResizableAttribute},
  };
  for (const Case& c : cases) {
    WindowRef w = Make(c.windowClass, c.attributes, R(100, 100, 300, 300));
    Boolean transparent = false;
    EXPECT_EQ(GetWindowGrowBoxTransparency(w, &transparent), errWindowHasNoGrowBoxView) << c.name;
    EXPECT_EQ(SetWindowGrowBoxTransparency(w, true), errWindowHasNoGrowBoxView) << c.name;
    DisposeWindow(w);
  }
  // A null window reports an invalid window reference rather than a missing grow box.
  EXPECT_EQ(SetWindowGrowBoxTransparency(nullptr, true), errInvalidWindowRef);
}

}  // namespace
}  // namespace windows_test
