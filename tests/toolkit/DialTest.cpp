// The dial: its layout data, its faces (normal, pressed while the knob is held, inactive),
// where it draws its knob, how the knob follows the mouse with values from 0 to 359, the
// mirrored edit field and the message it broadcasts when released.
#include <vector>

#include "framework/LDataStream.h"
#include "tests/toolkit/RoundControlFixture.h"

namespace periphery_test {
namespace {

// A dial that notes whether it was pressed each time it drew.
class NotingDial : public Dial {
 public:
  using Dial::Dial;
  std::vector<bool> pressedAtDraw;

 protected:
  void DrawSelf() override {
    pressedAtDraw.push_back(IsPressed());
    Dial::DrawSelf();
  }
};

class DialTest : public RoundControlTest {
 protected:
  // The face colour near the top of the dial's face (away from the knob).
  std::uint32_t FaceAt(int h, int v) const { return At(h, v); }
};

TEST_F(DialTest, LayoutDataIsThePaneRecordThenTheEditFieldID) {
  StreamBytes data;
  data.PaneRecord(9, 34, 50, 0, 0, 0).S16(321);
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  Dial dial(&stream);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(dial.GetPaneID(), 9);
  EXPECT_EQ(dial.GetEditFieldID(), 321);
  EXPECT_EQ(dial.GetCurrentValue(), 0);
  EXPECT_FALSE(dial.IsPressed());
}

TEST_F(DialTest, TheKnobCentreLiesTenPixelsOutFromTheFrameCentre) {
  auto* dial = Find<Dial>(window, 42);  // frame 20..60 × 120..160
  ASSERT_NE(dial, nullptr);
  struct Case {
    SInt32 value;
    int h, v;
  };
  for (const Case& c : std::vector<Case>{{0, 50, 140}, {90, 40, 130}, {180, 30, 140},
                                         {270, 40, 150}, {315, 47, 147}}) {
    SCOPED_TRACE(c.value);
    dial->SetCurrentValue(c.value);
    dial->Draw(nullptr);
    const Rect knob = toolkit::KnobRect(Rect{120, 20, 160, 60}, 20, 20, 10, 2, 5, c.value);
    EXPECT_EQ((knob.left + knob.right) / 2, c.h);
    EXPECT_EQ((knob.top + knob.bottom) / 2, c.v);
    EXPECT_TRUE(Bluish(At(c.h, c.v)));
    EXPECT_FALSE(Bluish(At(80 - c.h, 280 - c.v)));  // the opposite side
  }
  dial->SetCurrentValue(0);
  dial->Draw(nullptr);
  Save(window, "dial-value-0");
  EXPECT_EQ(At(21, 121), 0xFFFFFFu);  // outside the round face
}

TEST_F(DialTest, InactiveOrDisabledTheDialShowsItsInactiveFace) {
  auto* dial = Find<Dial>(window, 42);
  dial->Draw(nullptr);
  const std::uint32_t normal = FaceAt(40, 125);
  const bool knobBlue = Bluish(At(50, 140));
  EXPECT_TRUE(knobBlue);
  dial->Deactivate();
  dial->Draw(nullptr);
  const std::uint32_t inactive = FaceAt(40, 125);
  EXPECT_NE(inactive, normal);
  EXPECT_FALSE(Bluish(At(50, 140)));  // the inactive knob is grey
  Save(window, "dial-inactive");
  dial->Activate();  // draws at once
  EXPECT_EQ(FaceAt(40, 125), normal);
  dial->Disable();
  dial->Draw(nullptr);
  EXPECT_EQ(FaceAt(40, 125), inactive);
}

TEST_F(DialTest, TheKnobFollowsTheMouseFromZeroTo359) {
  struct TrackCase {
    const char* name;
    std::vector<Point> moves;  // centre (40, 140)
    SInt32 value;
  };
  const std::vector<TrackCase> cases = {
      {"straight right", {Pt(70, 140)}, 0},
      {"straight above", {Pt(40, 100)}, 90},
      {"straight below", {Pt(40, 180)}, 270},
      {"straight left", {Pt(10, 140)}, 180},
      {"just below the right", {Pt(70, 141)}, 359},
      // 360 less 1.9 degrees truncated is 358: the value is 2.
      {"just above the right", {Pt(70, 139)}, 2},
      {"around", {Pt(40, 100), Pt(10, 140), Pt(40, 180), Pt(70, 140)}, 0},
  };
  auto* dial = Find<Dial>(window, 42);
  auto* field = Find<LEditText>(window, 44);
  Heard heard;
  dial->AddListener(&heard);
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    dial->SetCurrentValue(0);
    heard.messages.clear();
    heard.params.clear();
    Gesture(dial, Pt(50, 140), c.moves);
    EXPECT_EQ(dial->GetCurrentValue(), c.value);
    EXPECT_EQ(FieldText(field), std::to_string(c.value));
    ASSERT_EQ(heard.messages, std::vector<MessageT>{msg_ControlHit});
    EXPECT_EQ(heard.params[0], static_cast<void*>(dial));
    EXPECT_FALSE(dial->IsPressed());
  }
  Save(window, "dial-dragged");
}

TEST_F(DialTest, TheFaceIsPressedOnlyWhileTheKnobIsHeld) {
  URegistrar::RegisterClass<NotingDial>(FourCC("dial"));
  delete window;
  window = Open(200);
  auto* dial = Find<NotingDial>(window, 42);
  ASSERT_NE(dial, nullptr);
  Heard heard;
  dial->AddListener(&heard);

  dial->pressedAtDraw.clear();
  Gesture(dial, Pt(50, 140), {Pt(40, 100)});
  ASSERT_GE(dial->pressedAtDraw.size(), 3u);
  EXPECT_TRUE(dial->pressedAtDraw.front());   // drawn pressed at once
  EXPECT_TRUE(dial->pressedAtDraw[dial->pressedAtDraw.size() - 2]);
  EXPECT_FALSE(dial->pressedAtDraw.back());   // and normal after the release
  EXPECT_EQ(heard.messages.size(), 1u);

  // Off the knob: one draw with the normal face, no value change, no message.
  dial->pressedAtDraw.clear();
  heard.messages.clear();
  Gesture(dial, Pt(25, 125), {Pt(40, 180)});
  EXPECT_EQ(dial->pressedAtDraw, std::vector<bool>{false});
  EXPECT_EQ(dial->GetCurrentValue(), 90);
  EXPECT_TRUE(heard.messages.empty());
}

TEST_F(DialTest, HoldingTheKnobStillBroadcastsOnceAndKeepsTheValue) {
  auto* dial = Find<Dial>(window, 45);  // frame 220..254 × 120..154, knob at (247, 137)
  Heard heard;
  dial->AddListener(&heard);
  Gesture(dial, Pt(247, 137), {});
  EXPECT_EQ(dial->GetCurrentValue(), 0);
  EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_ControlHit});
  Gesture(dial, Pt(247, 137), {Pt(237, 100)});  // no field to mirror in
  EXPECT_EQ(dial->GetCurrentValue(), 90);
}

TEST_F(DialTest, ShowingTheDialTakesTheNumberTheFieldBeginsWith) {
  auto* dial = Find<Dial>(window, 48);
  auto* field = Find<LEditText>(window, 44);
  for (const auto& [text, value] : std::vector<std::pair<const char*, SInt32>>{
           {"45abc", 45}, {"abc", 0}, {"\t7", 7}, {"-", 0}}) {
    SCOPED_TRACE(text);
    dial->SetCurrentValue(3);
    SetFieldText(field, text);
    dial->Show();
    EXPECT_EQ(dial->GetCurrentValue(), value);
    dial->Hide();
  }
}

}  // namespace
}  // namespace periphery_test
