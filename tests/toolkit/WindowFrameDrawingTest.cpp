// What the definition procedures draw around the content, read from the composited screen:
// the textured title band (tiles, button strip, title) and its rim, the drawer's bands and
// rims, and nothing at all for plain boxes and sheets.
#include <algorithm>
#include <cstdlib>

#include "tests/toolkit/WindowDefinitionFixture.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace wdef_test {
namespace {

using testsupport::kWhite;
using testsupport::Pixel;

// Content 300 × 300 at (100, 100); the metal structure is then (98, 73)-(402, 402), its title
// band the rows 73 to 100 and 304 pixels wide.
const char* kTemplates = R"(
resource 'WIND' 2 { bounds = [100, 100, 400, 400] procID = 2 title = "Plain" }
resource 'WIND' 68 { bounds = [100, 100, 400, 400] procID = 68 }
resource 'WIND' 1106 { bounds = [100, 100, 400, 400] procID = 1106 }
resource 'WIND' 1206 { bounds = [100, 100, 400, 400] procID = 1206 title = "Metal" }
resource 'WIND' 1207 { bounds = [100, 500, 400, 800] procID = 1206 title = "Second" }
resource 'WIND' 1208 { bounds = [100, 100, 400, 400] procID = 1206 title = "" }
)";

constexpr int kBandLeft = 98, kBandTop = 73;

std::uint32_t Grey(unsigned g) { return Rgb(g, g, g); }

class WindowFrameDrawingTest : public WindowDefinitionTest {
 protected:
  LWindow* Shown(ResIDT id, UInt32 attributes = windAttr_Enabled) {
    LWindow* w = Make(id, windLayer_Regular, attributes);
    w->Show();
    return w;
  }
  static std::uint32_t At(int h, int v) { return toolbox::windows::ScreenPixel(h, v); }
  static std::uint32_t Band(int x, int y) { return At(kBandLeft + x, kBandTop + y); }
};

TEST_F(WindowFrameDrawingTest, MetalBandTilesAcrossItsWholeWidth) {
  LoadWith(kTemplates, 64);
  Shown(1206);
  toolbox::windows::CompositeScreen();
  // ⌊304 / 64⌋ = 4: tiles 0 to 4 across, the last one clipped; one row of tiles.
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{90, 3}, Case{200, 24}, Case{260, 12}, Case{290, 10}, Case{299, 25}})
    EXPECT_EQ(Band(c.x, c.y), TexturePixel(c.x % 64, c.y, 64)) << c.x << "," << c.y;
  testsupport::SaveForLooking(Screen(), "metal-band-synthetic");
}

TEST_F(WindowFrameDrawingTest, ButtonStripFollowsTheFrontRegularWindow) {
  LoadWith(kTemplates, 64);
  LWindow* first = Shown(1206);
  first->Select();
  toolbox::windows::CompositeScreen();
  // The strip lies 7 right and 5 down in the band, 60 × 16.
  EXPECT_EQ(Band(7, 5), kFrontButtons);
  EXPECT_EQ(Band(66, 20), kFrontButtons);
  EXPECT_EQ(Band(67, 12), TexturePixel(67 % 64, 12, 64));
  EXPECT_EQ(Band(40, 4), TexturePixel(40, 4, 64));

  LWindow* second = Shown(1207);
  second->Select();
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(Band(30, 10), kBackButtons);
  EXPECT_EQ(At(500 - 2 + 30, kBandTop + 10), kFrontButtons);

  first->Select();
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(Band(30, 10), kFrontButtons);
  EXPECT_EQ(At(500 - 2 + 30, kBandTop + 10), kBackButtons);
}

// A window kept hilited while it is not the front regular window (its sheet is in front)
// keeps the front strip; one un-hilited in front (another program's window is active) gets
// the back strip.
TEST_F(WindowFrameDrawingTest, ButtonStripFollowsTheHiliteState) {
  LoadWith(kTemplates, 64);
  LWindow* first = Shown(1206);
  LWindow* second = Shown(1207);
  second->Select();
  HiliteWindow(first->GetMacWindow(), true);
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(Band(30, 10), kFrontButtons);
  HiliteWindow(second->GetMacWindow(), false);
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(At(500 - 2 + 30, kBandTop + 10), kBackButtons);
}

