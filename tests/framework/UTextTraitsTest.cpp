// Text traits from 'Txtr' resources: the port's font, size, style, mode and colour, and the
// justification answered; a missing resource or ID 0 gives the system font defaults.
#include "framework/UTextTraits.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace window_test {
namespace {

// 'Txtr' 130 sets every field, including a colour. 'Txtr' 131 is right-justified (-1) at size 9 in
// font 3, leaving style and colour at their zero defaults.
const char* kTraits = R"(
record TextTraits {
  size: SInt16 = 0  style: SInt16 = 0  justification: SInt16 = 0  mode: SInt16 = 1
  color: RGBColor = { red = 0 green = 0 blue = 0 }  fontNumber: SInt16 = 0  fontName: PString = ""
}
type 'Txtr' TextTraits
resource 'Txtr' 130 { size = 18 style = 1 justification = 1 mode = 1 color = { red = 0xFFFF green = 0 blue = 0x8000 } fontNumber = 4 }
resource 'Txtr' 131 { size = 9 justification = -1 fontNumber = 3 }
)";

// The expected port font, size, style, colour and justification for one ID, and whether
// LoadTextTraits finds its resource.
struct TraitsCase {
  const char* name;
  ResIDT id;
  SInt16 size, style, just, font;
  RGBColor color;
  Boolean found;
};

class TextTraitsTest : public WindowFrameworkTest, public ::testing::WithParamInterface<TraitsCase> {};

TEST_P(TextTraitsTest, SetsThePortAndAnswersTheJustification) {
  Load(kTraits);
  const TraitsCase& c = GetParam();
  TextTraitsRecord traits;
  // True only when a 'Txtr' with this ID exists; ID 0 and ID 999 both give false.
  EXPECT_EQ(UTextTraits::LoadTextTraits(c.id, traits), c.found);
  GrafPtr port = nullptr;
  GetPort(&port);
  // The port fetched above is checked after the call, so the call must set the current port's text
  // fields. It returns the justification, 0 for the defaults.
  EXPECT_EQ(UTextTraits::SetPortTextTraits(c.id), c.just);
  EXPECT_EQ(port->txSize, c.size);
  EXPECT_EQ(port->txFace, c.style);
  EXPECT_EQ(port->txFont, c.font);
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(fore.red, c.color.red);
  EXPECT_EQ(fore.green, c.color.green);
  EXPECT_EQ(fore.blue, c.color.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTraitsTest,
    ::testing::Values(TraitsCase{"Coloured", 130, 18, 1, 1, 4, {0xFFFF, 0, 0x8000}, true},
                      TraitsCase{"RightSmall", 131, 9, 0, -1, 3, {0, 0, 0}, true},
                      TraitsCase{"SystemFont", 0, 12, 0, 0, 0, {0, 0, 0}, false},
                      TraitsCase{"Missing", 999, 12, 0, 0, 0, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
