// A patterned theme background keeps its own two colours when erased, whatever colour the pen
// takes meanwhile (text is drawn in black over the dialog's pinstripes), and a saved and
// restored port state keeps it.
#include <set>

#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPen.h"

namespace controls_test {
namespace {

class ThemeBackgroundTest : public ControlTest {
 protected:
  // The colours an erase of the rectangle leaves.
  std::set<std::uint32_t> Erased(const Rect& r) {
    EraseRect(&r);
    std::set<std::uint32_t> colours;
    const testsupport::PixelView v = Pixels();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) colours.insert(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return colours;
  }
  static std::uint32_t Rgb(const RGBColor& c) {
    return (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) | (c.blue >> 8);
  }
};

TEST_F(ThemeBackgroundTest, PatternedBrushErasesInItsOwnColoursWhateverThePen) {
  ASSERT_EQ(SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true), noErr);
  RGBColor back;
  GetBackColor(&back);
  const std::set<std::uint32_t> own = Erased(R(10, 10, 90, 30));
  ASSERT_EQ(own.size(), 2u) << "the dialog background is a pinstripe of two greys";
  EXPECT_TRUE(own.count(Rgb(back)));
  const RGBColor pens[] = {{0, 0, 0}, {0xFFFF, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}};
  for (const RGBColor& pen : pens) {
    SCOPED_TRACE(Rgb(pen));
    RGBForeColor(&pen);
    EXPECT_EQ(Erased(R(10, 40, 90, 60)), own);
  }
  // An ordinary pattern put back takes the pen's colour for its 1 bits again.
  const RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  BackPat(&toolbox::quickdraw::kGrayPattern);
  EXPECT_TRUE(Erased(R(10, 70, 90, 90)).count(0x000000));
}

TEST_F(ThemeBackgroundTest, ControlDrawingLeavesThePatternedBackgroundAsItWas) {
  ASSERT_EQ(SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true), noErr);
  const std::set<std::uint32_t> own = Erased(R(10, 10, 90, 30));
  Rect r = R(100, 100, 300, 116);
  ControlRef text = nullptr;
  CreateStaticTextControl(window, &r, P("http://www.example.org/").data(), nullptr, &text);
  ASSERT_NE(text, nullptr);
  Draw1Control(text);
  const RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  EXPECT_EQ(Erased(R(10, 40, 90, 60)), own);
}

}  // namespace
}  // namespace controls_test
