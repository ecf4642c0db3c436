// A control's value: pinned to its range, the value message broadcast once per change and
// never for a set to the same value, bounds that pull the value along, increments that pin
// instead of wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/LControl.h"
#include "framework/LListener.h"

namespace {

// Records each value message with the SInt32 that param points to, or -999 when param is null.
// msg_BroadcasterDied is skipped so only value broadcasts count.
class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    if (message == msg_BroadcasterDied) return;
    heard.push_back({message, param ? *static_cast<SInt32*>(param) : -999});
  }
  struct Heard {
    MessageT message;
    SInt32 value;
  };
  std::vector<Heard> heard;
};

// A 20 by 20 pane; the other fields keep their defaults.
SPaneInfo Info() {
  SPaneInfo info;
  info.width = 20;
  info.height = 20;
  return info;
}

// sets are applied in order; broadcast holds the values the listener should hear, and final is the
// value left at the end.
struct SetCase {
  const char* name;
  SInt32 min, max, start;
  std::vector<SInt32> sets;
  std::vector<SInt32> broadcast;  // the values heard, in order
  SInt32 final;
};

// Setting 11 on a control at 10 with maximum 10 pins back to 10, which is no change, so nothing is
// heard. In the extreme row, the full int range is reached with no overflow.
const SetCase kSets[] = {
    {"each change once", 0, 10, 0, {3, 4, 5}, {3, 4, 5}, 5},
    {"the same value again is silent", 0, 10, 2, {2, 5, 5, 5}, {5}, 5},
    {"above the maximum pins to it", 0, 10, 0, {50}, {10}, 10},
    {"below the minimum pins to it", -5, 5, 0, {-50}, {-5}, -5},
    {"pinned to where it already is is silent", 0, 10, 10, {11, 99}, {}, 10},
    {"extreme values", INT_MIN, INT_MAX, 0, {INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}, INT_MIN},
};

TEST(LControlTest, SetValuePinsAndBroadcastsOncePerChange) {
  for (const SetCase& c : kSets) {
    SCOPED_TRACE(c.name);
    LControl control(Info(), 77, c.start, c.min, c.max);
    Recorder r;
    control.AddListener(&r);
    for (SInt32 v : c.sets) control.SetValue(v);
    std::vector<SInt32> values;
    for (const auto& h : r.heard) {
      // Every broadcast carries the control's value message, 77 here, and param points at the new
      // value.
      EXPECT_EQ(h.message, 77);
      values.push_back(h.value);
    }
    EXPECT_EQ(values, c.broadcast);
    EXPECT_EQ(control.GetValue(), c.final);
  }
}

TEST(LControlTest, NoValueMessageMeansNoBroadcast) {
  // With msg_Nothing as the value message the value still changes, but nothing is broadcast.
  LControl control(Info(), msg_Nothing, 0, 0, 10);
  Recorder r;
  control.AddListener(&r);
  control.SetValue(4);
  EXPECT_TRUE(r.heard.empty());
  EXPECT_EQ(control.GetValue(), 4);
}

struct BoundCase {
  const char* name;
  bool setMin;
  SInt32 bound;
  SInt32 min, max, value;
  size_t broadcasts;
};

// Every row starts from value 5 in 0 to 10 (see the constructor below). A single broadcast is
// expected whenever the value has to move.
const BoundCase kBounds[] = {
    {"minimum above the value raises it", true, 6, 6, 10, 6, 1},
    {"minimum above the maximum raises both", true, 20, 20, 20, 20, 1},
    {"maximum below the value lowers it", false, 2, 0, 2, 2, 1},
    {"maximum below the minimum lowers both", false, -3, -3, -3, -3, 1},
    {"bound that leaves the value alone is silent", false, 8, 0, 8, 5, 0},
};

TEST(LControlTest, NewBoundsPullTheValueAlong) {
  for (const BoundCase& c : kBounds) {
    SCOPED_TRACE(c.name);
    LControl control(Info(), 5, 5, 0, 10);
    Recorder r;
    control.AddListener(&r);
    if (c.setMin) control.SetMinValue(c.bound);
    else control.SetMaxValue(c.bound);
    EXPECT_EQ(control.GetMinValue(), c.min);
    EXPECT_EQ(control.GetMaxValue(), c.max);
    EXPECT_EQ(control.GetValue(), c.value);
    EXPECT_EQ(r.heard.size(), c.broadcasts);
  }
}

TEST(LControlTest, IncrementPinsInsteadOfWrapping) {
  // INT_MAX - 1 plus INT_MAX would overflow; the sum is pinned to INT_MAX. Then INT_MIN + 1 plus
  // INT_MIN is pinned to INT_MIN.
  LControl control(Info(), 5, INT_MAX - 1, INT_MIN, INT_MAX);
  control.IncrementValue(INT_MAX);
  EXPECT_EQ(control.GetValue(), INT_MAX);
  control.SetValue(INT_MIN + 1);
  control.IncrementValue(INT_MIN);
  EXPECT_EQ(control.GetValue(), INT_MIN);
}

TEST(LControlTest, ARangeGivenUpsideDownIsRaisedToTheMinimum) {
  // Minimum 10 with maximum 0 raises the maximum to 10, and the start value 3 is pinned up to 10.
  LControl control(Info(), 5, 3, 10, 0);
  EXPECT_EQ(control.GetMinValue(), 10);
  EXPECT_EQ(control.GetMaxValue(), 10);
  EXPECT_EQ(control.GetValue(), 10);
}

TEST(LControlTest, SimulatedClickGivesTheResult) {
  LControl control(Info(), 5, 0, 0, 10);
  Recorder r;
  control.AddListener(&r);
  // A plain LControl broadcasts nothing for a simulated click, whatever the hot spot.
  control.SimulateHotSpotClick(1);
  EXPECT_TRUE(r.heard.empty()) << "a plain control does nothing with a click";
  control.SimulateHotSpotClick(0);
  EXPECT_TRUE(r.heard.empty());
}

}  // namespace