// With the toolbar-button attribute the band shows the button at its right end, light on
// the texture: the port's columns width − 28 to width − 9, rows −19 to −8 (the band is 2
// columns left of the port and starts 27 rows above it).
TEST_F(WindowFrameDrawingTest, ToolbarButtonDrawsAtTheBandsRightEnd) {
  LoadWith(kTemplates, 64);
  LWindow* plain = Shown(1206);
  LWindow* second = Shown(1207);
  ChangeWindowAttributes(second->GetMacWindow(), kWindowToolbarButtonAttribute, kWindowNoAttributes);
  second->Select();
  toolbox::windows::CompositeScreen();
  const int x = 282 + 2, y = -13 + 27;
  EXPECT_EQ(At(500 - 2 + x, kBandTop + y), Grey(0xF8));
  // Its outline, and the texture beside it.
  EXPECT_NE(At(500 - 2 + 272 + 2, kBandTop + y), Grey(0xF8));
  EXPECT_EQ(At(500 - 2 + 268 + 2, kBandTop + y), TexturePixel((268 + 2) % 64, y, 64));
  // A window without the attribute shows the texture there.
  EXPECT_EQ(Band(x, y), TexturePixel(x % 64, y, 64));
  // Drawn lighter-edged while the window is not in front.
  plain->Select();
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(At(500 - 2 + x, kBandTop + y), Grey(0xEE));
  testsupport::SaveForLooking(Screen(), "metal-toolbar-button");
}

TEST_F(WindowFrameDrawingTest, TitleIsCentredOnAllButItsLastCharacter) {
  LoadWith(kTemplates, 64);
  Shown(1206);
  toolbox::windows::CompositeScreen();
  // The width the procedure centres on, measured with an offscreen world's defaults.
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 10, 10};
  ASSERT_EQ(NewGWorld(&world, 0, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr saved;
  GDHandle device;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  const unsigned char title[] = "\x05Metal";
  const int w = TextWidth(title + 1, 0, 4);
  const int full = StringWidth(title);
  SetGWorld(saved, device);
  DisposeGWorld(world);
  ASSERT_GT(full, w);
  const int left = (304 - w) / 2;

  // Ink: pixels that are not the texture, outside the button strip.
  int inkLeft = 1000, inkRight = -1, inkBottom = -1, inkTop = 1000;
  for (int y = 3; y < 27; ++y) {
    for (int x = 70; x < 290; ++x) {
      if (Band(x, y) == TexturePixel(x % 64, y, 64)) continue;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkBottom = std::max(inkBottom, y);
      inkTop = std::min(inkTop, y);
    }
  }
  ASSERT_GE(inkRight, 0) << "no title drawn";
  EXPECT_LE(std::abs(inkLeft - left), 2) << "title starts at " << inkLeft << ", expected " << left;
  EXPECT_LE(inkRight, left + full);
  EXPECT_GE(inkRight, left + w - 2);
  // The baseline is row 20: no descenders in "Metal".
  EXPECT_GE(inkBottom, 18);
  EXPECT_LE(inkBottom, 20);
  EXPECT_GE(inkTop, 6);
}

TEST_F(WindowFrameDrawingTest, EmptyTitleDrawsNoText) {
  LoadWith(kTemplates, 64);
  Shown(1208);
  toolbox::windows::CompositeScreen();
  for (int y = 3; y < 27; ++y)
    for (int x = 70; x < 290; ++x)
      ASSERT_EQ(Band(x, y), TexturePixel(x % 64, y, 64)) << x << "," << y;
}

TEST_F(WindowFrameDrawingTest, MetalRimIsTwoPixelsOfLightGrey) {
  LoadWith(kTemplates, 64);
  Shown(1206);
  toolbox::windows::CompositeScreen();
  const std::uint32_t rim = Grey(0xDD);
  struct Case {
    const char* where;
    int h, v;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"left, outer", 98, 250, rim},   {"left, inner", 99, 250, rim},
      {"right, inner", 400, 250, rim}, {"right, outer", 401, 250, rim},
      {"bottom, inner", 250, 400, rim}, {"bottom, outer", 250, 401, rim},
      {"top, outer", 250, 73, rim},    {"top, inner", 250, 74, rim},
      {"below the top rim", 250, 75, TexturePixel((250 - 98) % 64, 2, 64)},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.h, c.v), c.colour) << c.where;
  // Outside the rounded corner the desktop shows.
  EXPECT_EQ(At(98, 73), toolbox::windows::kDesktopColor);
}

