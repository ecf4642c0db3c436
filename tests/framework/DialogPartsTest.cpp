// The smaller parts dialogs are built of: the colour swatch tells its message on a click,
// the focus border follows its pane's target state, and the theme attachment keeps the
// window's background brush in step with activation.
#include <vector>

#include "framework/LEditText.h"
#include "framework/LGAColorSwatchControl.h"
#include "framework/LGAFocusBorder.h"
#include "framework/LListener.h"
#include "framework/LWindowThemeAttachment.h"
#include "tests/framework/ControlWindowFixture.h"
#include "toolbox/controls/Appearance.h"

namespace control_test {
namespace {

// Keeps every message in arrival order and ignores the parameter.
class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
  std::vector<MessageT> messages;
};

using DialogPartsTest = ControlWindowTest;

TEST_F(DialogPartsTest, SwatchClickTellsItsMessageOnce) {
  auto* swatch = new LGAColorSwatchControl(Info(1, 20, 20, 30, 20), FourCC("SWAT"),
                                           RGBColor{0x1000, 0x2000, 0x3000});
  Recorder r;
  swatch->AddListener(&r);
  // Point is vertical then horizontal: v 30, h 35 falls inside the frame, which spans 20..50
  // across and 20..40 down. Point{5, 5} lies outside it.
  swatch->SimulateHotSpotClick(swatch->FindHotSpot(Point{30, 35}));
  EXPECT_EQ(r.messages, std::vector<MessageT>{FourCC("SWAT")});
  EXPECT_EQ(swatch->FindHotSpot(Point{5, 5}), 0);  // outside the frame
  swatch->SetSwatchColor(RGBColor{1, 2, 3});
  EXPECT_EQ(swatch->GetSwatchColor().blue, 3);
}

TEST_F(DialogPartsTest, FocusBorderFollowsItsPanesTarget) {
  UControlRegistry::RegisterGAImpClasses();
  SViewInfo vi;
  struct Case { Boolean inset; SInt16 ringInset; };
  // Without inset, the ring's left edge sits the theme's focus outset from the frame; with inset
  // it sits one pixel further.
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    // The argument 11 is the ID of the field made next, whose target state the border follows.
    auto* border = new LGAFocusBorder(Info(10, 20, 20, 220, 40), vi, 11, c.inset);
    SPaneInfo fi = Info(11, 6, 6, 208, 28);
    fi.superView = border;
    auto* field = new LEditText(fi, window, PStr("x"), 0, 255, 0, 0);
    border->FinishCreate();
    EXPECT_FALSE(border->HasFocus());
    LCommander::SwitchTarget(field);
    EXPECT_TRUE(border->HasFocus());
    Rect ring, frame;
    border->CalcRingRect(ring);
    border->CalcLocalFrameRect(frame);
    SInt32 outset = 0;
    GetThemeMetric(kThemeMetricFocusRectOutset, &outset);
    // The focus rectangle outset is read from the theme, so the expected offset follows whatever
    // theme is current.
    EXPECT_EQ(ring.left - frame.left, outset + c.ringInset);
    LCommander::SwitchTarget(window);
    EXPECT_FALSE(border->HasFocus());
    delete border;
  }
}

TEST_F(DialogPartsTest, ThemeAttachmentSetsTheBrushOfTheWindowsState) {
  auto* attachment = new LWindowThemeAttachment(kThemeBrushDialogBackgroundActive,
                                                kThemeBrushDialogBackgroundInactive);
  window->AddAttachment(attachment);
  struct Step { bool active; ThemeBrush brush; };
  // The sequence ends active again to check that the brush switches back, not only away.
  for (const Step s : {Step{true, kThemeBrushDialogBackgroundActive},
                       Step{false, kThemeBrushDialogBackgroundInactive},
                       Step{true, kThemeBrushDialogBackgroundActive}}) {
    if (s.active) window->Activate();
    else window->Deactivate();
    // This first Apply after a state change does the work; its result is not checked.
    attachment->Apply();
    EXPECT_EQ(toolbox::controls::ThemeWindowBackgroundOf(window->GetMacWindow()), s.brush);
    EXPECT_FALSE(attachment->Apply());  // nothing more to change
  }
}

}  // namespace
}  // namespace control_test
