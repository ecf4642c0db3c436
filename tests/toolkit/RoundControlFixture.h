// A window with a donut slider and dials, each mirrored in an edit field, for the round
// controls' tests.
#pragma once

#include <cstring>
#include <string>

#include "framework/LEditText.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolkit/DialSupport.h"

namespace periphery_test {

// Donut 41 at (20, 20) mirrored in field 43; dial 42 at (20, 120), 40 × 40, mirrored in
// field 44; dial 45 without a field; donut 46 naming a field the window lacks; a hidden
// donut 47 and a hidden dial 48, mirrored in fields 43 and 44.
inline const char* kRoundSource = R"(
resource 'WIND' 200 { bounds = [60, 40, 360, 440] title = "Dials" }
resource 'PPob' 200 { 'wind' {
  templateID = 200
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'donu' { paneID = 41 left = 20 top = 20 width = 80 height = 80 editFieldID = 43 }
  'dial' { paneID = 42 left = 20 top = 120 width = 40 height = 40 editFieldID = 44 }
  'etxt' { paneID = 43 left = 120 top = 40 width = 60 height = 22 title = "0" }
  'etxt' { paneID = 44 left = 120 top = 130 width = 60 height = 22 title = "0" }
  'dial' { paneID = 45 left = 220 top = 120 width = 34 height = 34 }
  'donu' { paneID = 46 left = 220 top = 20 width = 80 height = 80 editFieldID = 99 }
  'donu' { paneID = 47 left = 20 top = 200 width = 80 height = 80 editFieldID = 43 visible = false }
  'dial' { paneID = 48 left = 220 top = 200 width = 34 height = 34 editFieldID = 44 visible = false }
} }
)";

class RoundControlTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    LoadWith(kRoundSource);
    window = Open(200);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    PeripheryTest::TearDown();
  }
  static std::string FieldText(LEditText* field) {
    char text[64] = {0};
    const SInt32 n = field->GetText(text, 63);
    return std::string(text, std::size_t(n < 63 ? n : 63));
  }
  static void SetFieldText(LEditText* field, const char* text) {
    field->SetText(text, SInt32(std::strlen(text)));
  }
  // A pixel of the window port, as 0xRRGGBB.
  std::uint32_t At(int h, int v) const {
    return testsupport::Pixel(Pixels(window), h, v) & 0xFFFFFF;
  }
  // The knobs are blue; the faces grey. (The donut's knob is lit from the top left: look a
  // little below and right of its centre.)
  static bool Bluish(std::uint32_t p) {
    const int r = int(p >> 16) & 0xFF, b = int(p & 0xFF);
    return b > r + 40;
  }

  LWindow* window = nullptr;
};

}  // namespace periphery_test
