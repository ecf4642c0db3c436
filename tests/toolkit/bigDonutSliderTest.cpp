// The donut slider: its layout data, where it draws its knob for an angle, how the knob
// follows the mouse around the centre, the value mirrored in its edit field and the message
// it broadcasts when released.
#include <cmath>
#include <vector>

#include "framework/LDataStream.h"
#include "tests/toolkit/RoundControlFixture.h"

namespace periphery_test {
namespace {

using DonutTest = RoundControlTest;

TEST_F(DonutTest, LayoutDataIsThePaneRecordThenTheEditFieldID) {
  StreamBytes data;
  data.PaneRecord(0x646F6E75, 80, 80, 5, 6, 0).S16(-7);
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  bigDonutSlider donut(&stream);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(donut.GetPaneID(), 0x646F6E75);
  SDimension16 size;
  donut.GetFrameSize(size);
  EXPECT_EQ(size.width, 80);
  EXPECT_EQ(donut.GetEditFieldID(), -7);
  EXPECT_EQ(donut.GetCurrentValue(), 0);
}

TEST_F(DonutTest, TheKnobCentreLiesTwentyEightPixelsOutAtTheAngle) {
  auto* donut = Find<bigDonutSlider>(window, 41);
  ASSERT_NE(donut, nullptr);
  struct Case {
    SInt32 value;
    int h, v;  // knob centre in the frame
  };
  const std::vector<Case> cases = {{0, 68, 40}, {90, 40, 12}, {180, 12, 40}, {270, 40, 68},
                                   {360, 68, 40}, {45, 60, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    donut->SetCurrentValue(c.value);
    donut->Draw(nullptr);
    // The knob is 24 pixels wide: its centre and the pixels 10 from it are knob, 14 from it
    // along the ring are face again.
    EXPECT_TRUE(Bluish(At(20 + c.h + 3, 20 + c.v + 3)));
    for (const Case& other : cases)
      if (std::hypot(other.h - c.h, other.v - c.v) > 24) {
        EXPECT_FALSE(Bluish(At(20 + other.h + 3, 20 + other.v + 3))) << other.value;
      }
    const Rect knob = toolkit::KnobRect(Rect{20, 20, 100, 100}, 40, 40, 28, 12, 24, c.value);
    EXPECT_EQ(knob.right - knob.left, 24);
    EXPECT_EQ((knob.left + knob.right) / 2, 20 + c.h);
    EXPECT_EQ((knob.top + knob.bottom) / 2, 20 + c.v);
  }
  donut->SetCurrentValue(0);
  donut->Draw(nullptr);
  Save(window, "donut-value-0");
  // Outside the ring's mask nothing of the face shows: the corners stay erased in the
  // window's background, as its empty content right of the controls on the same row.
  EXPECT_EQ(At(21, 21), At(390, 21));
  EXPECT_EQ(At(60, 60), At(390, 60));  // the hole in the middle
  EXPECT_NE(At(60, 30), At(390, 30));  // the ring
}

struct TrackCase {
  const char* name;
  std::vector<Point> moves;  // window coordinates; the centre is (60, 60)
  SInt32 value;
};

TEST_F(DonutTest, TheKnobFollowsTheMouseAroundTheCentre) {
  const std::vector<TrackCase> cases = {
      {"straight right", {Pt(100, 60)}, 360},
      {"straight above", {Pt(60, 20)}, 90},
      {"straight below", {Pt(60, 100)}, 270},
      {"straight left", {Pt(20, 60)}, 180},
      // The single-precision arc tangent of 1 lies a hair above 45 degrees.
      {"up and right", {Pt(80, 40)}, 46},
      {"up and left", {Pt(40, 40)}, 135},
      {"down and left", {Pt(40, 80)}, 226},
      {"down and right", {Pt(80, 80)}, 315},
      {"around and back", {Pt(60, 20), Pt(20, 60), Pt(60, 100), Pt(99, 61)}, 359},
  };
  auto* donut = Find<bigDonutSlider>(window, 41);
  auto* field = Find<LEditText>(window, 43);
  ASSERT_NE(donut, nullptr);
  ASSERT_NE(field, nullptr);
  Heard heard;
  donut->AddListener(&heard);
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    donut->SetCurrentValue(0);
    heard.messages.clear();
    heard.params.clear();
    Gesture(donut, Pt(88, 60), c.moves);  // on the knob at value 0
    EXPECT_EQ(donut->GetCurrentValue(), c.value);
    EXPECT_EQ(FieldText(field), std::to_string(c.value));
    ASSERT_EQ(heard.messages, std::vector<MessageT>{msg_ControlHit});
    EXPECT_EQ(heard.params[0], static_cast<void*>(donut));
  }
  Save(window, "donut-dragged");
}

TEST_F(DonutTest, HoldingTheKnobStillBroadcastsOnceAndKeepsTheValue) {
  auto* donut = Find<bigDonutSlider>(window, 41);
  auto* field = Find<LEditText>(window, 43);
  Heard heard;
  donut->AddListener(&heard);
  Gesture(donut, Pt(88, 60), {});
  EXPECT_EQ(donut->GetCurrentValue(), 0);
  EXPECT_EQ(FieldText(field), "0");
  EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_ControlHit});
}

TEST_F(DonutTest, AClickOffTheKnobDoesNothing) {
  auto* donut = Find<bigDonutSlider>(window, 41);
  Heard heard;
  donut->AddListener(&heard);
  // On the ring, opposite the knob; on the knob's edge (not strictly inside).
  for (Point at : {Pt(32, 60), Pt(76, 60), Pt(88, 48)}) {
    Gesture(donut, at, {Pt(60, 20)});
    EXPECT_EQ(donut->GetCurrentValue(), 0);
  }
  EXPECT_TRUE(heard.messages.empty());
}

TEST_F(DonutTest, AFieldTheWindowLacksIsNoField) {
  auto* donut = Find<bigDonutSlider>(window, 46);  // centre (260, 60), knob at (288, 60)
  ASSERT_NE(donut, nullptr);
  Gesture(donut, Pt(288, 60), {Pt(260, 20)});
  EXPECT_EQ(donut->GetCurrentValue(), 90);
}

TEST_F(DonutTest, ShowingTheDonutTakesTheNumberTheFieldBeginsWith) {
  auto* donut = Find<bigDonutSlider>(window, 47);
  auto* field = Find<LEditText>(window, 43);
  const std::vector<std::pair<const char*, SInt32>> cases = {
      {"45abc", 45}, {"abc", 0}, {"", 0}, {"  -12 degrees", -12}, {"+270", 270},
      {"99999999999999999999", 2147483647}};
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    donut->SetCurrentValue(7);
    SetFieldText(field, text);
    donut->Show();
    EXPECT_EQ(donut->GetCurrentValue(), value);
    donut->Hide();
  }
}

}  // namespace
}  // namespace periphery_test
