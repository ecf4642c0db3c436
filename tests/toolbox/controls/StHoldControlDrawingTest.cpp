// Holding back a window's control drawing: the kinds said to cover their area really paint
// every pixel of it whatever was there, and changes made under a hold leave exactly the
// pixels the same changes leave drawn one by one, in whatever order they meet other drawing.
#include <functional>

#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/controls/StHoldControlDrawing.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace controls_test {
namespace {

using toolbox::controls::ControlDrawingCoversItsArea;
using toolbox::controls::StHoldControlDrawing;

int gBackgrounds = 0;  // the colour procedure's background set-ups: one each time a control erases

OSStatus CountingColorProc(ControlRef, SInt16 message, SInt16, Boolean) {
  if (message != kControlMsgSetUpBackground) return errMessageNotSupported;
  ++gBackgrounds;
  const RGBColor sand{0xEEEE, 0xDDDD, 0xBBBB};
  RGBBackColor(&sand);
  return noErr;
}

using Maker = std::function<ControlRef(WindowRef, Rect)>;

struct KindCase {
  const char* name;
  Maker make;
  bool covers;
};

ControlRef Push(WindowRef w, Rect r) {
  ControlRef c = nullptr;
  CreatePushButtonControl(w, &r, P("Annuler").data(), &c);
  return c;
}

ControlRef Group(WindowRef w, Rect r) {
  ControlRef c = nullptr;
  CreateGroupBoxControl(w, &r, P("Domaine").data(), true, &c);
  return c;
}

const KindCase kKinds[] = {
    {"push button", Push, true},
    {"check box",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateCheckBoxControl(w, &r, P("Axes").data(), 1, true, &c);
       return c;
     },
     true},
    {"radio button",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateRadioButtonControl(w, &r, P("Polaire").data(), 0, true, &c);
       return c;
     },
     true},
    {"slider",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateSliderControl(w, &r, 40, 0, 100, kControlSliderPointsDownOrRight, 5, true, nullptr,
                           &c);
       return c;
     },
     true},
    {"progress bar",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateProgressBarControl(w, &r, 60, 0, 100, false, &c);
       return c;
     },
     true},
    {"disclosure triangle",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateDisclosureTriangleControl(w, &r, kControlDisclosureTrianglePointDefault,
                                       P("Détails").data(), 0, true, true, &c);
       return c;
     },
     true},
    {"little arrows",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateLittleArrowsControl(w, &r, 5, 0, 10, 1, &c);
       return c;
     },
     true},
    {"chasing arrows",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateChasingArrowsControl(w, &r, &c);
       return c;
     },
     true},
    {"tabs",
     [](WindowRef w, Rect r) {
       static const auto one = P("Graphe"), two = P("Axes");
       ControlTabEntry tabs[2] = {{nullptr, one.data(), true}, {nullptr, two.data(), true}};
       ControlRef c = nullptr;
       CreateTabsControl(w, &r, kControlTabSizeSmall, kControlTabDirectionNorth, 2, tabs, &c);
       return c;
     },
     true},
    {"popup arrow",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreatePopupArrowControl(w, &r, kControlPopupArrowOrientationSouth,
                               kControlPopupArrowSizeNormal, &c);
       return c;
     },
     true},
    {"round button",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateRoundButtonControl(w, &r, kControlRoundButtonNormalSize, nullptr, &c);
       return c;
     },
     true},
    {"disclosure button",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateDisclosureButtonControl(w, &r, 1, true, &c);
       return c;
     },
     true},
    {"static text",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateStaticTextControl(w, &r, P("Expression :").data(), nullptr, &c);
       return c;
     },
     true},
    {"bevel button",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateBevelButtonControl(w, &r, P("Zoom").data(), kControlBevelButtonNormalBevel,
                                kControlBehaviorToggles, nullptr, 0, 0, 0, &c);
       return c;
     },
     true},
    {"popup button without a title",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreatePopupButtonControl(w, &r, nullptr, 128, false, 0, 0, 0, &c);
       return c;
     },
     true},
    {"popup button with a title",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreatePopupButtonControl(w, &r, P("Type :").data(), 128, false, 50, 0, 0, &c);
       return c;
     },
     false},
    {"group box", Group, false},
    {"scroll bar",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateScrollBarControl(w, &r, 30, 0, 100, 20, true, nullptr, &c);
       return c;
     },
     false},
    {"edit text",
     [](WindowRef w, Rect r) {
       ControlRef c = nullptr;
       CreateEditTextControl(w, &r, P("sin(x)").data(), false, false, nullptr, &c);
       return c;
     },
     false},
};

class HoldTest : public ControlTest {
 protected:
  // Paints the whole port in stripes of colours, so that anything left of it shows.
  void Scribble(WindowRef w, UInt16 seed) {
    SetPortWindowPort(w);
    Rect all;
    GetWindowPortBounds(w, &all);
    for (int y = all.top; y < all.bottom; y += 3) {
      const RGBColor c{UInt16(seed * 97 + y * 2311), UInt16(seed * 31 + y * 977),
                       UInt16(seed * 7 + y * 4099)};
      RGBForeColor(&c);
      Rect band{SInt16(y), all.left, SInt16(y + 3), all.right};
      PaintRect(&band);
    }
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
  }
  static std::vector<UInt32> Grab(WindowRef w, const Rect& r) {
    std::vector<UInt32> out;
    const testsupport::PixelView v = testsupport::ViewOf(GetWindowPort(w));
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return out;
  }
  static std::vector<UInt32> Whole(WindowRef w) {
    Rect all;
    GetWindowPortBounds(w, &all);
    return Grab(w, all);
  }
};

