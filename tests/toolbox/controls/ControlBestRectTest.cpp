// GetBestControlRect: sizes that fit the title and the offset of the text's baseline from
// the bottom, which group boxes and labels use to line up with their titles.
#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/quickdraw/QDText.h"

namespace controls_test {
namespace {

// Measurements the best size is predicted from: the font's ascent, descent and leading, plus the
// title's pixel width.
struct Metrics {
  int ascent, descent, leading, width;
};

// The system font at the controls' size, measured on the window's port.
Metrics Measure(const std::string& utf8, SInt16 size = 13) {
  // The title is converted to MacRoman first, because the width is measured on those bytes.
  const std::string text = toolbox::text::UTF8ToMacRoman(utf8);
  TextFont(systemFont);
  TextSize(size);
  TextFace(normal);
  FontInfo fi;
  GetFontInfo(&fi);
  const int w = TextWidth(text.data(), 0, SInt16(text.size()));
  TextSize(0);
  return Metrics{fi.ascent, fi.descent, fi.leading, w};
}

enum class Kind { kPush, kCheck, kRadio, kStatic, kSmallStatic };

struct BestCase {
  const char* name;
  Kind kind;
  const char* title;
};

// Runs once per BestCase. ControlTest supplies the window the control is made in.
class ControlBestRectTest : public ControlTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(ControlBestRectTest, BaselineLiesWithinTheRectAboveItsBottom) {
  const BestCase& k = GetParam();
  // The starting rect is larger than needed. The best rect must keep its top-left corner and work
  // out its own size.
  Rect r = R(30, 40, 330, 90);  // larger than needed
  ControlRef c = nullptr;
  const auto title = P(k.title);
  ControlFontStyleRec small;
  small.flags = kControlUseFontMask;
  small.font = kControlFontSmallSystemFont;
  switch (k.kind) {
    case Kind::kPush: CreatePushButtonControl(window, &r, title.data(), &c); break;
    case Kind::kCheck: CreateCheckBoxControl(window, &r, title.data(), 0, true, &c); break;
    case Kind::kRadio: CreateRadioButtonControl(window, &r, title.data(), 0, true, &c); break;
    case Kind::kStatic: CreateStaticTextControl(window, &r, title.data(), nullptr, &c); break;
    case Kind::kSmallStatic: CreateStaticTextControl(window, &r, title.data(), &small, &c); break;
  }
  Rect best;
  // baseline starts at 99, so a value left unwritten fails the negative checks.
  SInt16 baseline = 99;
  ASSERT_EQ(GetBestControlRect(c, &best, &baseline), noErr);
  // The small static text uses the small system font, measured at 11 points; all other kinds are
  // measured at 13.
  const Metrics m = Measure(k.title, k.kind == Kind::kSmallStatic ? 11 : 13);
  const int height = best.bottom - best.top, width = best.right - best.left;
  EXPECT_EQ(best.top, r.top) << k.name;
  EXPECT_EQ(best.left, r.left) << k.name;
  // The baseline is above the bottom by at least the descent, and the ascent fits above it.
  EXPECT_LT(baseline, 0) << k.name;
  EXPECT_LE(baseline, -m.descent) << k.name;
  EXPECT_GE(height + baseline, m.ascent) << k.name;
  switch (k.kind) {
    case Kind::kPush:
      EXPECT_EQ(height, 20) << k.name;
      EXPECT_GT(width, m.width) << k.name;
      break;
    case Kind::kCheck:
    case Kind::kRadio:
      // Check boxes and radio buttons are 18 pixels, then the title, then 2 more pixels wide. For
      // example, a 90-pixel title gives 110.
      EXPECT_EQ(width, 18 + m.width + 2) << k.name;
      EXPECT_GE(height, 18) << k.name;
      break;
    case Kind::kStatic:
    case Kind::kSmallStatic:
      EXPECT_EQ(width, m.width) << k.name;
      // Static text is exactly one line high and exactly the text's width. Its baseline sits up
      // from the bottom by descent plus leading.
      EXPECT_EQ(height, m.ascent + m.descent + m.leading) << k.name;
      EXPECT_EQ(baseline, -(m.descent + m.leading)) << k.name;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlBestRectTest,
                         ::testing::Values(BestCase{"push button", Kind::kPush, "Annuler"},
                                           BestCase{"check box", Kind::kCheck, "Afficher les axes"},
                                           BestCase{"radio button", Kind::kRadio, "Polaire"},
                                           BestCase{"static text", Kind::kStatic, "Étiquette"},
                                           BestCase{"small static text", Kind::kSmallStatic, "Petit"}));

TEST_F(ControlTest, BestRectOfAGroupBoxTitleLinesUpItsBorder) {
  Rect r = R(20, 20, 320, 220);
  ControlRef c = nullptr;
  CreateCheckGroupBoxControl(window, &r, P("Options").data(), 1, true, true, &c);
  Rect best, title;
  SInt16 baseline = 0;
  ASSERT_EQ(GetBestControlRect(c, &best, &baseline), noErr);
  // The title rect read through kControlGroupBoxTitleRectTag must have the same height as the best
  // rect.
  ASSERT_EQ(GetControlData(c, 0, kControlGroupBoxTitleRectTag, sizeof title, &title, nullptr), noErr);
  EXPECT_EQ(best.bottom - best.top, title.bottom - title.top);
  EXPECT_LT(baseline, 0);
  // The baseline must fall within that height, above the bottom.
  EXPECT_GT(best.bottom - best.top + baseline, 0);
  Rect out;
  // A null baseline pointer is refused with paramErr.
  EXPECT_EQ(GetBestControlRect(c, &out, nullptr), paramErr);
}

}  // namespace
}  // namespace controls_test