TEST_F(WindowFrameDrawingTest, MissingTextureLeavesTheGroundGrey) {
  LoadWith(kTemplates, 0);
  LWindow* w = Shown(1206);
  w->Draw(nullptr);
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(Band(200, 24), Grey(0xBB));
  EXPECT_EQ(Band(30, 10), kFrontButtons);
  // The content and its background buffer too.
  EXPECT_EQ(At(250, 250), Grey(0xBB));
  ASSERT_NE(w->GetGWorldPtr(), nullptr);
  EXPECT_EQ(Pixel(testsupport::ViewOf(w->GetGWorldPtr()), 150, 150), Grey(0xBB));
}

TEST_F(WindowFrameDrawingTest, DrawerBandsAndRims) {
  LoadWith(kTemplates, 64);
  Shown(1106);
  toolbox::windows::CompositeScreen();
  const std::uint32_t band = Grey(0xA4), inner = Grey(0xAF);
  struct Case {
    const char* where;
    int h, v;
    std::uint32_t colour;
  };
  // Content (100, 100)-(400, 400); structure 4 pixels wider each side, 7 taller.
  const Case cases[] = {
      {"top rim", 250, 93, kWhite},         {"top rim, inner row", 250, 95, kWhite},
      {"top inner line", 250, 96, inner},   {"top band", 250, 97, band},
      {"top band, last row", 250, 99, band}, {"bottom band", 250, 400, kWhite},
      {"bottom band, last row", 250, 402, kWhite}, {"bottom inner line", 250, 403, inner},
      {"bottom rim", 250, 406, kWhite},     {"left rim", 96, 250, kWhite},
      {"left rim, inner column", 98, 250, kWhite}, {"left inner line", 99, 250, inner},
      {"right inner line", 400, 250, inner}, {"right rim", 403, 250, kWhite},
      {"beyond the structure", 95, 250, toolbox::windows::kDesktopColor},
      {"below the structure", 250, 407, toolbox::windows::kDesktopColor},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.h, c.v), c.colour) << c.where;
  testsupport::SaveForLooking(Screen(), "drawer-frame");
}

TEST_F(WindowFrameDrawingTest, PlainBoxAndSheetDrawNoFrame) {
  LoadWith(kTemplates, 64);
  // Each content painted blue; the plain box's one-pixel border stays as the Window Manager
  // left it (white), the sheet has no border at all.
  struct Case {
    ResIDT id;
    std::uint32_t border;
  };
  for (const Case& c : {Case{2, kWhite}, Case{68, toolbox::windows::kDesktopColor}}) {
    SCOPED_TRACE(c.id);
    LWindow* w = Shown(c.id);
    SetPort(GetWindowPort(w->GetMacWindow()));
    const RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    Rect all{0, 0, 300, 300};
    PaintRect(&all);
    toolbox::windows::CompositeScreen();
    EXPECT_EQ(At(99, 250), c.border);
    EXPECT_EQ(At(250, 400), c.border);
    EXPECT_EQ(At(100, 250), Rgb(0, 0, 0xFF));
    delete w;
  }
}

}  // namespace
}  // namespace wdef_test