// A kind said to cover its area paints the same pixels there over any background, in each of
// its states, with the theme's background or a colour procedure's: holding back all but its
// last drawing can then change nothing.
TEST_F(HoldTest, KindsSaidToCoverTheirAreaPaintItWholeInEveryState) {
  const std::vector<std::function<void(ControlRef)>> states = {
      [](ControlRef) {},
      [](ControlRef c) { DeactivateControl(c); },
      [](ControlRef c) { DisableControl(c); },
      [](ControlRef c) { HiliteControl(c, kControlButtonPart); },
      [](ControlRef c) { SetControl32BitValue(c, 1); },
      [](ControlRef c) { SetControlColorProc(c, &CountingColorProc); },
  };
  const Rect r = R(40, 40, 200, 62);
  for (const KindCase& k : kKinds) {
    ControlRef c = k.make(window, r);
    ASSERT_NE(c, nullptr) << k.name;
    EXPECT_EQ(ControlDrawingCoversItsArea(c), k.covers) << k.name;
    if (k.covers) {
      for (std::size_t s = 0; s < states.size(); ++s) {
        states[s](c);
        Scribble(window, 1);
        Draw1Control(c);
        const auto first = Grab(window, r);
        Scribble(window, 2);
        Draw1Control(c);
        EXPECT_EQ(Grab(window, r), first) << k.name << ", state " << s;
      }
    }
    DisposeControl(c);
  }
}

// Each case runs the same steps in two windows alike, under a hold in one and not in the
// other; both must end with the same pixels.
struct Steps {
  const char* name;
  std::function<void(WindowRef)> run;
};

const Steps kSteps[] = {
    {"made, then given a range and a value, as the framework makes its controls",
     [](WindowRef w) {
       Rect r = R(30, 30, 230, 52);
       ControlRef c = nullptr;
       CreateSliderControl(w, &r, 0, 0, 0, kControlSliderPointsDownOrRight, 5, true, nullptr, &c);
       SetControl32BitMaximum(c, 100);
       SetControl32BitMinimum(c, 10);
       SetControl32BitValue(c, 70);
     }},
    {"deactivated, activated and disabled",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       ActivateControl(c);
       DisableControl(c);
     }},
    {"a group box drawn over the held button, which changes again after",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       Group(w, R(20, 20, 200, 120));
       ActivateControl(c);
     }},
    {"two overlapping buttons changed in turn",
     [](WindowRef w) {
       ControlRef a = Push(w, R(30, 30, 130, 50));
       ControlRef b = Push(w, R(80, 40, 180, 60));
       DeactivateControl(a);
       DeactivateControl(b);
       ActivateControl(a);
     }},
    {"hidden without being drawn, after a change",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       SetControlVisibility(c, false, false);
     }},
    {"disposed of after a change",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       DisposeControl(c);
     }},
    {"given a colour procedure after a change",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       SetControlColorProc(c, &CountingColorProc);
       ActivateControl(c);
     }},
    {"moved after a change",
     [](WindowRef w) {
       ControlRef c = Push(w, R(30, 30, 130, 50));
       DeactivateControl(c);
       MoveControl(c, 60, 70);
       ActivateControl(c);
     }},
};

TEST_F(HoldTest, HeldChangesLeaveThePixelsOfTheSameChangesDrawnOneByOne) {
  WindowRef plain = Make(kDocumentWindowClass, kWindowNoAttributes, R(100, 100, 700, 560));
  for (const Steps& s : kSteps) {
    Scribble(window, 3);
    Scribble(plain, 3);
    s.run(plain);
    {
      StHoldControlDrawing hold(window);
      s.run(window);
    }
    EXPECT_EQ(Whole(window), Whole(plain)) << s.name;
    toolbox::controls::ResetControlManager();
  }
}

// The point of a hold: a button changed four times is drawn once, when the hold ends.
TEST_F(HoldTest, AControlChangedUnderAHoldIsDrawnOnceAsItEndsUp) {
  const Rect r = R(30, 30, 130, 50);
  ControlRef c = Push(window, r);
  SetControlColorProc(c, &CountingColorProc);
  gBackgrounds = 0;
  Draw1Control(c);
  const int perDrawing = gBackgrounds;
  ASSERT_GT(perDrawing, 0);
  Scribble(window, 4);
  const auto before = Grab(window, r);
  gBackgrounds = 0;
  {
    StHoldControlDrawing hold(window);
    DeactivateControl(c);
    ActivateControl(c);
    SetControl32BitMaximum(c, 1);
    SetControl32BitMinimum(c, 0);
    EXPECT_EQ(gBackgrounds, 0);
    EXPECT_EQ(Grab(window, r), before);  // nothing drawn yet
  }
  EXPECT_EQ(gBackgrounds, perDrawing);
  EXPECT_NE(Grab(window, r), before);
}

// A hold told to discard drops what it kept back: the caller draws those controls again
// itself. What it never held, a kind that does not cover its area, is drawn all the same.
TEST_F(HoldTest, ADiscardingHoldDropsOnlyWhatItKeptBack) {
  const Rect button = R(30, 30, 130, 50), group = R(200, 30, 380, 120);
  Scribble(window, 5);
  const auto buttonBefore = Grab(window, button), groupBefore = Grab(window, group);
  {
    StHoldControlDrawing hold(window);
    Group(window, group);
    // Made as the framework makes its controls, so that even its first drawing is held.
    ControlRef c = NewControl(window, &button, P("OK").data(), true, 0, 0, 1,
                              kControlPushButtonProc, 0);
    DeactivateControl(c);
    hold.Discard();
  }
  EXPECT_EQ(Grab(window, button), buttonBefore);
  EXPECT_NE(Grab(window, group), groupBefore);
}

}  // namespace
}  // namespace controls_test
