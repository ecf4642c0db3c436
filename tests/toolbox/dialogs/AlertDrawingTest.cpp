// How alerts look: lines of wrapped text, and the icons and buttons on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/toolbox/dialogs/AlertTestSupport.h"
#include "toolbox/dialogs/AlertDrawing.h"
#include "toolbox/host/PNGFile.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace alerts_test {
namespace {

struct WrapCase {
  std::string text;
  int width;
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// Every character is 1 wide, so widths are lengths.
TEST_P(Wrapping, LinesBreakAtReturnsSpacesAndInLongWords) {
  const auto lines = toolbox::dialogs::WrapText(
      GetParam().text, GetParam().width, [](const std::string& s) { return int(s.size()); });
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    ::testing::Values(WrapCase{"one two three", 20, {"one two three"}},
                      WrapCase{"one two three", 7, {"one two", "three"}},
                      WrapCase{"one\rtwo", 20, {"one", "two"}},
                      WrapCase{"one\r\rtwo", 20, {"one", "", "two"}},
                      WrapCase{"Line: 12\nFile: x", 20, {"Line: 12", "File: x"}},
                      WrapCase{"abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"a abcdefgh", 4, {"a", "abcd", "efgh"}},
                      WrapCase{"", 10, {""}}));

UInt32 ScreenAt(Point local) {
  Rect content{};
  GetWindowBounds(toolbox::dialogs::FrontAlertWindow(), kWindowContentRgn, &content);
  return toolbox::windows::ScreenPixel(content.left + local.h, content.top + local.v) & 0xFFFFFF;
}

struct Rgb8 {
  int r, g, b;
};
Rgb8 Split(UInt32 p) { return Rgb8{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

class AlertIcons : public AlertTest, public ::testing::WithParamInterface<int> {};

// The icon's colour tells the three apart: red stop, white note, yellow caution.
TEST_P(AlertIcons, DrawnAtTheTopLeft) {
  OpenStandardSet();
  Rgb8 centre{}, button{}, plain{};
  AlertDriver::Get().Do([&] {
    centre = Split(ScreenAt(Point{30, 32}));  // the icon is at (20, 10) to (52, 42)
    button = Split(ScreenAt(Point{134, 316}));  // the default button's lower half
    plain = Split(ScreenAt(Point{134, 226}));   // the cancel button's
  });
  AlertDriver::Get().Key(kReturn);
  const int icon = GetParam();
  ASSERT_EQ(icon == kStopIcon ? StopAlert(300, nullptr)
            : icon == kNoteIcon ? NoteAlert(300, nullptr)
                                : CautionAlert(300, nullptr),
            1);
  if (icon == kStopIcon) {
    EXPECT_TRUE(centre.r > 150 && centre.g < 110) << centre.r << " " << centre.g;
  }
  if (icon == kNoteIcon) {
    EXPECT_TRUE(centre.r > 200 && centre.g > 200 && centre.b > 200);
  }
  if (icon == kCautionIcon) {
    EXPECT_TRUE(centre.r > 200 && centre.g > 180 && centre.b < 120);
  }
  EXPECT_GT(button.b, button.r + 40);  // the default button is blue
  EXPECT_LT(std::abs(plain.b - plain.r), 12);  // the other buttons are grey
}

INSTANTIATE_TEST_SUITE_P(Table, AlertIcons, ::testing::Values(kStopIcon, kNoteIcon, kCautionIcon));

TEST_F(AlertTest, APressedButtonIsDarker) {
  OpenStandardSet();
  Rgb8 up{}, down{};
  AlertDriver& d = AlertDriver::Get();
  d.Do([&] { up = Split(ScreenAt(Point{134, 226})); });
  d.PressAt([] { return AlertDriver::ItemCentre(2); });
  d.Do([&] { down = Split(ScreenAt(Point{134, 226})); });
  d.ReleaseAt([] { return Point{5, 5}; });
  d.Key(kReturn);
  ASSERT_EQ(Alert(300, nullptr), 1);
  EXPECT_LT(down.r + down.g + down.b, up.r + up.g + up.b - 60);
}

// A picture of the three icons and the buttons for people to look at (alert-parts.png).
TEST_F(AlertTest, WritesAPictureOfTheParts) {
  OpenStandardSet();
  AlertDriver::Get().Do([] {
    std::string error;
    EXPECT_TRUE(toolbox::host::WritePNG("alert-parts.png", toolbox::windows::ScreenBuffer(), &error))
        << error;
  });
  AlertDriver::Get().Key(kReturn);
  ParamText(reinterpret_cast<ConstStr255Param>("\4zero"), nullptr, nullptr, nullptr);
  EXPECT_EQ(CautionAlert(300, nullptr), 1);
}

}  // namespace
}  // namespace alerts_test

namespace alerts_test {
namespace {

// Icon and picture items of an item list: the caution icon named by its ID, and a red PNG
// picture resource scaled into its rectangle.
TEST_F(AlertTest, IconAndPictureItemsAreDrawn) {
  toolbox::host::ScreenImage red(4, 4, 0xFFFF0000u);
  const std::string path = ::testing::TempDir() + "alert-red.png";
  ASSERT_TRUE(toolbox::host::WritePNG(path, red.View()));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> pict(10, 0);  // size word and frame, then the PNG bytes
  for (int c; (c = std::fgetc(f)) != EOF;) pict.push_back(UInt8(c));
  std::fclose(f);
  pict[7] = 4;  // frame bottom
  pict[9] = 4;  // frame right
  ASSERT_GT(Open({{kAlertResourceType, 320, AlrtBytes(R(100, 100, 400, 220), 320, 0x4444, 0)},
                  {kDialogItemListResourceType, 320,
                   DitlBytes({{R(200, 80, 280, 100), kButtonDialogItem, "OK"},
                              {R(20, 10, 52, 42), UInt8(kIconDialogItem | 128), "2"},
                              {R(100, 10, 140, 50), UInt8(kPictureDialogItem | 128), "128"}})},
                  {FourCC("PICT"), 128, pict}}),
            0);
  Rgb8 icon{}, picture{};
  AlertDriver::Get().Do([&] {
    icon = Split(ScreenAt(Point{30, 32}));
    picture = Split(ScreenAt(Point{30, 120}));
  });
  AlertDriver::Get().Key(kReturn);
  ASSERT_EQ(Alert(320, nullptr), 1);
  EXPECT_TRUE(icon.r > 200 && icon.g > 180 && icon.b < 120) << icon.r << " " << icon.g << " " << icon.b;
  EXPECT_EQ(picture.r, 255);
  EXPECT_EQ(picture.g, 0);
  EXPECT_EQ(picture.b, 0);
}

// An offscreen world of the given local bounds, white, current while it lives.
class WhiteWorld {
 public:
  explicit WhiteWorld(const Rect& bounds) {
    GetGWorld(&mSaved, &mDevice);
    NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0);
    SetGWorld(mWorld, nullptr);
    EraseRect(&bounds);
  }
  ~WhiteWorld() {
    SetGWorld(mSaved, mDevice);
    DisposeGWorld(mWorld);
  }
  UInt32 At(SInt16 h, SInt16 v) {
    SetGWorld(mWorld, nullptr);
    RGBColor c;
    GetCPixel(h, v, &c);
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
  }

 private:
  GWorldPtr mWorld = nullptr;
  CGrafPtr mSaved = nullptr;
  GDHandle mDevice = nullptr;
};

struct ButtonCase {
  const char* name;
  Rect button;
  Rect clip;  // of the small world, whose pixels are (0, 0) to (120, 60)
};

class ButtonsKeepToThePort : public ::testing::TestWithParam<ButtonCase> {};

// A button larger than its port, or under a clip, paints the pixels it can reach as the
// same button does in a world that holds all of it: what lies beyond the port's pixels or
// its clip is neither painted nor walked over (a button of a damaged alert list 60 000
// pixels a side is as quick as the window).
TEST_P(ButtonsKeepToThePort, PaintsWhatTheWholeButtonPaintsThere) {
  const ButtonCase& c = GetParam();
  const Rect small{0, 0, 60, 120};
  const Rect large{-60, -60, 160, 220};
  const toolbox::dialogs::PushButtonLook look{true, false, true};
  const bool whole = c.button.top >= large.top && c.button.left >= large.left &&
                     c.button.bottom <= large.bottom && c.button.right <= large.right;
  WhiteWorld all(large);
  if (whole) toolbox::dialogs::PaintPushButton(c.button, "OK", look);
  WhiteWorld part(small);
  ClipRect(&c.clip);
  toolbox::dialogs::PaintPushButton(c.button, "OK", look);
  int painted = 0, differing = 0;
  for (SInt16 v = 0; v < 60; ++v)
    for (SInt16 h = 0; h < 120; ++h) {
      const Point p{v, h};
      const UInt32 got = part.At(h, v);
      painted += got != 0xFFFFFF;
      if (!PtInRect(p, &c.clip))
        differing += got != 0xFFFFFF;
      else if (whole)
        differing += got != all.At(h, v);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(painted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonsKeepToThePort,
    ::testing::Values(ButtonCase{"InsideUnclipped", {10, 10, 40, 90}, {0, 0, 60, 120}},
                      ButtonCase{"InsideHalfClipped", {10, 10, 40, 90}, {0, 0, 60, 50}},
                      ButtonCase{"OverEveryEdge", {-30, -40, 90, 160}, {0, 0, 60, 120}},
                      ButtonCase{"OverAnEdgeClipped", {20, 60, 80, 150}, {48, 70, 58, 100}},
                      ButtonCase{"FarBeyondThePort", {-30000, -30000, 30000, 30000},
                                 {0, 0, 60, 120}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

}  // namespace
}  // namespace alerts_test
