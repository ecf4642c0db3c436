// A clean TextEdit for each test: a white 32-bit offscreen world as the current port, the
// virtual clock, an empty clipboard and a scripted mouse that TEClick's tracking reads.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/PixelTestUtil.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/textedit/TextEdit.h"

namespace textedit_test {

using windows_test::R;
using windows_test::ScriptedMouse;

inline constexpr SInt16 kWorldWidth = 320;
inline constexpr SInt16 kWorldHeight = 160;

class TETest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::events::UseVirtualClock(true);
    toolbox::events::AdvanceClockTicks(1000);  // far from the last click of any other test
    ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&ScriptedMouse::Pump, nullptr);
    toolbox::host::SetActiveHost(nullptr);
    toolbox::scrap::ResetScrap();
    toolbox::textedit::ResetTEScrap();
    const Rect bounds = R(0, 0, kWorldWidth, kWorldHeight);
    ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
    GetPort(&savedPort_);
    SetGWorld(world_, nullptr);
    EraseRect(&bounds);
  }
  void TearDown() override {
    for (TEHandle te : records_) TEDispose(te);
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::events::ResetEventState();
    toolbox::host::SetActiveHost(nullptr);
    SetPort(savedPort_);
    DisposeGWorld(world_);
  }

  TEHandle Make(Rect dest, Rect view, std::string_view text = {}) {
    TEHandle te = TENew(&dest, &view);
    EXPECT_NE(te, nullptr);
    records_.push_back(te);
    if (!text.empty()) TESetText(text.data(), SInt32(text.size()), te);
    return te;
  }
  // A one-line field: the destination is far wider than the view, and scrolls.
  TEHandle MakeSingleLine(Rect view, std::string_view text = {}) {
    Rect dest = view;
    dest.right = SInt16(dest.left + 4000);
    TEHandle te = Make(dest, view, text);
    TEFeatureFlag(teFAutoScroll, teBitSet, te);
    return te;
  }

  static std::string Text(TEHandle te) {
    return std::string(*TEGetText(te), std::size_t((*te)->teLength));
  }
  static std::vector<SInt16> Lines(TEHandle te) {
    return std::vector<SInt16>((*te)->lineStarts, (*te)->lineStarts + (*te)->nLines + 1);
  }
  // The middle of the line at an offset, at the offset's horizontal position.
  static Point PointOf(TEHandle te, SInt16 offset) {
    Point p = TEGetPoint(offset, te);
    p.v = SInt16(p.v - (*te)->lineHeight / 2);
    return p;
  }
  static int Width(std::string_view s) { return TextWidth(s.data(), 0, SInt16(s.size())); }

  testsupport::PixelView Pixels() const { return testsupport::ViewOf(world_); }

  GWorldPtr world_ = nullptr;
  GrafPtr savedPort_ = nullptr;
  std::vector<TEHandle> records_;
};

inline constexpr std::uint32_t kHilite = testsupport::Rgb(0xB5, 0xD5, 0xFF);

}  // namespace textedit_test
